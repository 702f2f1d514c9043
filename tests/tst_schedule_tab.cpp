// The Schedule tab: the rules of the global schedule as the service lists
// them, rebuilt only when the list changes, kept when a fetch breaks.

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestScenarios.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using hvsim::Fault;

namespace {

const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");

global_rule_short rule(unsigned int id, unsigned int minute, unsigned int month, unsigned int dayOfWeek)
{
    global_rule_short r;
    r.id_ = id;
    r.name_ = "rule " + std::to_string(id);
    r.storage_capacity_ = 100;
    r.min_ = minute;
    r.hour_ = 2;
    r.dom_ = 999;
    r.mon_ = month;
    r.dow_ = dayOfWeek;
    r.validity_start_period_ = "2026-01-01 00:00:00+03";
    r.validity_end_period_ = "2027-01-01 00:00:00+03";
    r.resource_type_ = "File system";
    r.resource_ = "/home";
    r.backup_type_ = "full";
    r.crypto_algorithm_ = "aes-256-cbc";
    r.status_of_rule_ = "active";
    return r;
}

} // namespace

class TestScheduleTab : public GuiTestBase
{
    Q_OBJECT

private:
    QTableView* rulesTable() { return tableView(QStringLiteral("tableViewGlobalSchedule")); }
    QString shown(int row, int column)
    {
        QAbstractItemModel* model = rulesTable()->model();
        return model->data(model->index(row, column)).toString();
    }
    void startWithRules(std::vector<global_rule_short> rules)
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.rules = std::move(rules);
        startService(scenario);
    }
    bool openScheduleTab()
    {
        if (!showWindow())
            return false;
        tabWidget()->setCurrentIndex(MainWindow::Schedule);
        return QTest::qWaitFor(
            [this] { return rulesTable()->model() && rulesTable()->model()->rowCount() > 0; }, 5000);
    }

private slots:
    void rulesInWords()
    {
        startWithRules({rule(12, 999, 3, 0), rule(7, 30, 999, 7)});
        QVERIFY(openScheduleTab());
        QCOMPARE(rulesTable()->model()->rowCount(), 2);
        QVERIFY(!requestsStartingWith("GET RULE LIST").isEmpty());
        // Minute 999 is any minute; March; day 0 and day 7 are Sunday.
        QCOMPARE(shown(0, 3), QStringLiteral("*"));
        QCOMPARE(shown(0, 6), QStringLiteral("March"));
        QCOMPARE(shown(0, 7), QStringLiteral("Sunday"));
        QCOMPARE(shown(1, 6), QStringLiteral("*"));
        QCOMPARE(shown(1, 7), QStringLiteral("Sunday"));
        // Ids aligned to the last rule's own width: nothing wider.
        QCOMPARE(shown(0, 0), QStringLiteral("12"));
        QCOMPARE(shown(1, 0), QStringLiteral("7"));
    }

    // An idle tick leaves the table as it is: the selection survives.
    void anIdleTickKeepsTheSelection()
    {
        startWithRules({rule(1, 0, 1, 1), rule(2, 0, 2, 2), rule(3, 0, 3, 3)});
        QVERIFY(openScheduleTab());
        rulesTable()->selectRow(2);
        QSignalSpy resets(rulesTable()->model(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(rulesTable()->model(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(resets.count() + removed.count(), 0);
        QCOMPARE(rulesTable()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(rulesTable()->selectionModel()->selectedRows().first().row(), 2);
    }

    // A list that does not decode keeps the one shown, and says so.
    void aBrokenListKeepsTheOneShown()
    {
        startWithRules({rule(1, 0, 1, 1), rule(2, 0, 2, 2)});
        QVERIFY(openScheduleTab());
        service().setFault("GET RULE LIST", Fault::notAnArchive("this is not an archive", 1));
        QTRY_VERIFY(driver().texts().contains(receiveFailure));
        QCOMPARE(rulesTable()->model()->rowCount(), 2);
        QCOMPARE(shown(1, 6), QStringLiteral("February"));
    }
};

QTEST_MAIN(TestScheduleTab)
#include "tst_schedule_tab.moc"
