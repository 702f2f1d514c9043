// The manager as the tests start it in a process of its own: the same entry
// point as `hvc`, pointed at the test's root, object names and deadline, and
// with every dialog noted on standard error and answered by `HVC_TEST_ANSWERS`
// (button names separated by commas; a dialog past the list is closed), but
// for the classes `HVC_TEST_IGNORE` names, which are left alone.

#include "ManagerEntry.h"
#include "ModalDriver.h"
#include "SystemLayout.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

void installDriver()
{
    // What the desktop matches the window to its menu entry by.
    std::fprintf(stderr, "desktop file name: %s\n", qPrintable(QGuiApplication::desktopFileName()));
    auto* driver = new ModalDriver(QCoreApplication::instance());
    const QString answers = QString::fromLocal8Bit(qgetenv("HVC_TEST_ANSWERS"));
    for (const QString& answer : answers.split(QLatin1Char(','), Qt::SkipEmptyParts))
        driver->answer(answer);
    // Dialogs of these classes are noted by nobody and left open.
    const QString ignored = QString::fromLocal8Bit(qgetenv("HVC_TEST_IGNORE"));
    for (const QString& className : ignored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        driver->ignore(className);
    QObject::connect(driver, &ModalDriver::dialogSeen,
                     [](const QString& className, const QString& title, const QString& text) {
                         std::fprintf(stderr, "dialog: %s|%s|%s\n", qPrintable(className), qPrintable(title),
                                      qPrintable(text));
                         std::fflush(stderr);
                     });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDriver)

int main(int argc, char** argv)
{
    SystemLayout::useForTests(qgetenv("HVC_TEST_ROOT").toStdString(),
                              qgetenv("HVC_TEST_SUFFIX").toStdString(),
                              qEnvironmentVariableIntValue("HVC_TEST_DEADLINE"));
    return ManagerEntry::run(argc, argv);
}
