// The Tasks tab: the server's queue of this client's tasks, or the client's
// own autonomous queue, in the colours of their statuses, rebuilt only when a
// task's id or status (or an autonomous task's progress) changes, and kept as
// it was when a fetch breaks.

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "OutputCapture.h"
#include "ServiceSimulator.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBrush>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using hvsim::Fault;
Q_DECLARE_METATYPE(hvsim::Fault)

namespace {

using TestRecords::localTask;
using TestRecords::task;

const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");

} // namespace

class TestTasksTab : public GuiTestBase
{
    Q_OBJECT

private:
    QTableView* tasksTable() { return tableView(QStringLiteral("tableViewClientsTasks")); }
    QAbstractItemModel* model() { return tasksTable()->model(); }
    QString shown(int row, int column) { return model()->index(row, column).data().toString(); }
    QColor colour(int row) { return model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color(); }
    QStringList column(int column)
    {
        QStringList texts;
        for (int row = 0; row < model()->rowCount(); ++row)
            texts << shown(row, column).trimmed();
        return texts;
    }
    bool openTasksTab(int rows)
    {
        if (!showWindow())
            return false;
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        return QTest::qWaitFor([this, rows] { return model() && model()->rowCount() == rows; }, 5000);
    }
    void startWithTasks(std::vector<global_task_short> tasks)
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.tasks = std::move(tasks);
        startService(scenario);
    }
    void startWithAutonomousTasks(std::vector<autonomous_task_short> tasks)
    {
        hvsim::Scenario scenario = TestScenarios::autonomous();
        scenario.autonomousTasks = std::move(tasks);
        startService(scenario);
    }
    void setStatus(unsigned long id, const std::string& status)
    {
        service().changeScenario([id, status](hvsim::Scenario& s) {
            for (global_task_short& t : s.tasks)
                if (t.id_ == id)
                    t.status_ = status;
        });
    }

private slots:
    void theQueueInColour()
    {
        startWithTasks({task(9, "New", 0), task(10, "Execution", 0, "pool-10"), task(11, "done", 0)});
        QVERIFY(openTasksTab(3));
        const QStringList asked = requestsStartingWith("GET TASK LIST");
        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked.first(), QString::fromLatin1("GET TASK LIST\0", 14));
        QCOMPARE(model()->columnCount(), 11);
        QCOMPARE(model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Rule ID"));
        QCOMPARE(column(0), (QStringList{"9", "10", "11"}));
        // Ids without the blanks that align them, on the right; a rule id 0
        // under a last rule id 0 is empty.
        QCOMPARE(shown(0, 0), QStringLiteral("9"));
        QCOMPARE(model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(shown(0, 5), QString());
        QCOMPARE(shown(1, 8), QStringLiteral("pool-10"));
        QCOMPARE(colour(0), QColor(Qt::cyan));
        QCOMPARE(colour(1), QColor(Qt::darkBlue));
        // A status in another letter case has no colour of its own.
        QVERIFY(!model()->index(2, 0).data(Qt::ForegroundRole).isValid());
    }

    // The Tasks tab has no task to act on, only the list to reload: the
    // Action menu offers Reload alone there, and the next tab's entries on
    // the next tab.
    void onlyReloadOnTheTasksTab()
    {
        startWithTasks({task(1, "New")});
        QVERIFY(openTasksTab(1));
        QMenu* menu = child<QMenu>(QStringLiteral("menuAction"));
        QVERIFY(menu);
        const auto offered = [menu] {
            QStringList names;
            for (const QAction* entry : menu->actions())
                if (entry->isVisible() && entry->isEnabled())
                    names << entry->objectName();
            return names;
        };
        QVERIFY(menu->isEnabled());
        QCOMPARE(offered(), QStringList{"actionReload"});
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QVERIFY(menu->isEnabled());
        QVERIFY(offered().contains(QLatin1String("actionAdd")));
    }

    // A task's way through its statuses: each change rebuilds the table in
    // the new status's colour; ticks between changes leave it alone, with
    // its selection and its sort order.
    void aTaskGoesToItsEnd()
    {
        startWithTasks({task(4, "Done"), task(7, "Assigned"), task(12, "New")});
        QVERIFY(openTasksTab(3));
        // No sort until the user makes one; then by id, descending, and the
        // task of interest selected.
        QCOMPARE(tasksTable()->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(column(0), (QStringList{"4", "7", "12"}));
        tasksTable()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(column(0), (QStringList{"12", "7", "4"}));
        tasksTable()->selectRow(1);
        QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(model(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(resets.count() + removed.count(), 0);
        QCOMPARE(column(0), (QStringList{"12", "7", "4"}));
        QCOMPARE(tasksTable()->selectionModel()->selectedRows().first().row(), 1);

        // A change of the pool alone is no change.
        service().changeScenario([](hvsim::Scenario& s) { s.tasks[1].pool_ = "elsewhere"; });
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(resets.count() + removed.count(), 0);

        setStatus(7, "Execution");
        QTRY_COMPARE(shown(1, 9), QStringLiteral("Execution"));
        QCOMPARE(colour(1), QColor(Qt::darkBlue));
        // Rebuilt whole, in the order the user sorted it: the pool changed
        // before shows now.
        QCOMPARE(column(0), (QStringList{"12", "7", "4"}));
        QCOMPARE(tasksTable()->horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(shown(1, 8), QStringLiteral("elsewhere"));
        setStatus(7, "Done");
        QTRY_COMPARE(shown(1, 9), QStringLiteral("Done"));
        QCOMPARE(colour(1), QColor(Qt::darkGreen));
    }

    void faultsKeepTheQueueShown_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("no reply") << Fault::noReply() << receiveFailure;
        QTest::newRow("wrong keyword")
            << Fault::reply("FOUND NOTHING: 2") << QStringLiteral("FOUND NOTHING: 2");
        // The answer of another request is dropped as a late one.
        QTest::newRow("another request's keyword") << Fault::reply("FOUND RULES: 2") << receiveFailure;
        QTest::newRow("not an archive")
            << Fault::notAnArchive("this is not an archive", 1) << ToldTexts::unreadableAnswer();
        QTest::newRow("length not a number") << Fault::lengthNotNumber() << ToldTexts::unreadableAnswer();
        QTest::newRow("cut archive") << Fault::cutArchive(40) << ToldTexts::unreadableAnswer();
    }

    void faultsKeepTheQueueShown()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, told);
        startWithTasks({task(1, "New"), task(2, "Done")});
        QVERIFY(openTasksTab(2));
        service().setFault("GET TASK LIST", fault);
        QTRY_COMPARE(barText(), told);
        QCOMPARE(column(0), (QStringList{"1", "2"}));
        QCOMPARE(shown(1, 9), QStringLiteral("Done"));
        // Once the service behaves again, so does the table, and the bar goes.
        service().clearFaults();
        setStatus(2, "Broken");
        QTRY_COMPARE(shown(1, 9), QStringLiteral("Broken"));
        QTRY_VERIFY(!barShown());
        QCOMPARE(driver().texts(), QStringList());
    }

    // A service that writes its lists otherwise than the stand-in usually
    // does, with nothing wrong about them: archives without the line end
    // that closes them (a task's last field is a number, so its archive
    // ends with the payload, as an empty list's does), and length messages
    // with white space around the digits. The queue fills, empties and
    // fills again as the service's does, and nobody is told anything.
    void listsWrittenOtherwise_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<bool>("leftOpen");
        QTest::addColumn<bool>("padded");
        QTest::newRow("archives left open") << false << true << false;
        QTest::newRow("lengths padded") << false << false << true;
        QTest::newRow("autonomous, archives left open") << true << true << false;
        QTest::newRow("autonomous, both") << true << true << true;
    }
    void listsWrittenOtherwise()
    {
        QFETCH(bool, autonomous);
        QFETCH(bool, leftOpen);
        QFETCH(bool, padded);
        if (autonomous)
            startWithAutonomousTasks({});
        else
            startWithTasks({});
        service().setArchivesLeftOpen(leftOpen);
        service().setLengthsPadded(padded);
        OutputCapture output;

        // The empty queue.
        QVERIFY(openTasksTab(0));
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(model()->rowCount(), 0);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());

        const auto fill = [autonomous](hvsim::Scenario& s) {
            if (autonomous)
                s.autonomousTasks = {localTask(3, 3, 1, "25%"), localTask(8, 4, 2, "100%")};
            else
                s.tasks = {task(3, "Execution"), task(8, "Done", 3, "pool-8")};
        };
        service().changeScenario(fill);
        QTRY_COMPARE(column(0), (QStringList{"3", "8"}));
        QCOMPARE(shown(0, autonomous ? 5 : 9), QStringLiteral("Execution"));
        QCOMPARE(shown(1, autonomous ? 10 : 8), autonomous ? QStringLiteral("100%") : QStringLiteral("pool-8"));

        service().changeScenario([](hvsim::Scenario& s) {
            s.tasks.clear();
            s.autonomousTasks.clear();
        });
        QTRY_COMPARE(model()->rowCount(), 0);
        service().changeScenario(fill);
        QTRY_COMPARE(column(0), (QStringList{"3", "8"}));
        QVERIFY(waitForRefreshCycles(1));

        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
        QVERIFY2(!QString::fromStdString(output.err()).contains(receiveFailure),
                 output.err().c_str());
    }

    // The service away empties the table; the same list, once it is back,
    // fills it again.
    void theSameQueueComesBack()
    {
        startWithTasks({task(1, "New"), task(2, "Done")});
        QVERIFY(openTasksTab(2));
        service().setFault("HELLO:", Fault::reply("SOMETHING ELSE"));
        QTRY_COMPARE(model()->rowCount(), 0);
        service().clearFaults();
        QTRY_COMPARE(column(0), (QStringList{"1", "2"}));
    }

    void theAutonomousQueue()
    {
        startWithAutonomousTasks({localTask(9, 3, 1, "25%", 1), localTask(17, 0, 0, "")});
        QVERIFY(openTasksTab(2));
        QCOMPARE(model()->columnCount(), 12);
        QCOMPARE(shown(0, 0), QStringLiteral("9"));
        QCOMPARE(shown(0, 1), QStringLiteral("Autonomous backup"));
        QCOMPARE(shown(0, 4), QStringLiteral("full"));
        QCOMPARE(shown(0, 5), QStringLiteral("Execution"));
        QCOMPARE(shown(0, 10), QStringLiteral("25%"));
        QCOMPARE(colour(0), QColor(Qt::darkBlue));
        QCOMPARE(shown(1, 1), QStringLiteral("Wrong"));
        QCOMPARE(shown(1, 5), QStringLiteral("Wrong status"));
        QCOMPARE(colour(1), QColor(Qt::red));

        // Progress alone rebuilds the table.
        service().changeScenario([](hvsim::Scenario& s) { s.autonomousTasks[0].progress_ = "50%"; });
        QTRY_COMPARE(shown(0, 10), QStringLiteral("50%"));
    }

    // In autonomous mode a list that breaks after its keyword is written to
    // the standard error stream only: it is asked for again a second later.
    // A first reply that never comes is told.
    void autonomousFaults_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no reply") << Fault::noReply() << QStringList{receiveFailure} << false;
        QTest::newRow("another keyword")
            << Fault::reply("FOUND TASKS: 2") << QStringList{QStringLiteral("FOUND TASKS: 2")} << false;
        QTest::newRow("not an archive")
            << Fault::notAnArchive("this is not an archive", 1) << QStringList() << true;
        QTest::newRow("length not a number") << Fault::lengthNotNumber() << QStringList() << true;
    }

    void autonomousFaults()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, told);
        QFETCH(bool, logged);
        startWithAutonomousTasks({localTask(1, 4, 1, "100%"), localTask(2, 3, 2, "0%")});
        QVERIFY(openTasksTab(2));
        driver().clear();
        clearBarTold();
        OutputCapture output;
        service().setFault("GET TASK LIST", fault);
        const int before = greetingsReceived();
        // Two whole cycles after the fault was set.
        QTRY_VERIFY(greetingsReceived() >= before + 3);
        service().clearFaults();
        QCOMPARE(barTold(), told);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(QString::fromStdString(output.err()).contains(receiveFailure), logged);
        QCOMPARE(column(0), (QStringList{"1", "2"}));
        QCOMPARE(shown(1, 10), QStringLiteral("0%"));
    }
};

QTEST_MAIN(TestTasksTab)
#include "tst_tasks_tab.moc"
