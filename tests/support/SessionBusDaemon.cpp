#include "SessionBusDaemon.h"

#include <QFile>
#include <QStandardPaths>
#include <QtTest>

SessionBusDaemon::~SessionBusDaemon()
{
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished();
    }
}

bool SessionBusDaemon::start(QString& error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty()) {
        error = QStringLiteral("dbus-daemon is missing (scripts/setup-deps installs it)");
        return false;
    }
    QFile config(dir_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write ") + config.fileName();
        return false;
    }
    config.write(
        QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig>\n"
                       "  <type>session</type>\n"
                       "  <listen>unix:path=%1</listen>\n"
                       "  <auth>EXTERNAL</auth>\n"
                       "  <policy context=\"default\">\n"
                       "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                       "    <allow eavesdrop=\"true\"/>\n"
                       "    <allow own=\"*\"/>\n"
                       "  </policy>\n"
                       "</busconfig>\n")
            .arg(dir_.filePath(QStringLiteral("bus")))
            .toUtf8());
    config.close();
    daemon_.start(program, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted()) {
        error = QStringLiteral("dbus-daemon did not start");
        return false;
    }
    if (!QTest::qWaitFor([this] { return daemon_.canReadLine(); }, 5000)) {
        error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        error = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    return true;
}

QString SessionBusDaemon::nowhere() const
{
    return QStringLiteral("unix:path=") + dir_.filePath(QStringLiteral("none"));
}
