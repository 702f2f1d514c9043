// The window while the client service is slow: it says nothing back, or
// answers its lists late. The window must go on answering the user
// meanwhile (repaint, take clicks, switch tabs); a GuiGapMeter on the GUI
// thread measures the longest time its event loop could not run. A window
// that waits for the service on this thread stands still for a whole
// exchange deadline at every refresh.

#include "GuiGapMeter.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"

#include <QAbstractItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using hvsim::Fault;
using TestRecords::archive;
using TestRecords::task;

namespace {

// The longest the window may stand still. The goal is a window that never
// stalls noticeably; a window that waits for the service on its own thread
// stands still for the whole exchange deadline (thousands of milliseconds),
// so this bound is far from that and generous against a busy machine's
// scheduling noise, never a timing that only a fast machine meets.
#ifdef HVC_SANITIZED_BUILD
// Every step of the window is several times slower under the sanitizers.
constexpr qint64 longestAcceptableGapMs = 300;
#else
constexpr qint64 longestAcceptableGapMs = 100;
#endif

const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
const QString noAnswerText =
    QStringLiteral("The Halvane client service does not answer; the window keeps trying.");

QStringList ids(const QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; model && row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString().trimmed();
    return list;
}

QByteArray gapReport(const GuiGapMeter& meter)
{
    return QStringLiteral("the window stood still for %1 ms at most (a tick every %2 ms: %3 ticks in %4 ms)")
        .arg(meter.longestGapMs())
        .arg(GuiGapMeter::tickMs)
        .arg(meter.ticks())
        .arg(meter.watchedMs())
        .toLocal8Bit();
}

// How the service misbehaves.
enum class Slowness
{
    // It reads every request and answers none.
    Silent,
    // It answers the lists of the Archives and Tasks tabs a second after
    // the exchange deadline.
    ListsPastTheDeadline,
    // It answers those lists a moment late, well within the deadline.
    ListsWithinTheDeadline,
};

} // namespace

Q_DECLARE_METATYPE(Slowness)

class TestGuiResponsiveness : public GuiTestBase
{
    Q_OBJECT

private:
    // Archive 4 on the Archives tab, task 10 on the Tasks tab, the window
    // shown with its archive in the table.
    void startWindow()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4), archive(12)};
        scenario.tasks = {task(10)};
        scenario.taskStepMs = -1;
        startService(scenario);
        QVERIFY(showWindow());
        QTRY_COMPARE(ids(archivesTable()->model()), (QStringList{"4", "12"}));
    }

    // How long the window is watched while the service misbehaves: longer
    // than an exchange that waits for its whole deadline, and then some.
    int watchMs() { return (environment().deadline() + 2) * 1000; }

    // A limit for the waits that only a window that stopped refreshing
    // altogether misses.
    int waitLimitMs() { return watchMs() + 30000; }

    // Clicks the tab's title, as the user would.
    void clickTab(int index)
    {
        QTabBar* bar = tabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    }

    // The table of the tab in front and what it shows when all is well.
    QTableView* frontTable()
    {
        return currentTab() == MainWindow::Tasks ? tableView(QStringLiteral("tableViewClientsTasks"))
                                                 : archivesTable();
    }
    QStringList frontTableIds() { return ids(frontTable()->model()); }
    QStringList expectedIds()
    {
        return currentTab() == MainWindow::Tasks ? QStringList{"10"} : QStringList{"4", "12"};
    }

    // The request of the tab in front's refresh that the service is slow
    // to answer.
    const char* slowRequest(Slowness slowness)
    {
        if (slowness == Slowness::Silent)
            return "HELLO:";
        return currentTab() == MainWindow::Tasks ? "GET TASK LIST" : "GET ARCHIVE LIST";
    }

private slots:
    void refreshWhileTheServiceIsSlow_data()
    {
        QTest::addColumn<Slowness>("slowness");
        QTest::addColumn<bool>("switchTabs");
        // The requests of the refresh the service must have received
        // (counted from the slowness set, or from the switch to Tasks) before
        // the watch ends.
        QTest::addColumn<int>("slowRequests");

        QTest::newRow("no reply to anything") << Slowness::Silent << false << 3;
        QTest::newRow("no reply to anything, user switches tabs") << Slowness::Silent << true << 3;
        QTest::newRow("lists past the deadline") << Slowness::ListsPastTheDeadline << false << 2;
        QTest::newRow("lists past the deadline, user switches tabs")
            << Slowness::ListsPastTheDeadline << true << 2;
        QTest::newRow("lists within the deadline") << Slowness::ListsWithinTheDeadline << false << 3;
        QTest::newRow("lists within the deadline, user switches tabs")
            << Slowness::ListsWithinTheDeadline << true << 3;
    }

    // The refresh goes on against a slow service (in some rows the user
    // switches to the Tasks tab meanwhile) and the window answers all
    // along; once the service is well again, the tab in front shows its
    // list.
    void refreshWhileTheServiceIsSlow()
    {
        QFETCH(Slowness, slowness);
        QFETCH(bool, switchTabs);
        QFETCH(int, slowRequests);
        startWindow();
        if (QTest::currentTestFailed())
            return;

        service().clearRequests();
        driver().clear();
        switch (slowness) {
        case Slowness::Silent:
            // The empty prefix is a prefix of every request.
            service().setFault("", Fault::noReply());
            break;
        case Slowness::ListsPastTheDeadline:
        case Slowness::ListsWithinTheDeadline: {
            // The deadline counts from the start of its second, so an
            // exchange may give up as early as a second before it.
            const int delayMs =
                slowness == Slowness::ListsPastTheDeadline ? (environment().deadline() + 1) * 1000 : 300;
            service().setFault("GET ARCHIVE LIST", Fault::delay(delayMs));
            service().setFault("GET TASK LIST", Fault::delay(delayMs));
            break;
        }
        }

        GuiGapMeter meter;
        meter.start();
        if (switchTabs) {
            QTRY_VERIFY_WITH_TIMEOUT(!requestsStartingWith(slowRequest(slowness)).isEmpty(), waitLimitMs());
            clickTab(MainWindow::Tasks);
            QCOMPARE(currentTab(), int(MainWindow::Tasks));
            service().clearRequests();
        }
        QTRY_VERIFY_WITH_TIMEOUT(requestsStartingWith(slowRequest(slowness)).size() >= slowRequests &&
                                     meter.watchedMs() >= watchMs(),
                                 waitLimitMs());
        meter.stop();

        // What the user saw meanwhile.
        QCOMPARE(currentTab(), int(switchTabs ? MainWindow::Tasks : MainWindow::Archives));
        if (slowness == Slowness::Silent) {
            QCOMPARE(window().statusBar()->currentMessage(), noAnswerText);
            for (const QString& request : requestTexts())
                QVERIFY2(request.startsWith(QLatin1String("HELLO:")), qPrintable(request));
        }
        if (slowness == Slowness::ListsWithinTheDeadline) {
            QCOMPARE(frontTableIds(), expectedIds());
            QCOMPARE(driver().texts(), QStringList());
            QCOMPARE(barTold(), QStringList());
        }

        service().clearFaults();
        QTRY_COMPARE_WITH_TIMEOUT(frontTableIds(), expectedIds(), waitLimitMs());

        qInfo("%s", gapReport(meter).constData());
        QVERIFY2(meter.longestGapMs() < longestAcceptableGapMs, gapReport(meter).constData());
    }

    // A user's operation whose request the service never answers: the
    // window goes on answering while it waits, and tells the user once the
    // deadline has passed.
    void operationWaitingForTheService()
    {
        startWindow();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(selectArchive(QStringLiteral("12")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        service().setFault("VERIFY RECORD ID:", Fault::noReply());
        service().clearRequests();
        // A busy indicator may show while the operation waits; it closes by
        // itself.
        driver().ignore(QStringLiteral("BusyDialog"));
        driver().clear();
        driver().answer(QStringLiteral("OK"));

        GuiGapMeter meter;
        meter.start();
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        QTRY_VERIFY_WITH_TIMEOUT(seenDialogs().size() >= 2, waitLimitMs());
        meter.stop();

        QCOMPARE(seenDialogs(),
                 (QStringList{QStringLiteral("DialogYesNo: Do you want to verify record id 12?"),
                              QStringLiteral("Error_Dialog: ") + receiveFailure}));
        QCOMPARE(requestsStartingWith("VERIFY"), QStringList{QStringLiteral("VERIFY RECORD ID: 12")});
        QCOMPARE(ids(archivesTable()->model()), (QStringList{"4", "12"}));

        qInfo("%s", gapReport(meter).constData());
        QVERIFY2(meter.longestGapMs() < longestAcceptableGapMs, gapReport(meter).constData());
    }
};

QTEST_MAIN(TestGuiResponsiveness)
#include "tst_gui_responsiveness.moc"
