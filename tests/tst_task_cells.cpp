// The Tasks tab's tables without a window, in client-server and in
// autonomous mode: the texts built from a task list, what the models show
// for them (empty rule and strategy ids, the words of the autonomous codes,
// the colour of each row), and the compact copies that decide whether the
// table is rebuilt.

#include "MainWindow.h"
#include "TaskCells.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_tasks_in_queue.h"

#include <QBrush>
#include <QtTest>

#include <functional>

namespace {

using TaskColumn = model_client_tasks_in_queue::Column;
using AutonomousColumn = model_client_autonomous_tasks_in_queue::Column;

global_task_short task(unsigned long id, const char* status = "New")
{
    global_task_short t;
    t.id_ = id;
    t.task_type_ = "backup";
    t.resource_type_ = "filesystem";
    t.backup_type_ = "incremental";
    t.resource_ = "/home";
    t.rule_id_ = 3;
    t.strategy_id_ = 4;
    t.pool_ = "pool-daily";
    t.status_ = status;
    t.created_ = "2026-06-01 02:00:00";
    t.repository_id_ = 9;
    return t;
}

autonomous_task_short localTask(unsigned long id, int status = 3)
{
    autonomous_task_short t;
    t.task_id_ = id;
    t.module_ = "filesystem";
    t.resource_ = "/srv";
    t.task_type_ = 1;
    t.status_ = status;
    t.backup_type_ = 2;
    t.archive_id_ = "17";
    t.created_ = "2026-06-01 02:00:00";
    t.status_changed_ = "2026-06-01 02:00:05";
    t.finished_ = "";
    t.progress_ = "40%";
    t.priority_ = 2;
    return t;
}

// Fills the model the way the window does: one item per stored text.
void fill(QStandardItemModel& model, const QList<QStringList>& rows)
{
    model.clear();
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts)
            items.append(new QStandardItem(text));
        model.appendRow(items);
    }
}

QStringList shown(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data(role).toString();
    return texts;
}

// Every cell of `row` in `colour`, or all in the view's default colour for
// a negative one.
void verifyRowColour(const QAbstractItemModel& model, int row, int colour)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const QVariant foreground = model.index(row, c).data(Qt::ForegroundRole);
        if (colour < 0) {
            QVERIFY2(!foreground.isValid(), qPrintable(QString::number(c)));
        } else {
            QVERIFY2(foreground.canConvert<QBrush>(), qPrintable(QString::number(c)));
            QCOMPARE(foreground.value<QBrush>().color(), QColor(Qt::GlobalColor(colour)));
        }
    }
}

template <class Record> struct Change
{
    const char* field;
    std::function<void(Record&)> apply;
    bool rebuilds;
};

const std::vector<Change<global_task_short>>& taskChanges()
{
    static const std::vector<Change<global_task_short>> changes{
        {"id", [](global_task_short& t) { t.id_ = 99; }, true},
        {"status", [](global_task_short& t) { t.status_ = "Done"; }, true},
        {"status in other letters", [](global_task_short& t) { t.status_ = "new"; }, true},
        {"type", [](global_task_short& t) { t.task_type_ = "restore"; }, false},
        {"resource type", [](global_task_short& t) { t.resource_type_ = "postgresql"; }, false},
        {"resource", [](global_task_short& t) { t.resource_ = "/srv"; }, false},
        {"backup type", [](global_task_short& t) { t.backup_type_ = "full"; }, false},
        {"rule id", [](global_task_short& t) { t.rule_id_ = 0; }, false},
        {"strategy id", [](global_task_short& t) { t.strategy_id_ = 0; }, false},
        {"pool", [](global_task_short& t) { t.pool_ = "pool-monthly"; }, false},
        {"created", [](global_task_short& t) { t.created_ = "2026-06-02 02:00:00"; }, false},
        {"repository id", [](global_task_short& t) { t.repository_id_ = 10; }, false},
    };
    return changes;
}

const std::vector<Change<autonomous_task_short>>& autonomousChanges()
{
    static const std::vector<Change<autonomous_task_short>> changes{
        {"id", [](autonomous_task_short& t) { t.task_id_ = 99; }, true},
        {"status code", [](autonomous_task_short& t) { t.status_ = 4; }, true},
        // Both read "Wrong status", but the code is what is kept.
        {"status code with the same words", [](autonomous_task_short& t) { t.status_ = 9; }, true},
        {"progress", [](autonomous_task_short& t) { t.progress_ = "41%"; }, true},
        {"module", [](autonomous_task_short& t) { t.module_ = "postgresql"; }, false},
        {"resource", [](autonomous_task_short& t) { t.resource_ = "/home"; }, false},
        {"type code", [](autonomous_task_short& t) { t.task_type_ = 2; }, false},
        {"backup type code", [](autonomous_task_short& t) { t.backup_type_ = 1; }, false},
        {"archive id", [](autonomous_task_short& t) { t.archive_id_ = "18"; }, false},
        {"created", [](autonomous_task_short& t) { t.created_ = "2026-06-02 02:00:00"; }, false},
        {"status changed", [](autonomous_task_short& t) { t.status_changed_ = "2026-06-02 02:00:00"; },
         false},
        {"finished", [](autonomous_task_short& t) { t.finished_ = "2026-06-02 02:00:00"; }, false},
        {"priority", [](autonomous_task_short& t) { t.priority_ = 5; }, false},
    };
    return changes;
}

} // namespace

class TestTaskCells : public QObject
{
    Q_OBJECT

private slots:
    void rowsHoldEveryColumnInOrder()
    {
        const QList<QStringList> rows = TaskCells::rows({task(12, "At_Client")});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0], (QStringList{"12", "backup", "filesystem", "/home", "incremental", "3", "4", "9",
                                       "pool-daily", "At_Client", "2026-06-01 02:00:00"}));
        QCOMPARE(rows[0].size(), int(MainWindow::TQ_strings.size()));
        QCOMPARE(rows[0].size(), int(model_client_tasks_in_queue::ColumnCount));

        autonomous_task_short local = localTask(8);
        local.finished_ = "2026-06-01 03:00:00";
        local.priority_ = 10;
        const QList<QStringList> localRows = TaskCells::autonomousRows({local});
        QCOMPARE(localRows.size(), 1);
        QCOMPARE(localRows[0], (QStringList{"8", "Autonomous backup", "filesystem", "/srv", "incremental",
                                            "Execution", "17", "2026-06-01 02:00:00", "2026-06-01 02:00:05",
                                            "2026-06-01 03:00:00", "40%", "10"}));
        QCOMPARE(localRows[0].size(), int(MainWindow::AutoTQ_strings.size()));
        QCOMPARE(localRows[0].size(), int(model_client_autonomous_tasks_in_queue::ColumnCount));

        QVERIFY(TaskCells::rows({}).isEmpty());
        QVERIFY(TaskCells::autonomousRows({}).isEmpty());
    }

    // The colour of a whole row of the client's queue, by its exact status.
    void taskColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("colour");
        QTest::newRow("New") << "New" << int(Qt::cyan);
        QTest::newRow("Assigned") << "Assigned" << int(Qt::darkCyan);
        QTest::newRow("At_Client") << "At_Client" << int(Qt::blue);
        QTest::newRow("Execution") << "Execution" << int(Qt::darkBlue);
        QTest::newRow("Done") << "Done" << int(Qt::darkGreen);
        QTest::newRow("Broken") << "Broken" << int(Qt::darkRed);
        QTest::newRow("Killed") << "Killed" << int(Qt::darkRed);
        QTest::newRow("Suspended") << "Suspended" << int(Qt::darkMagenta);
        QTest::newRow("Error") << "Error" << int(Qt::red);
        QTest::newRow("Restarted") << "Restarted" << int(Qt::darkYellow);
        QTest::newRow("Transmission") << "Transmission" << int(Qt::magenta);
        QTest::newRow("Start_Transfer") << "Start_Transfer" << int(Qt::darkMagenta);
        QTest::newRow("done in other letters keeps the default") << "done" << -1;
        QTest::newRow("an autonomous status keeps the default") << "Checked" << -1;
        QTest::newRow("status with a blank after keeps the default") << "Done " << -1;
        QTest::newRow("empty status keeps the default") << "" << -1;
    }
    void taskColours()
    {
        QFETCH(QString, status);
        QFETCH(int, colour);
        model_client_tasks_in_queue model;
        fill(model, TaskCells::rows({task(1, "Done"), task(2, status.toUtf8().constData())}));
        QCOMPARE(model.index(1, TaskColumn::StatusColumn).data().toString(), status);
        verifyRowColour(model, 1, colour);
        // The row above keeps its own colour.
        verifyRowColour(model, 0, int(Qt::darkGreen));
    }

    // Ids are aligned to the last task's own width; a rule or strategy id
    // that is exactly "0" shows nothing.
    void taskIdsShow_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<qulonglong>>("values");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shownTexts");
        using L = QList<qulonglong>;
        using S = QStringList;
        QTest::newRow("rule id 0 under a last rule id 0 shows nothing")
            << int(TaskColumn::RuleIdColumn) << L{0, 4, 0} << S{"0", "4", "0"} << S{"", "4", ""};
        QTest::newRow("rule id 0 under a last rule id 15 shows aligned")
            << int(TaskColumn::RuleIdColumn) << L{0, 15} << S{" 0", "15"} << S{" 0", "15"};
        QTest::newRow("rule id 123 above a last rule id 7 is not cut")
            << int(TaskColumn::RuleIdColumn) << L{123, 7} << S{"123", "7"} << S{"123", "7"};
        QTest::newRow("strategy id 0 under a last strategy id 0 shows nothing")
            << int(TaskColumn::StrategyIdColumn) << L{0, 0} << S{"0", "0"} << S{"", ""};
        QTest::newRow("strategy id 0 under a last strategy id 12 shows aligned")
            << int(TaskColumn::StrategyIdColumn) << L{0, 12} << S{" 0", "12"} << S{" 0", "12"};
        QTest::newRow("repository id 0 shows")
            << int(TaskColumn::RepositoryIdColumn) << L{0, 0} << S{"0", "0"} << S{"0", "0"};
        QTest::newRow("repository ids aligned") << int(TaskColumn::RepositoryIdColumn) << L{7, 0, 500}
                                                << S{"  7", "  0", "500"} << S{"  7", "  0", "500"};
        QTest::newRow("id 0 shows") << int(TaskColumn::IdColumn) << L{0, 0} << S{"0", "0"} << S{"0", "0"};
        QTest::newRow("ids aligned to a wide last id")
            << int(TaskColumn::IdColumn) << L{9, 7001, 10000} << S{"    9", " 7001", "10000"}
            << S{"    9", " 7001", "10000"};
        QTest::newRow("ids never cut") << int(TaskColumn::IdColumn) << L{18446744073709551615ULL, 1}
                                       << S{"18446744073709551615", "1"} << S{"18446744073709551615", "1"};
    }
    void taskIdsShow()
    {
        QFETCH(int, column);
        QFETCH(QList<qulonglong>, values);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shownTexts);
        std::vector<global_task_short> tasks;
        for (qulonglong value : values) {
            global_task_short t = task(1);
            switch (column) {
            case TaskColumn::IdColumn:
                t.id_ = value;
                break;
            case TaskColumn::RuleIdColumn:
                t.rule_id_ = value;
                break;
            case TaskColumn::StrategyIdColumn:
                t.strategy_id_ = value;
                break;
            case TaskColumn::RepositoryIdColumn:
                t.repository_id_ = value;
                break;
            }
            tasks.push_back(t);
        }
        model_client_tasks_in_queue model;
        fill(model, TaskCells::rows(tasks));
        QCOMPARE(shown(model, column, Qt::EditRole), stored);
        QCOMPARE(shown(model, column), shownTexts);
    }

    // Each id column is aligned to its own field of the last task.
    void idColumnsAlignIndependently()
    {
        global_task_short first = task(5);
        first.rule_id_ = 0;
        first.strategy_id_ = 0;
        first.repository_id_ = 0;
        global_task_short last = task(1234);
        last.rule_id_ = 0;
        last.strategy_id_ = 42;
        last.repository_id_ = 7;
        model_client_tasks_in_queue model;
        fill(model, TaskCells::rows({first, last}));
        QCOMPARE(shown(model, TaskColumn::IdColumn), (QStringList{"   5", "1234"}));
        QCOMPARE(shown(model, TaskColumn::RuleIdColumn), (QStringList{"", ""}));
        QCOMPARE(shown(model, TaskColumn::StrategyIdColumn), (QStringList{" 0", "42"}));
        QCOMPARE(shown(model, TaskColumn::RepositoryIdColumn), (QStringList{"0", "7"}));
    }

    // The words of the autonomous codes as the table shows them, and the
    // colour of the row.
    void autonomousCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("backupType");
        QTest::addColumn<int>("colour");
        QTest::newRow("0") << 0 << "Wrong"
                           << "Wrong status"
                           << "-" << int(Qt::red);
        QTest::newRow("1") << 1 << "Autonomous backup"
                           << "New"
                           << "full" << int(Qt::cyan);
        QTest::newRow("2") << 2 << "Autonomous restore"
                           << "Checked"
                           << "incremental" << int(Qt::darkCyan);
        QTest::newRow("3") << 3 << "Delete"
                           << "Execution"
                           << "differential" << int(Qt::darkBlue);
        QTest::newRow("4") << 4 << "Granular autonomous restore"
                           << "Done"
                           << "-" << int(Qt::darkGreen);
        QTest::newRow("5") << 5 << "Wrong"
                           << "Broken"
                           << "-" << int(Qt::darkRed);
        QTest::newRow("6") << 6 << "Wrong"
                           << "Suspended"
                           << "-" << int(Qt::darkMagenta);
        QTest::newRow("7") << 7 << "Wrong"
                           << "Error"
                           << "-" << int(Qt::red);
        QTest::newRow("8") << 8 << "Wrong"
                           << "Restarted"
                           << "-" << int(Qt::darkYellow);
        QTest::newRow("9") << 9 << "Wrong"
                           << "Wrong status"
                           << "-" << int(Qt::red);
        QTest::newRow("-1") << -1 << "Wrong"
                            << "Wrong status"
                            << "-" << int(Qt::red);
    }
    void autonomousCodes()
    {
        QFETCH(int, code);
        autonomous_task_short t = localTask(1);
        t.task_type_ = code;
        t.status_ = code;
        t.backup_type_ = code;
        model_client_autonomous_tasks_in_queue model;
        fill(model, TaskCells::autonomousRows({t}));
        QTEST(model.index(0, AutonomousColumn::TypeColumn).data().toString(), "type");
        QTEST(model.index(0, AutonomousColumn::StatusColumn).data().toString(), "status");
        QTEST(model.index(0, AutonomousColumn::BackupTypeColumn).data().toString(), "backupType");
        QFETCH(int, colour);
        verifyRowColour(model, 0, colour);
    }

    // A status text that only a server's task carries keeps the default
    // colour in the autonomous table.
    void autonomousColourGoesByTheStoredWords_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("colour");
        QTest::newRow("Wrong status") << "Wrong status" << int(Qt::red);
        QTest::newRow("Checked") << "Checked" << int(Qt::darkCyan);
        QTest::newRow("Assigned is not the autonomous queue's") << "Assigned" << -1;
        QTest::newRow("Killed is not the autonomous queue's") << "Killed" << -1;
        QTest::newRow("done in other letters") << "done" << -1;
    }
    void autonomousColourGoesByTheStoredWords()
    {
        QFETCH(QString, status);
        QFETCH(int, colour);
        QList<QStringList> rows = TaskCells::autonomousRows({localTask(1)});
        rows[0][AutonomousColumn::StatusColumn] = status;
        model_client_autonomous_tasks_in_queue model;
        fill(model, rows);
        verifyRowColour(model, 0, colour);
        // Nothing else of what is shown changes.
        QCOMPARE(model.index(0, AutonomousColumn::ProgressColumn).data().toString(), QStringLiteral("40%"));
    }

    void autonomousAlignment_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("shownTexts");
        using S = QStringList;
        QTest::newRow("archive id 9 under a last 17")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"9", "17"} << S{" 9", "17"};
        QTest::newRow("archive id 17 above a last 9 is not cut")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"17", "9"} << S{"17", "9"};
        QTest::newRow("archive ids under an empty last")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"5", ""} << S{"5", ""};
        QTest::newRow("empty archive id under a last 17")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"", "17"} << S{"  ", "17"};
        QTest::newRow("ids aligned to the last")
            << int(AutonomousColumn::IdColumn) << S{"5", "42", "100"} << S{"  5", " 42", "100"};
        QTest::newRow("id 100 above a last 5 is not cut")
            << int(AutonomousColumn::IdColumn) << S{"100", "5"} << S{"100", "5"};
        QTest::newRow("priority is not aligned")
            << int(AutonomousColumn::PriorityColumn) << S{"1", "10"} << S{"1", "10"};
    }
    void autonomousAlignment()
    {
        QFETCH(int, column);
        QFETCH(QStringList, values);
        std::vector<autonomous_task_short> tasks;
        for (const QString& value : values) {
            autonomous_task_short t = localTask(1);
            if (column == AutonomousColumn::ArchiveIdColumn)
                t.archive_id_ = value.toStdString();
            else if (column == AutonomousColumn::IdColumn)
                t.task_id_ = value.toULong();
            else
                t.priority_ = value.toUInt();
            tasks.push_back(t);
        }
        model_client_autonomous_tasks_in_queue model;
        fill(model, TaskCells::autonomousRows(tasks));
        QTEST(shown(model, column), "shownTexts");
    }

    // Which changes of a task make the refresh rebuild the table.
    void taskSnapshot_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("rebuilds");
        for (std::size_t i = 0; i < taskChanges().size(); ++i)
            QTest::newRow(taskChanges()[i].field) << int(i) << taskChanges()[i].rebuilds;
    }
    void taskSnapshot()
    {
        QFETCH(int, change);
        QFETCH(bool, rebuilds);
        const std::vector<global_task_short> before{task(5, "Execution"), task(7, "New")};
        std::vector<global_task_short> after = before;
        taskChanges()[static_cast<std::size_t>(change)].apply(after[1]);
        const auto stored = TaskCells::snapshot<MainWindow::_task>(before);
        QCOMPARE(TaskCells::snapshot<MainWindow::_task>(after) == stored, !rebuilds);
    }

    void autonomousSnapshot_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("rebuilds");
        for (std::size_t i = 0; i < autonomousChanges().size(); ++i)
            QTest::newRow(autonomousChanges()[i].field) << int(i) << autonomousChanges()[i].rebuilds;
    }
    void autonomousSnapshot()
    {
        QFETCH(int, change);
        QFETCH(bool, rebuilds);
        const std::vector<autonomous_task_short> before{localTask(5, 4), localTask(7, 0)};
        std::vector<autonomous_task_short> after = before;
        autonomousChanges()[static_cast<std::size_t>(change)].apply(after[1]);
        const auto stored = TaskCells::autonomousSnapshot<MainWindow::_a_task>(before);
        QCOMPARE(TaskCells::autonomousSnapshot<MainWindow::_a_task>(after) == stored, !rebuilds);
    }

    void snapshotsNoticeOrderAndLength()
    {
        const auto tasks = TaskCells::snapshot<MainWindow::_task>({task(5), task(7)});
        QVERIFY(TaskCells::snapshot<MainWindow::_task>({task(7), task(5)}) != tasks);
        QVERIFY(TaskCells::snapshot<MainWindow::_task>({task(5)}) != tasks);
        QVERIFY(TaskCells::snapshot<MainWindow::_task>({}) != tasks);
        QVERIFY(TaskCells::snapshot<MainWindow::_task>({task(5), task(7)}) == tasks);
        const MainWindow::_task row = TaskCells::snapshot<MainWindow::_task>({task(12, "Broken")}).front();
        QCOMPARE(row.id, 12ul);
        QCOMPARE(row.status, std::string("Broken"));

        const auto local = TaskCells::autonomousSnapshot<MainWindow::_a_task>({localTask(5), localTask(7)});
        QVERIFY(TaskCells::autonomousSnapshot<MainWindow::_a_task>({localTask(7), localTask(5)}) != local);
        QVERIFY(TaskCells::autonomousSnapshot<MainWindow::_a_task>({localTask(5)}) != local);
        QVERIFY(TaskCells::autonomousSnapshot<MainWindow::_a_task>({localTask(5), localTask(7)}) == local);
        const MainWindow::_a_task localRow =
            TaskCells::autonomousSnapshot<MainWindow::_a_task>({localTask(12, 6)}).front();
        QCOMPARE(localRow.id, 12ul);
        QCOMPARE(localRow.status, 6);
        QCOMPARE(localRow.progress, std::string("40%"));
    }

    // A task that moves from Execution to Done: the copy notices it, and the
    // rebuilt row turns from dark blue to dark green.
    void statusChangeRebuildsAndRecolours()
    {
        std::vector<global_task_short> tasks{task(1, "Done"), task(2, "Execution")};
        const auto stored = TaskCells::snapshot<MainWindow::_task>(tasks);
        model_client_tasks_in_queue model;
        fill(model, TaskCells::rows(tasks));
        verifyRowColour(model, 1, int(Qt::darkBlue));
        tasks[1].status_ = "Done";
        QVERIFY(TaskCells::snapshot<MainWindow::_task>(tasks) != stored);
        fill(model, TaskCells::rows(tasks));
        verifyRowColour(model, 1, int(Qt::darkGreen));
    }
};

QTEST_MAIN(TestTaskCells)
#include "tst_task_cells.moc"
