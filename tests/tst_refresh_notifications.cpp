// What the refresh tells in the bar over the tabs goes to the desktop as
// well while the window is out of sight (hidden to the tray, minimised),
// once, as the ended tasks do; a window in sight says it in its bar only.
// The desktop is a notification service on a session bus of the test's own,
// so that no desktop is touched.

#include "FakeNotifications.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "SessionBusDaemon.h"
#include "TestScenarios.h"

#include <QDBusConnection>
#include <QtTest>

class TestRefreshNotifications : public GuiTestBase
{
    Q_OBJECT

    SessionBusDaemon bus;
    FakeNotifications desktop;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(bus.start(error), qPrintable(error));
        QDBusConnection server = QDBusConnection::connectToBus(bus.address(), QStringLiteral("desktop"));
        QVERIFY(server.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &desktop,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(server.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void cleanupTestCase() { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); }

    void init() override
    {
        GuiTestBase::init();
        // The environment points the session bus nowhere; the window's goes
        // to this test's desktop. (The manager connects to it at its first
        // notification.)
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        desktop.calls.clear();
    }

    void outOfSightTheDesktopSaysIt_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("notified");
        QTest::newRow("hidden") << "hidden" << true;
        QTest::newRow("minimised") << "minimised" << true;
        QTest::newRow("in sight") << "shown" << false;
    }
    void outOfSightTheDesktopSaysIt()
    {
        QFETCH(QString, window);
        QFETCH(bool, notified);
        startService(TestScenarios::clientServer());
        MainWindow& w = this->window();
        if (window == QLatin1String("shown")) {
            QVERIFY(showWindow());
        } else if (window == QLatin1String("minimised")) {
            w.showMinimized();
            QTRY_VERIFY(w.isMinimized());
        }
        QVERIFY(waitForRefreshCycles(1));

        service().stop();
        QTRY_COMPARE(barTold().size(), 1);
        // Some more cycles that fail alike: told no more.
        QVERIFY(waitForRefreshPeriods(5));
        QCOMPARE(barTold().size(), 1);
        if (!notified) {
            QCOMPARE(desktop.calls.size(), 0);
            return;
        }
        QTRY_COMPARE(desktop.calls.size(), 1);
        const FakeNotifications::Call& call = desktop.calls.first();
        QCOMPARE(call.summary, w.windowTitle());
        QCOMPARE(call.body, barTold().first());
        // A failure: critical, for the desktop to keep it until seen.
        QCOMPARE(call.hints.value(QStringLiteral("urgency")).toInt(), 2);
        QCOMPARE(driver().texts(), QStringList());
    }
};

QTEST_MAIN(TestRefreshNotifications)
#include "tst_refresh_notifications.moc"
