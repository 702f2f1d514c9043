// The desktop notification of an ended task, on a session bus of the test's
// own (a dbus-daemon started here, so that no desktop is touched): what the
// desktop's notification service receives, and where the word goes when
// there is no such service, or no bus at all.

#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The notification service of a desktop, as far as Notify goes.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Holds the arguments of one Notify call. Notify fills it by position, so the fields must stay
    // in the order of its parameters.
    struct Call
    {
        QString application;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Call> calls;

public slots:
    // QtDBus picks this slot by its name and parameter types, so changing a type here makes calls
    // from the notifier miss it. The result is the notification's id; the list has already grown,
    // so ids start at 1 and are never 0.
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        calls << Call{application, replaces, icon, summary, body, actions, hints, timeout};
        return uint(calls.size());
    }
};

} // namespace

// A private bus daemon is started once for all tests, and the service and the notifier talk over
// separate connections to it. One test puts a fake service on the bus and reads the recorded call;
// the other leaves the service or the bus out and reads the status bar.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    // Declared after dir and so destroyed before it: the process ends before the directory with
    // its socket is removed.
    QProcess daemon;
    QString address;
    int connections = 0;

    // A connection of its own to the test's bus.
    QDBusConnection connect()
    {
        return QDBusConnection::connectToBus(address, QStringLiteral("test-%1").arg(++connections));
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips the test functions, as they
    // cannot work without the bus.
    void initTestCase()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        QVERIFY2(!program.isEmpty(), "dbus-daemon is missing (scripts/setup-deps installs it)");
        // Nothing but the bus itself: no services started on demand, so a
        // desktop's own notification daemon never answers here.
        QFile config(dir.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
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
                .arg(dir.filePath(QStringLiteral("bus")))
                .toUtf8());
        // Closing flushes the text to disk; the daemon reads the file as soon as it starts.
        config.close();
        // With --nofork the daemon stays the child that QProcess started, so terminate() reaches
        // it later. --print-address=1 sends the address to standard output, where it is read
        // below.
        daemon.start(program, {QStringLiteral("--config-file=") + config.fileName(),
                               QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(daemon.waitForStarted());
        // A started process need not be listening yet. The printed address is the sign that
        // clients can connect.
        QTRY_VERIFY(daemon.canReadLine());
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        QVERIFY(!address.isEmpty());
    }

    void cleanupTestCase()
    {
        // Counts from 1 because connect() increments before it builds the name.
        for (int i = 1; i <= connections; ++i)
            QDBusConnection::disconnectFromBus(QStringLiteral("test-%1").arg(i));
        daemon.terminate();
        // Waits for the exit, so that the daemon does not outlive the directory holding its
        // socket.
        daemon.waitForFinished();
    }

    void throughTheDesktopsService_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::addColumn<int>("urgency");
        QTest::newRow("done: normal") << false << 1;
        QTest::newRow("failed: critical") << true << 2;
    }

    void throughTheDesktopsService()
    {
        QFETCH(bool, failed);
        QFETCH(int, urgency);
        // The service gets a connection of its own, so the notification really passes through the
        // daemon.
        QDBusConnection server = connect();
        FakeNotifications service;
        // The object is registered before the name is claimed, so a caller that sees the name also
        // finds the object behind it.
        QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

        QStatusBar bar;
        DesktopNotifier notifier(connect());
        notifier.setApplicationName(QStringLiteral("Halvane client manager"));
        notifier.setStatusBar(&bar);
        notifier.notify(QStringLiteral("Task done"),
                        QStringLiteral("Task 12 (urgent backup of /home) is done."), failed);
        // The service lives in this thread, so its slot runs only while the event loop turns.
        // QTRY_COMPARE keeps it turning until the call arrives or the time is up.
        QTRY_COMPARE(service.calls.size(), 1);
        const FakeNotifications::Call& call = service.calls.first();
        QCOMPARE(call.application, QStringLiteral("Halvane client manager"));
        // Zero means a new notification, not a replacement for one already on screen.
        QCOMPARE(call.replaces, 0u);
        QCOMPARE(call.icon, QStringLiteral("hvc"));
        QCOMPARE(call.summary, QStringLiteral("Task done"));
        QCOMPARE(call.body, QStringLiteral("Task 12 (urgent backup of /home) is done."));
        QCOMPARE(call.actions, QStringList());
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("example.halvane.hvc"));
        // Read through toInt(), so the check is on the value and not on the integer type that
        // carried it.
        QCOMPARE(call.hints.value(QStringLiteral("urgency")).toInt(), urgency);
        // Minus one leaves the time on screen to the notification service.
        QCOMPARE(call.timeout, -1);
        // The desktop said it; the status bar has nothing to add.
        QTest::qWait(50);
        QCOMPARE(bar.currentMessage(), QString());

        // The name must be free again: the next row claims it anew, and the row "a bus without the
        // service" relies on nobody owning it.
        server.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        server.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }

    // A bus without a notification service, and no bus at all: the status
    // bar says it (there is no tray here).
    void withoutTheServiceTheStatusBarSays_data()
    {
        QTest::addColumn<bool>("bus");
        QTest::newRow("a bus without the service") << true;
        QTest::newRow("no bus") << false;
    }

    void withoutTheServiceTheStatusBarSays()
    {
        QFETCH(bool, bus);
        QStatusBar bar;
        // Without a bus the path names a socket on which nothing listens, so the notifier gets a
        // connection that never came up. In the other row the connection works, but nobody owns
        // the service's name.
        DesktopNotifier notifier(bus ? connect()
                                     : QDBusConnection::connectToBus(QStringLiteral("unix:path=") +
                                                                         dir.filePath(QStringLiteral("none")),
                                                                     QStringLiteral("nobody-there")));
        notifier.setStatusBar(&bar);
        notifier.notify(QStringLiteral("Task failed"),
                        QStringLiteral("Task 7 (restore of /srv) ended with the status \"Error\"."), true);
        // The bar has one line, so title and text are joined with a colon. The check retries
        // because a missing service may be reported only once the event loop runs.
        QTRY_COMPARE(
            bar.currentMessage(),
            QStringLiteral("Task failed: Task 7 (restore of /srv) ended with the status \"Error\"."));
    }
};

// QStatusBar is a widget and needs a QApplication, which the guiless main would not create.
QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
