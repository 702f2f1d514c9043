// The Tasks tab's tables without a window, in client-server and in
// autonomous mode: the texts built from a task list, what the models show
// for them (empty rule and strategy ids, the words of the autonomous codes,
// the colour of each row), and the compact copies that decide whether the
// table is rebuilt.

#include "StoredCells.h"
#include "TaskCells.h"
#include "TasksPage.h"
#include "TestRecords.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_tasks_in_queue.h"

#include <QBrush>
#include <QtTest>

#include <functional>

namespace {

using TestRecords::localTask;
using TestRecords::task;

using TaskColumn = model_client_tasks_in_queue::Column;
using AutonomousColumn = model_client_autonomous_tasks_in_queue::Column;

// Fills the model the way the window does: one table of the stored texts.
void fill(TextTableModel& model, const QList<QStringList>& rows)
{
    // Takes the way over rows() and a list of string lists, which lets a test alter single texts
    // before the model gets them. The two fill tests instead hand the model what
    // TaskCells::table() and autonomousTable() build straight from the tasks.
    model.setTable(StoredCells::table(rows));
}

// Reads one column from top to bottom in the given role. The role matters for rule and strategy
// ids: Qt::EditRole gives the stored "0" where Qt::DisplayRole gives nothing. An invalid value
// becomes an empty string, so the result does not tell "no data" from "empty text".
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
    // Goes over the whole row, so that a model which colours just the status cell fails. A failed
    // check leaves this helper but not the test that called it; the message is the number of the
    // column that differed.
    for (int c = 0; c < model.columnCount(); ++c) {
        const QVariant foreground = model.index(row, c).data(Qt::ForegroundRole);
        // Negative numbers are free to mean "no colour" because Qt::GlobalColor starts at 0. The
        // model then has to return an invalid variant, which leaves the choice to the view's
        // palette; a brush in black would not pass.
        if (colour < 0) {
            QVERIFY2(!foreground.isValid(), qPrintable(QString::number(c)));
        } else {
            QVERIFY2(foreground.canConvert<QBrush>(), qPrintable(QString::number(c)));
            QCOMPARE(foreground.value<QBrush>().color(), QColor(Qt::GlobalColor(colour)));
        }
    }
}

// One edit of one field together with the verdict expected from the snapshot. The snapshot tests
// apply it to the second of two records, so the edit has to differ from what that record holds, or
// an entry marked as rebuilding would fail.
template <class Record> struct Change
{
    // Becomes the name of the data row, so that a failure names the field that was changed.
    const char* field;
    std::function<void(Record&)> apply;
    // True when the compact copy must notice the change; false when the copy leaves the field out,
    // so that the table stays as it is.
    bool rebuilds;
};

const std::vector<Change<global_task_short>>& taskChanges()
{
    // Built once and then shared: the data function stores an index into this list and the test
    // looks the edit up again by that index, so both must see the same order. The edits marked
    // true touch the id and the status, the two fields kept in the copy. The others move away from
    // what task() fills in, for example "incremental" to "full" or repository id 9 to 10, so that
    // a copy that kept one of them would be caught.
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
    // Applied to localTask(7, 0), so the status starts at code 0: going to 4 changes code and
    // words, going to 9 changes the code alone. Progress counts here, unlike in the server's list,
    // which has no such column: "40%" to "41%" has to rebuild the table.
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

// Pads with blanks on the left to the number of digits in the last task's value, not to the widest
// value of the column. 7 with a last value of 500 gives "  7"; 123 with a last value of 7 stays
// "123", since rightJustified() does not cut unless told to.
QString plainNumber(unsigned long value, unsigned long lastValue)
{
    return QString::number(value).rightJustified(QString::number(lastValue).size(), QLatin1Char(' '));
}

QString plainText(const std::string& s)
{
    return QString::fromStdString(s);
}

// The texts of a task list written out plainly, one number and one
// conversion at a time, as the table has always shown them.
QList<QStringList> plainRows(const std::vector<global_task_short>& tasks)
{
    QList<QStringList> rows;
    for (const global_task_short& t : tasks) {
        // Taken inside the loop on purpose: back() on an empty vector is undefined, and with no
        // tasks the loop body never runs.
        const global_task_short& last = tasks.back();
        // The order here is the order of the table's columns. The four ids are each padded to the
        // same field of the last task; the other texts go in as they are.
        rows << QStringList{plainNumber(t.id_, last.id_),
                            plainText(t.task_type_),
                            plainText(t.resource_type_),
                            plainText(t.resource_),
                            plainText(t.backup_type_),
                            plainNumber(t.rule_id_, last.rule_id_),
                            plainNumber(t.strategy_id_, last.strategy_id_),
                            plainNumber(t.repository_id_, last.repository_id_),
                            plainText(t.pool_),
                            plainText(t.status_),
                            plainText(t.created_)};
    }
    return rows;
}

// The autonomous counterpart of plainRows(). The codes for type, backup type and status are turned
// into words by the record's own functions, and the priority is written without padding.
QList<QStringList> plainAutonomousRows(const std::vector<autonomous_task_short>& tasks)
{
    QList<QStringList> rows;
    for (const autonomous_task_short& t : tasks) {
        const autonomous_task_short& last = tasks.back();
        // The archive id is a string in the record, so its width is the length of the last task's
        // string. An empty last archive id gives width 0 and leaves the others untouched, while an
        // empty one above "17" becomes two blanks.
        rows << QStringList{plainNumber(t.task_id_, last.task_id_),
                            plainText(t.task_type_str()),
                            plainText(t.module_),
                            plainText(t.resource_),
                            plainText(t.backup_type_str()),
                            plainText(t.status_str()),
                            plainText(t.archive_id_).rightJustified(plainText(last.archive_id_).size()),
                            plainText(t.created_),
                            plainText(t.status_changed_),
                            plainText(t.finished_),
                            plainText(t.progress_),
                            QString::number(t.priority_)};
    }
    return rows;
}

// Takes a pointer and a count because the two header arrays differ in length, 11 texts for the
// client's queue and 12 for the autonomous one, and so are of different types.
QStringList headerLabels(const char* const* texts, std::size_t count)
{
    QStringList labels;
    for (std::size_t i = 0; i < count; ++i)
        labels << QString::fromUtf8(texts[i]);
    return labels;
}

} // namespace

// Lets addColumn() and QFETCH carry whole task lists in a data table. The declarations have to
// stand outside any namespace and before the first use of the types in a test.
Q_DECLARE_METATYPE(std::vector<global_task_short>)
Q_DECLARE_METATYPE(std::vector<autonomous_task_short>)

class TestTaskCells : public QObject
{
    Q_OBJECT

private slots:
    void rowsHoldEveryColumnInOrder()
    {
        // The expected texts are literals, which pins the meaning of each position. The fill tests
        // compare with plainRows(), which reads the same record fields and could not show on its
        // own that a field holds what its column promises.
        const QList<QStringList> rows = TaskCells::rows({task(12, "At_Client")});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0], (QStringList{"12", "backup", "filesystem", "/home", "incremental", "3", "4", "9",
                                       "pool-daily", "At_Client", "2026-06-01 02:00:00"}));
        // Row, header texts and column enum must grow together. With a column added in just one of
        // the three, the header would stand over the wrong cells or an enum value would point at a
        // neighbour.
        QCOMPARE(rows[0].size(), int(TasksPage::TQ_strings.size()));
        QCOMPARE(rows[0].size(), int(model_client_tasks_in_queue::ColumnCount));

        autonomous_task_short local = localTask(8);
        // Gives the third date a value of its own. Created, status changed and finished now read
        // 02:00:00, 02:00:05 and 03:00:00, so two swapped date columns cannot pass.
        local.finished_ = "2026-06-01 03:00:00";
        local.priority_ = 10;
        const QList<QStringList> localRows = TaskCells::autonomousRows({local});
        QCOMPARE(localRows.size(), 1);
        QCOMPARE(localRows[0], (QStringList{"8", "Autonomous backup", "filesystem", "/srv", "incremental",
                                            "Execution", "17", "2026-06-01 02:00:00", "2026-06-01 02:00:05",
                                            "2026-06-01 03:00:00", "40%", "10"}));
        QCOMPARE(localRows[0].size(), int(TasksPage::AutoTQ_strings.size()));
        QCOMPARE(localRows[0].size(), int(model_client_autonomous_tasks_in_queue::ColumnCount));

        // The padding is measured on the last task, which an empty list does not have; the
        // functions must return no rows instead of reaching for it.
        QVERIFY(TaskCells::rows({}).isEmpty());
        QVERIFY(TaskCells::autonomousRows({}).isEmpty());
    }

    // The window's fill puts into the tab's model, below the header it
    // already has, the texts rows() gives, one item per cell made as a new
    // one would be; both give the texts written out plainly. Equal cells
    // share their data, yet a cell that is changed afterwards changes alone.
    void fillMatchesRows_data()
    {
        QTest::addColumn<std::vector<global_task_short>>("tasks");
        using Tasks = std::vector<global_task_short>;
        QTest::newRow("no tasks") << Tasks{};
        QTest::newRow("one task") << Tasks{task(12, "At_Client")};

        Tasks aligned;
        // Twelve tasks with ids 1, 12, 23 up to 122, so the last id is three digits wide and the
        // first becomes "  1". The last rule id is 33 and the last strategy id 11, which turns the
        // zeros set for some rows into " 0". The repository ids run from 0 to 220 and are padded
        // to three.
        for (unsigned long i = 0; i < 12; ++i) {
            global_task_short t = task(i * 11 + 1, i % 2 ? "Done" : "New");
            t.rule_id_ = i % 3 ? i * 3 : 0;
            t.strategy_id_ = i % 4 ? i : 0;
            t.repository_id_ = i * 20;
            aligned.push_back(t);
        }
        QTest::newRow("ids aligned to a wider last task") << aligned;
        // Reversed, the last task is the one with id 1 and zeros in the three other id fields. All
        // widths drop to one digit, so nothing is padded and 122 has to come through whole.
        std::reverse(aligned.begin(), aligned.end());
        QTest::newRow("ids wider than the last task's") << aligned;

        Tasks repeating;
        // Values recur with periods of 2, 3, 4 and 5 rows, so the columns do not repeat in step.
        // The type alternates between two words, which puts an equal text two rows up: sharing
        // that looks just at the row above would miss it.
        for (unsigned long i = 0; i < 30; ++i) {
            global_task_short t = task(i + 1, i % 3 ? "Execution" : "Done");
            t.task_type_ = i % 2 ? "backup" : "restore";
            t.resource_type_ = i % 3 ? "filesystem" : "postgresql";
            t.resource_ = i % 4 ? "/home" : "";
            t.backup_type_ = i % 2 ? "full" : "incremental";
            t.rule_id_ = i % 5;
            t.strategy_id_ = i % 2;
            t.repository_id_ = i % 3;
            t.pool_ = i % 3 ? "pool-daily" : "pool-monthly";
            t.created_ = i % 2 ? "2026-06-01 02:00:00" : "2026-06-02 02:00:00";
            repeating.push_back(t);
        }
        QTest::newRow("values repeating down every column") << repeating;

        // More different values than a column keeps shared.
        Tasks different;
        for (unsigned long i = 0; i < 1100; ++i) {
            global_task_short t = task(i + 1, ("status " + std::to_string(i)).c_str());
            t.rule_id_ = i;
            // Wraps after 1050 rows: row 1050 carries 100000 again, as row 0 does, far below the
            // first use. The check for unshared repeats expects zero for this list too.
            t.repository_id_ = 100000 + i % 1050;
            t.resource_ = "/srv/" + std::to_string(i);
            different.push_back(t);
        }
        QTest::newRow("more different values than are shared") << different;
    }
    void fillMatchesRows()
    {
        QFETCH(std::vector<global_task_short>, tasks);
        const QList<QStringList> rows = TaskCells::rows(tasks);
        // The plain texts come first because the later comparison of the model's content uses rows
        // as its measure. Together the two steps tie table() to the plain conversion as well.
        QCOMPARE(rows, plainRows(tasks));
        const QStringList header = headerLabels(TasksPage::TQ_strings.data(), TasksPage::TQ_strings.size());
        model_client_tasks_in_queue model;
        // The labels are set before the table, the order in which the window does it. Setting the
        // table must keep them, which the loop over headerData() checks even for the list without
        // tasks.
        model.setHorizontalHeaderLabels(header);
        model.setTable(TaskCells::table(tasks));
        QCOMPARE(model.rowCount(), int(tasks.size()));
        QCOMPARE(model.columnCount(), int(TaskColumn::ColumnCount));
        // Compares what is stored, not what is displayed. A rule id of 0 with a one-digit last id
        // is "0" in both lists here, although the view shows nothing for it.
        QCOMPARE(StoredCells::texts(model), rows);
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), header[c]);
        // A value that repeats down a column is one text, however many
        // cells show it: every column but the id and the date.
        for (int column = 1; column < TaskColumn::ColumnCount - 1; ++column)
            QCOMPARE(StoredCells::unsharedRepeats(model, column), 0);
    }

    void autonomousFillMatchesRows_data()
    {
        QTest::addColumn<std::vector<autonomous_task_short>>("tasks");
        using Tasks = std::vector<autonomous_task_short>;
        QTest::newRow("no tasks") << Tasks{};
        QTest::newRow("one task") << Tasks{localTask(8)};

        Tasks aligned;
        // The statuses run through codes 0 to 9, so known and unknown codes both occur. Archive
        // ids are empty in rows 0, 4 and 8 and reach "330" in the last row: an empty one becomes
        // three blanks and "30" becomes " 30".
        for (unsigned long i = 0; i < 12; ++i) {
            autonomous_task_short t = localTask(i * 11 + 1, static_cast<int>(i % 10));
            t.archive_id_ = i % 4 ? std::to_string(i * 30) : "";
            t.priority_ = static_cast<unsigned int>(i * 2);
            aligned.push_back(t);
        }
        QTest::newRow("ids aligned to a wider last task") << aligned;
        // Now the last task has an empty archive id, so the width is 0 and no archive id gets
        // padding. The task id has one digit in the last row, and 122 must not be cut.
        std::reverse(aligned.begin(), aligned.end());
        QTest::newRow("ids wider than the last task's") << aligned;

        Tasks repeating;
        for (unsigned long i = 0; i < 30; ++i) {
            autonomous_task_short t = localTask(i + 1, static_cast<int>(i % 9));
            // Gives the codes -1 to 4. Both -1 and 0 read "Wrong", so this column holds equal
            // words made from different codes, as the backup type does with 0 and 4, which both
            // read "-".
            t.task_type_ = static_cast<int>(i % 6) - 1;
            t.backup_type_ = static_cast<int>(i % 5);
            t.module_ = i % 2 ? "filesystem" : "postgresql";
            t.resource_ = i % 3 ? "/srv" : "";
            t.archive_id_ = std::to_string(i % 4);
            t.finished_ = i % 3 ? "" : "2026-06-01 03:00:00";
            t.progress_ = i % 2 ? "40%" : "100%";
            t.priority_ = static_cast<unsigned int>(i % 3);
            repeating.push_back(t);
        }
        QTest::newRow("values repeating down every column") << repeating;

        Tasks different;
        // Archive id, finish time and priority differ in all 1100 rows, while the module starts
        // over after 1050, so "module 0" stands in rows 0 and 1050. The last archive id, 1099,
        // makes the first one "   0"; the priorities stay unpadded.
        for (unsigned long i = 0; i < 1100; ++i) {
            autonomous_task_short t = localTask(i + 1);
            t.archive_id_ = std::to_string(i);
            t.finished_ = "2026-06-01 03:00:00." + std::to_string(i);
            t.priority_ = static_cast<unsigned int>(i);
            t.module_ = "module " + std::to_string(i % 1050);
            different.push_back(t);
        }
        QTest::newRow("more different values than are shared") << different;
    }
    void autonomousFillMatchesRows()
    {
        QFETCH(std::vector<autonomous_task_short>, tasks);
        const QList<QStringList> rows = TaskCells::autonomousRows(tasks);
        QCOMPARE(rows, plainAutonomousRows(tasks));
        const QStringList header =
            headerLabels(TasksPage::AutoTQ_strings.data(), TasksPage::AutoTQ_strings.size());
        model_client_autonomous_tasks_in_queue model;
        model.setHorizontalHeaderLabels(header);
        model.setTable(TaskCells::autonomousTable(tasks));
        QCOMPARE(model.rowCount(), int(tasks.size()));
        QCOMPARE(model.columnCount(), int(AutonomousColumn::ColumnCount));
        QCOMPARE(StoredCells::texts(model), rows);
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), header[c]);
        // A value that repeats down a column is one text, however many
        // cells show it. (Codes in words share by code: two unknown codes
        // read alike but are two values.)
        for (int column : {AutonomousColumn::ModuleColumn, AutonomousColumn::ResourceColumn,
                           AutonomousColumn::ArchiveIdColumn, AutonomousColumn::FinishedColumn,
                           AutonomousColumn::ProgressColumn, AutonomousColumn::PriorityColumn})
            QVERIFY2(StoredCells::unsharedRepeats(model, column) == 0, qPrintable(QString::number(column)));
    }

    // The colour of a whole row of the client's queue, by its exact status.
    void taskColours_data()
    {
        QTest::addColumn<QString>("status");
        // Holds a Qt::GlobalColor as a number, or -1 for the view's default colour. The casts in
        // the rows are needed because QTest wants the streamed type to be the one the column was
        // declared with.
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
        // The two queues have different sets of words: "Checked" has a colour in the autonomous
        // table but none here.
        QTest::newRow("an autonomous status keeps the default") << "Checked" << -1;
        QTest::newRow("status with a blank after keeps the default") << "Done " << -1;
        QTest::newRow("empty status keeps the default") << "" << -1;
    }
    void taskColours()
    {
        QFETCH(QString, status);
        QFETCH(int, colour);
        model_client_tasks_in_queue model;
        // The status under test goes into the second row, below a "Done" row. A model that took
        // one colour for the whole table, or looked at the wrong row, would get one of the two
        // wrong.
        fill(model, TaskCells::rows({task(1, "Done"), task(2, status.toUtf8().constData())}));
        // Makes sure that the text arrived unchanged, with the blank in "Done " still there.
        // Otherwise a trimmed status could pass or fail the colour check for the wrong reason.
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
            << int(TaskColumn::RuleIdColumn) << L{0, 15} << S{" 0", "15"} << S{"0", "15"};
        QTest::newRow("rule id 123 above a last rule id 7 is not cut")
            << int(TaskColumn::RuleIdColumn) << L{123, 7} << S{"123", "7"} << S{"123", "7"};
        QTest::newRow("strategy id 0 under a last strategy id 0 shows nothing")
            << int(TaskColumn::StrategyIdColumn) << L{0, 0} << S{"0", "0"} << S{"", ""};
        QTest::newRow("strategy id 0 under a last strategy id 12 shows aligned")
            << int(TaskColumn::StrategyIdColumn) << L{0, 12} << S{" 0", "12"} << S{"0", "12"};
        QTest::newRow("repository id 0 shows")
            << int(TaskColumn::RepositoryIdColumn) << L{0, 0} << S{"0", "0"} << S{"0", "0"};
        QTest::newRow("repository ids aligned") << int(TaskColumn::RepositoryIdColumn) << L{7, 0, 500}
                                                << S{"  7", "  0", "500"} << S{"7", "0", "500"};
        QTest::newRow("id 0 shows") << int(TaskColumn::IdColumn) << L{0, 0} << S{"0", "0"} << S{"0", "0"};
        QTest::newRow("ids aligned to a wide last id")
            << int(TaskColumn::IdColumn) << L{9, 7001, 10000} << S{"    9", " 7001", "10000"}
            << S{"9", "7001", "10000"};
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
        // Numbers line up on the right, not by blanks.
        QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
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
        QCOMPARE(shown(model, TaskColumn::IdColumn, Qt::EditRole), (QStringList{"   5", "1234"}));
        QCOMPARE(shown(model, TaskColumn::IdColumn), (QStringList{"5", "1234"}));
        QCOMPARE(shown(model, TaskColumn::RuleIdColumn), (QStringList{"", ""}));
        QCOMPARE(shown(model, TaskColumn::StrategyIdColumn, Qt::EditRole), (QStringList{" 0", "42"}));
        QCOMPARE(shown(model, TaskColumn::StrategyIdColumn), (QStringList{"0", "42"}));
        QCOMPARE(shown(model, TaskColumn::RepositoryIdColumn), (QStringList{"0", "7"}));
    }

    // The words of the autonomous codes as the table shows them, and the
    // colour of the row.
    void autonomousCodes_data()
    {
        // One number is put into type, status and backup type at once, although it means something
        // different in each. Code 4, for example, is a granular restore, the status "Done" and no
        // known backup type, shown as "-".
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
        // A negative code has to take the same way out as one that is too large, and not be used
        // as an index.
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
        // QTEST fetches the expected value by the column's name and compares, so these three texts
        // need no QFETCH of their own.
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
        // These words have a colour of their own, red, unlike a text the table does not know,
        // which keeps the default.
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
        // Replaced after the conversion because no code yields words such as "Assigned". The task
        // itself still says "Execution", so a colour taken from anything but the cell's text would
        // be dark blue here.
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
        // The texts as stored, aligned for the list's own text order; the
        // view shows them without the blanks.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shownTexts");
        using S = QStringList;
        QTest::newRow("archive id 9 under a last 17")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"9", "17"} << S{" 9", "17"} << S{"9", "17"};
        QTest::newRow("archive id 17 above a last 9 is not cut")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"17", "9"} << S{"17", "9"} << S{"17", "9"};
        QTest::newRow("archive ids under an empty last")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"5", ""} << S{"5", ""} << S{"5", ""};
        QTest::newRow("empty archive id under a last 17")
            << int(AutonomousColumn::ArchiveIdColumn) << S{"", "17"} << S{"  ", "17"} << S{"", "17"};
        QTest::newRow("ids aligned to the last") << int(AutonomousColumn::IdColumn) << S{"5", "42", "100"}
                                                 << S{"  5", " 42", "100"} << S{"5", "42", "100"};
        QTest::newRow("id 100 above a last 5 is not cut")
            << int(AutonomousColumn::IdColumn) << S{"100", "5"} << S{"100", "5"} << S{"100", "5"};
        QTest::newRow("priority is not aligned")
            << int(AutonomousColumn::PriorityColumn) << S{"1", "10"} << S{"1", "10"} << S{"1", "10"};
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
        QTEST(shown(model, column, Qt::EditRole), "stored");
        QTEST(shown(model, column), "shownTexts");
        QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // Which changes of a task make the refresh rebuild the table.
    void taskSnapshot_data()
    {
        // An index into taskChanges(), since the edit itself is a function and would need a
        // metatype to travel in the data table.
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
        // Changes the second task, so a comparison that stops after the first equal pair is found
        // out.
        taskChanges()[static_cast<std::size_t>(change)].apply(after[1]);
        const auto stored = TaskCells::snapshot<TasksPage::_task>(before);
        // The same question is asked in two ways: build a new copy and compare the copies, or hold
        // the task list directly against the stored copy. Both have to agree, or the table would
        // be rebuilt for nothing or stay out of date.
        QCOMPARE(TaskCells::snapshot<TasksPage::_task>(after) == stored, !rebuilds);
        QCOMPARE(TaskCells::sameSnapshot(after, stored), !rebuilds);
        // The unchanged list must match as well; without this a sameSnapshot() that always says
        // "different" would pass all the rows that expect a rebuild.
        QVERIFY(TaskCells::sameSnapshot(before, stored));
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
        // The second task has status code 0 because one of the edits sets 9: both read "Wrong
        // status", which shows whether codes or words are compared.
        const std::vector<autonomous_task_short> before{localTask(5, 4), localTask(7, 0)};
        std::vector<autonomous_task_short> after = before;
        autonomousChanges()[static_cast<std::size_t>(change)].apply(after[1]);
        const auto stored = TaskCells::autonomousSnapshot<TasksPage::_a_task>(before);
        QCOMPARE(TaskCells::autonomousSnapshot<TasksPage::_a_task>(after) == stored, !rebuilds);
        QCOMPARE(TaskCells::sameAutonomousSnapshot(after, stored), !rebuilds);
        QVERIFY(TaskCells::sameAutonomousSnapshot(before, stored));
    }

    void snapshotsNoticeOrderAndLength()
    {
        const auto tasks = TaskCells::snapshot<TasksPage::_task>({task(5), task(7)});
        QVERIFY(TaskCells::snapshot<TasksPage::_task>({task(7), task(5)}) != tasks);
        // A list that is the beginning of the stored one. Comparing just the pairs both lists have
        // would find no difference here, and a task that left the queue would stay in the table;
        // the empty list is the extreme case of this.
        QVERIFY(TaskCells::snapshot<TasksPage::_task>({task(5)}) != tasks);
        QVERIFY(TaskCells::snapshot<TasksPage::_task>({}) != tasks);
        // Equal although made by a separate call: the copies are compared by value.
        QVERIFY(TaskCells::snapshot<TasksPage::_task>({task(5), task(7)}) == tasks);
        QVERIFY(TaskCells::sameSnapshot({task(5), task(7)}, tasks));
        QVERIFY(!TaskCells::sameSnapshot({task(7), task(5)}, tasks));
        QVERIFY(!TaskCells::sameSnapshot({task(5)}, tasks));
        QVERIFY(!TaskCells::sameSnapshot({}, tasks));
        // Held by value, since the vector that front() refers into is a temporary and is gone
        // after this statement.
        const TasksPage::_task row = TaskCells::snapshot<TasksPage::_task>({task(12, "Broken")}).front();
        QCOMPARE(row.id, 12ul);
        QCOMPARE(row.status, std::string("Broken"));

        const auto local = TaskCells::autonomousSnapshot<TasksPage::_a_task>({localTask(5), localTask(7)});
        QVERIFY(TaskCells::autonomousSnapshot<TasksPage::_a_task>({localTask(7), localTask(5)}) != local);
        QVERIFY(TaskCells::autonomousSnapshot<TasksPage::_a_task>({localTask(5)}) != local);
        QVERIFY(TaskCells::autonomousSnapshot<TasksPage::_a_task>({localTask(5), localTask(7)}) == local);
        QVERIFY(TaskCells::sameAutonomousSnapshot({localTask(5), localTask(7)}, local));
        QVERIFY(!TaskCells::sameAutonomousSnapshot({localTask(7), localTask(5)}, local));
        QVERIFY(!TaskCells::sameAutonomousSnapshot({localTask(5)}, local));
        const TasksPage::_a_task localRow =
            TaskCells::autonomousSnapshot<TasksPage::_a_task>({localTask(12, 6)}).front();
        QCOMPARE(localRow.id, 12ul);
        // The copy keeps the number 6 and not the word "Suspended", which is why two unknown codes
        // count as different.
        QCOMPARE(localRow.status, 6);
        QCOMPARE(localRow.progress, std::string("40%"));
    }

    // A task that moves from Execution to Done: the copy notices it, and the
    // rebuilt row turns from dark blue to dark green.
    void statusChangeRebuildsAndRecolours()
    {
        std::vector<global_task_short> tasks{task(1, "Done"), task(2, "Execution")};
        // Taken before the status is changed, so that it plays the part of the copy left from the
        // previous refresh.
        const auto stored = TaskCells::snapshot<TasksPage::_task>(tasks);
        model_client_tasks_in_queue model;
        fill(model, TaskCells::rows(tasks));
        verifyRowColour(model, 1, int(Qt::darkBlue));
        tasks[1].status_ = "Done";
        QVERIFY(TaskCells::snapshot<TasksPage::_task>(tasks) != stored);
        // Fills the same model a second time: the new table takes the place of the old one, and no
        // colour may be left over from the earlier fill.
        fill(model, TaskCells::rows(tasks));
        verifyRowColour(model, 1, int(Qt::darkGreen));
    }
};

// The .moc file has to follow because the class with Q_OBJECT is defined in this source file and
// not in a header; without it the class's meta-object would be missing when linking.
QTEST_MAIN(TestTaskCells)
#include "tst_task_cells.moc"
