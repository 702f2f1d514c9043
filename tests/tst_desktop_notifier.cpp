// The desktop notification of an ended task, on a session bus of the test's
// own (a dbus-daemon started here, so that no desktop is touched): what the
// desktop's notification service receives, and where the word goes when
// there is no such service, or no bus at all.

#include "DesktopNotifier.h"
#include "FakeNotifications.h"
#include "SessionBusDaemon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

    SessionBusDaemon daemon;
    int connections = 0;

    // A connection of its own to the test's bus.
    QDBusConnection connect()
    {
        return QDBusConnection::connectToBus(daemon.address(), QStringLiteral("test-%1").arg(++connections));
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(daemon.start(error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        for (int i = 1; i <= connections; ++i)
            QDBusConnection::disconnectFromBus(QStringLiteral("test-%1").arg(i));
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
        DesktopNotifier notifier(
            bus ? connect()
                : QDBusConnection::connectToBus(daemon.nowhere(), QStringLiteral("nobody-there")));
        notifier.setStatusBar(&bar);
        notifier.notify(QStringLiteral("Task failed"),
                        QStringLiteral("Task 7 (restore of /srv) ended with the status \"Error\"."), true);
        QTRY_COMPARE(
            bar.currentMessage(),
            QStringLiteral("Task failed: Task 7 (restore of /srv) ended with the status \"Error\"."));
    }
};

// QStatusBar is a widget and needs a QApplication, which the guiless main would not create.
QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
