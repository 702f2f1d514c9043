// How the window's tables and the file list sort when the user clicks a
// heading: numbers by their values, sizes by their bytes, texts in the
// interface language's collation; equal cells keep their order and the
// selected row stays selected. Sizes read in binary units in the interface
// language, with the exact bytes in the tooltip.
#include "ArchiveCells.h"
#include "Dialog_List_Files.h"
#include "FileListing.h"
#include "RuleCells.h"
#include "TaskCells.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_archives.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_rules_in_gs.h"
#include "model_client_tasks_in_queue.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>

namespace {

using TestRecords::archive;
using TestRecords::localArchive;
using TestRecords::localTask;
using TestRecords::rule;
using TestRecords::task;

// A table of the window filled with one row per value, the value in
// `column`, each row named by its tag in `tagColumn`.
struct Table
{
    std::function<std::unique_ptr<TextTableModel>(const QList<qulonglong>& values, const QStringList& tags)>
        fill;
    int column;
    int tagColumn;
};

} // namespace

Q_DECLARE_METATYPE(Table)

namespace {

using ArchiveColumn = model_client_archives_in_repository::Column;
using AutonomousArchiveColumn = model_client_autonomous_archives::Column;
using RuleColumn = model_client_rules_in_gs::Column;
using TaskColumn = model_client_tasks_in_queue::Column;
using AutonomousTaskColumn = model_client_autonomous_tasks_in_queue::Column;

Table repositoryArchives(int column, std::function<void(hv_archive_short&, qulonglong)> set)
{
    return {[set](const QList<qulonglong>& values, const QStringList& tags) {
                std::vector<hv_archive_short> list;
                for (int i = 0; i < values.size(); ++i) {
                    hv_archive_short a = archive(hv_archive_short::id_type(i + 1));
                    a.resource_ = tags[i].toStdString();
                    set(a, values[i]);
                    list.push_back(a);
                }
                auto model = std::make_unique<model_client_archives_in_repository>();
                model->setTable(
                    ArchiveCells::repositoryTable(list, QStringLiteral("yes"), QStringLiteral("no")));
                return std::unique_ptr<TextTableModel>(std::move(model));
            },
            column, ArchiveColumn::ResourceColumn};
}

Table autonomousArchives(int column, std::function<void(autonomous_archive_short&, qulonglong)> set)
{
    return {[set](const QList<qulonglong>& values, const QStringList& tags) {
                std::vector<autonomous_archive_short> list;
                for (int i = 0; i < values.size(); ++i) {
                    autonomous_archive_short a = localArchive(std::to_string(i + 1));
                    a.resource_ = tags[i].toStdString();
                    set(a, values[i]);
                    list.push_back(a);
                }
                auto model = std::make_unique<model_client_autonomous_archives>();
                model->setTable(ArchiveCells::autonomousTable(list));
                return std::unique_ptr<TextTableModel>(std::move(model));
            },
            column, AutonomousArchiveColumn::ResourceColumn};
}

Table rules(int column, std::function<void(global_rule_short&, qulonglong)> set)
{
    return {[set](const QList<qulonglong>& values, const QStringList& tags) {
                std::vector<global_rule_short> list;
                for (int i = 0; i < values.size(); ++i) {
                    global_rule_short r = rule(unsigned(i + 1));
                    r.name_ = tags[i].toStdString();
                    set(r, values[i]);
                    list.push_back(r);
                }
                auto model = std::make_unique<model_client_rules_in_gs>();
                model->setTable(RuleCells::table(list));
                return std::unique_ptr<TextTableModel>(std::move(model));
            },
            column, RuleColumn::NameColumn};
}

Table tasks(int column, std::function<void(global_task_short&, qulonglong)> set)
{
    return {[set](const QList<qulonglong>& values, const QStringList& tags) {
                std::vector<global_task_short> list;
                for (int i = 0; i < values.size(); ++i) {
                    global_task_short t = task(unsigned(i + 1));
                    t.resource_ = tags[i].toStdString();
                    set(t, values[i]);
                    list.push_back(t);
                }
                auto model = std::make_unique<model_client_tasks_in_queue>();
                model->setTable(TaskCells::table(list));
                return std::unique_ptr<TextTableModel>(std::move(model));
            },
            column, TaskColumn::ResourceColumn};
}

Table autonomousTasks(int column, std::function<void(autonomous_task_short&, qulonglong)> set)
{
    return {[set](const QList<qulonglong>& values, const QStringList& tags) {
                std::vector<autonomous_task_short> list;
                for (int i = 0; i < values.size(); ++i) {
                    autonomous_task_short t = localTask(unsigned(i + 1));
                    t.resource_ = tags[i].toStdString();
                    set(t, values[i]);
                    list.push_back(t);
                }
                auto model = std::make_unique<model_client_autonomous_tasks_in_queue>();
                model->setTable(TaskCells::autonomousTable(list));
                return std::unique_ptr<TextTableModel>(std::move(model));
            },
            column, AutonomousTaskColumn::ResourceColumn};
}

std::string text(qulonglong value)
{
    return std::to_string(value);
}

QStringList shown(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data(role).toString();
    return texts;
}

// The values of every numeric column, mixed widths, 7 twice (rows b and d);
// the rows in the order each direction shows them.
const QList<qulonglong> values{10, 7, 120, 7, 9};
const QStringList tags{"a", "b", "c", "d", "e"};
const QStringList ascending{"b", "d", "e", "a", "c"};
const QStringList descending{"c", "a", "e", "b", "d"};

// Sizes as the service sends them, text order 104857600 < 21474836480 <
// 524288; 512 MiB twice (rows b and d).
const QList<qulonglong> sizes{104857600, 536870912, 21474836480ULL, 536870912, 524288};
const QStringList ascendingSizes{"e", "a", "b", "d", "c"};
const QStringList descendingSizes{"c", "b", "d", "a", "e"};

// Runs with `locale` as the interface language's, then brings back the one
// before.
class LocaleScope
{
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

// The manager's translation of `language` ("ru_RU") loaded while it lives;
// none for English, whose texts are the sources.
class TranslationScope
{
public:
    explicit TranslationScope(const QString& language)
    {
        if (language == QLatin1String("en_US"))
            return;
        const QString qm =
            TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_") + language + QStringLiteral(".qm");
        loaded_ = translator_.load(qm) && QCoreApplication::installTranslator(&translator_);
        if (!loaded_)
            qWarning("%s did not load", qPrintable(qm));
    }
    ~TranslationScope()
    {
        if (loaded_)
            QCoreApplication::removeTranslator(&translator_);
    }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

} // namespace

class TestColumnSorting : public QObject
{
    Q_OBJECT

private:
    static void numericColumns()
    {
        QTest::addColumn<Table>("table");
        QTest::addColumn<QList<qulonglong>>("values");
        QTest::addColumn<QStringList>("ascending");
        QTest::addColumn<QStringList>("descending");
        const auto row = [](const char* name, const Table& table, bool size = false) {
            QTest::newRow(name) << table << (size ? sizes : values) << (size ? ascendingSizes : ascending)
                                << (size ? descendingSizes : descending);
        };
        using A = hv_archive_short;
        row("archives: Id",
            repositoryArchives(ArchiveColumn::IdColumn, [](A& a, qulonglong v) { a.id_ = v; }));
        row("archives: Task ID",
            repositoryArchives(ArchiveColumn::TaskIdColumn, [](A& a, qulonglong v) { a.task_id_ = v; }));
        row("archives: Reference ID", repositoryArchives(ArchiveColumn::ReferenceColumn,
                                                         [](A& a, qulonglong v) { a.reference_id_ = v; }));
        row("archives: Archive size",
            repositoryArchives(ArchiveColumn::ArchiveSizeColumn,
                               [](A& a, qulonglong v) { a.archive_size_ = v; }),
            true);
        row("archives: Snapshot size",
            repositoryArchives(ArchiveColumn::SnapshotSizeColumn,
                               [](A& a, qulonglong v) { a.snapshot_size_ = v; }),
            true);
        row("archives: Creation duration in seconds",
            repositoryArchives(ArchiveColumn::CreationDurationColumn,
                               [](A& a, qulonglong v) { a.creation_duration_ = text(v); }));
        row("archives: Transmission duration in seconds",
            repositoryArchives(ArchiveColumn::TransmissionDurationColumn,
                               [](A& a, qulonglong v) { a.transmission_duration_ = text(v); }));
        row("archives: Crypt duration in seconds",
            repositoryArchives(ArchiveColumn::CryptDurationColumn,
                               [](A& a, qulonglong v) { a.crypt_duration_ = text(v); }));
        using L = autonomous_archive_short;
        row("autonomous archives: Id", autonomousArchives(AutonomousArchiveColumn::IdColumn,
                                                          [](L& a, qulonglong v) { a.id_ = text(v); }));
        row("autonomous archives: Reference ID",
            autonomousArchives(AutonomousArchiveColumn::ReferenceColumn,
                               [](L& a, qulonglong v) { a.reference_ = text(v); }));
        row("autonomous archives: Archive size",
            autonomousArchives(AutonomousArchiveColumn::ArchiveSizeColumn,
                               [](L& a, qulonglong v) { a.archive_size_ = v; }),
            true);
        row("autonomous archives: Snapshot size",
            autonomousArchives(AutonomousArchiveColumn::SnapshotSizeColumn,
                               [](L& a, qulonglong v) { a.snapshot_size_ = v; }),
            true);
        using R = global_rule_short;
        row("rules: Id", rules(RuleColumn::IdColumn, [](R& r, qulonglong v) { r.id_ = unsigned(v); }));
        row("rules: Storage capacity", rules(RuleColumn::StorageCapacityColumn,
                                             [](R& r, qulonglong v) { r.storage_capacity_ = unsigned(v); }));
        row("rules: Min", rules(RuleColumn::MinuteColumn, [](R& r, qulonglong v) { r.min_ = unsigned(v); }));
        row("rules: Hour", rules(RuleColumn::HourColumn, [](R& r, qulonglong v) { r.hour_ = unsigned(v); }));
        row("rules: Day of month",
            rules(RuleColumn::DayOfMonthColumn, [](R& r, qulonglong v) { r.dom_ = unsigned(v); }));
        row("rules: Month", rules(RuleColumn::MonthColumn, [](R& r, qulonglong v) { r.mon_ = unsigned(v); }));
        row("rules: Day of week",
            rules(RuleColumn::DayOfWeekColumn, [](R& r, qulonglong v) { r.dow_ = unsigned(v); }));
        using T = global_task_short;
        row("tasks: Id", tasks(TaskColumn::IdColumn, [](T& t, qulonglong v) { t.id_ = v; }));
        row("tasks: Rule ID", tasks(TaskColumn::RuleIdColumn, [](T& t, qulonglong v) { t.rule_id_ = v; }));
        row("tasks: Strategy ID",
            tasks(TaskColumn::StrategyIdColumn, [](T& t, qulonglong v) { t.strategy_id_ = v; }));
        row("tasks: Repository ID",
            tasks(TaskColumn::RepositoryIdColumn, [](T& t, qulonglong v) { t.repository_id_ = v; }));
        using U = autonomous_task_short;
        row("autonomous tasks: Id",
            autonomousTasks(AutonomousTaskColumn::IdColumn, [](U& t, qulonglong v) { t.task_id_ = v; }));
        row("autonomous tasks: Archive ID",
            autonomousTasks(AutonomousTaskColumn::ArchiveIdColumn,
                            [](U& t, qulonglong v) { t.archive_id_ = text(v); }));
        row("autonomous tasks: Priority",
            autonomousTasks(AutonomousTaskColumn::PriorityColumn,
                            [](U& t, qulonglong v) { t.priority_ = unsigned(v); }));
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each direction orders the rows by the column's numbers, rows of equal
    // numbers in the order the service listed them; the numbers show
    // without the blanks that aligned their texts, on the right.
    void numbersSortByValue_data() { numericColumns(); }
    void numbersSortByValue()
    {
        QFETCH(Table, table);
        QFETCH(QList<qulonglong>, values);
        const std::unique_ptr<TextTableModel> model = table.fill(values, tags);
        for (const QString& cell : shown(*model, table.column))
            QVERIFY2(!cell.startsWith(QLatin1Char(' ')), qPrintable(cell));
        QCOMPARE(model->index(0, table.column).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        model->sort(table.column, Qt::AscendingOrder);
        QTEST(shown(*model, table.tagColumn), "ascending");
        model->sort(table.column, Qt::DescendingOrder);
        QTEST(shown(*model, table.tagColumn), "descending");
        // No column: the service's order again.
        model->sort(-1);
        QCOMPARE(shown(*model, table.tagColumn), tags);
    }

    // The row the user selected stays selected, and current, wherever a
    // sort puts it.
    void selectionFollowsItsRow_data() { numericColumns(); }
    void selectionFollowsItsRow()
    {
        QFETCH(Table, table);
        QFETCH(QList<qulonglong>, values);
        QFETCH(QStringList, ascending);
        QFETCH(QStringList, descending);
        const std::unique_ptr<TextTableModel> model = table.fill(values, tags);
        QItemSelectionModel selection(model.get());
        // Row "d": the second of two equal values.
        selection.setCurrentIndex(model->index(3, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const auto selectedTag = [&] {
            const QModelIndexList rows = selection.selectedRows(table.tagColumn);
            return rows.size() == 1 ? rows.front().data().toString() : QString();
        };
        model->sort(table.column, Qt::AscendingOrder);
        QCOMPARE(selectedTag(), QStringLiteral("d"));
        QCOMPARE(selection.currentIndex().row(), int(ascending.indexOf(QStringLiteral("d"))));
        model->sort(table.column, Qt::DescendingOrder);
        QCOMPARE(selectedTag(), QStringLiteral("d"));
        QCOMPARE(selection.currentIndex().row(), int(descending.indexOf(QStringLiteral("d"))));
    }

    // A text column sorts in the collation of the interface language, case
    // aside: "archive-pool" and "Archive-pool" sit together, in the order
    // listed, and in Russian "ё" sorts as "е", not after "я".
    void textsSortByCollation_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("pools");
        QTest::addColumn<QStringList>("ascending");
        QTest::newRow("English, case aside")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QStringList{"archive-pool", "Backup", "Archive-pool", "backup", "zeta"}
            << QStringList{"archive-pool", "Archive-pool", "Backup", "backup", "zeta"};
        QTest::newRow("English, digits as numbers")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QStringList{"pool-10", "pool-9", "pool-100"} << QStringList{"pool-9", "pool-10", "pool-100"};
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia)
                                 << QStringList{QString::fromUtf8("яблоко"), QString::fromUtf8("ёж"),
                                                QString::fromUtf8("Ель")}
                                 << QStringList{QString::fromUtf8("ёж"), QString::fromUtf8("Ель"),
                                                QString::fromUtf8("яблоко")};
    }
    void textsSortByCollation()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, pools);
        QFETCH(QStringList, ascending);
        const LocaleScope scope(locale);
        std::vector<hv_archive_short> list;
        for (int i = 0; i < pools.size(); ++i) {
            hv_archive_short a = archive(hv_archive_short::id_type(i + 1));
            a.pool_ = pools[i].toStdString();
            list.push_back(a);
        }
        model_client_archives_in_repository model;
        model.setTable(ArchiveCells::repositoryTable(list, QStringLiteral("yes"), QStringLiteral("no")));
        const int pool = 8;
        model.sort(pool, Qt::AscendingOrder);
        QCOMPARE(shown(model, pool), ascending);
        model.sort(pool, Qt::DescendingOrder);
        QStringList reversed = ascending;
        std::reverse(reversed.begin(), reversed.end());
        // Equal in collation, they keep the order listed either way.
        if (pools.contains(QStringLiteral("Archive-pool")))
            reversed = QStringList{"zeta", "Backup", "backup", "archive-pool", "Archive-pool"};
        QCOMPARE(shown(model, pool), reversed);
    }

    // A size reads in binary units in the interface language, its bytes in
    // the tooltip; a table rebuilt keeps the user's sort.
    void sizesInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qulonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QTest::newRow("5 GiB, English") << english << 5368709120ULL << "5.00 GiB"
                                        << "Size in bytes: 5,368,709,120";
        QTest::newRow("5 GiB, Russian") << russian << 5368709120ULL << QString::fromUtf8("5,00 ГиБ")
                                        << QString::fromUtf8("Размер в байтах: 5\u00a0368\u00a0709\u00a0120");
        QTest::newRow("1.5 MiB, English") << english << 1572864ULL << "1.50 MiB"
                                          << "Size in bytes: 1,572,864";
        QTest::newRow("under a KiB, English") << english << 1000ULL << "1,000 bytes"
                                              << "Size in bytes: 1,000";
        QTest::newRow("nothing, English") << english << 0ULL << "0 bytes"
                                          << "Size in bytes: 0";
        QTest::newRow("1 TiB, Russian")
            << russian << 1099511627776ULL << QString::fromUtf8("1,00 ТиБ")
            << QString::fromUtf8("Размер в байтах: 1\u00a0099\u00a0511\u00a0627\u00a0776");
    }
    void sizesInTheInterfaceLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(qulonglong, bytes);
        const LocaleScope scope(locale);
        const TranslationScope translation(locale.name());
        hv_archive_short a = archive(1);
        a.archive_size_ = bytes;
        autonomous_archive_short local = localArchive("1");
        local.snapshot_size_ = bytes;
        model_client_archives_in_repository repository;
        repository.setTable(ArchiveCells::repositoryTable({a}, QStringLiteral("yes"), QStringLiteral("no")));
        model_client_autonomous_archives autonomous;
        autonomous.setTable(ArchiveCells::autonomousTable({local}));
        const QModelIndex cells[] = {repository.index(0, ArchiveColumn::ArchiveSizeColumn),
                                     autonomous.index(0, AutonomousArchiveColumn::SnapshotSizeColumn)};
        for (const QModelIndex& cell : cells) {
            QTEST(cell.data().toString(), "text");
            QTEST(cell.data(Qt::ToolTipRole).toString(), "tooltip");
            QCOMPARE(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        }
    }

    // A table rebuilt from a new list shows it in the order the user sorted
    // the table by.
    void aRebuiltTableKeepsTheSort()
    {
        const Table table =
            tasks(TaskColumn::IdColumn, [](global_task_short& t, qulonglong v) { t.id_ = v; });
        const std::unique_ptr<TextTableModel> model = table.fill(values, tags);
        model->sort(table.column, Qt::DescendingOrder);
        std::vector<global_task_short> list{task(3), task(1000), task(20)};
        model->setTable(TaskCells::table(list));
        QCOMPARE(shown(*model, TaskColumn::IdColumn), (QStringList{"1000", "20", "3"}));
    }

    // The file list's sizes sort by their bytes, show in binary units with
    // the bytes in the tooltip; a size cell a shifted line fills with
    // another field shows that text. No heading claims a sort at first.
    void fileListSizes_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("ascending") << int(Qt::AscendingOrder)
                                   << QStringList{"zero", "small", "b-twin", "d-twin", "big", "shifted"};
        QTest::newRow("descending") << int(Qt::DescendingOrder)
                                    << QStringList{"shifted", "big", "b-twin", "d-twin", "small", "zero"};
    }
    void fileListSizes()
    {
        QFETCH(int, order);
        FileListing listing;
        listing.append("-rw-r--r-- root/root 150461 2026-11-30 22:10 small");
        listing.append("-rw-r--r-- root/root 21474836480 2026-11-30 22:10 b-twin");
        listing.append("-rw-r--r-- root/root  2026-11-30 22:10 shifted");
        listing.append("-rw-r--r-- root/root 21474836480 2026-11-30 22:10 d-twin");
        listing.append("-rw-r--r-- root/root 0 2026-11-30 22:10 zero");
        listing.append("-rw-r--r-- root/root 1048576000000 2026-11-30 22:10 big");
        Dialog_List_Files dialog(nullptr, std::move(listing));
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(view);
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
        QAbstractItemModel* model = view->model();
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("146.93 KiB"));
        QCOMPARE(model->index(0, 2).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Size in bytes: 150,461"));
        QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model->index(1, 2).data().toString(), QStringLiteral("20.00 GiB"));
        QCOMPARE(model->index(2, 2).data().toString(), QString());
        QVERIFY(!model->index(2, 2).data(Qt::ToolTipRole).isValid());
        view->selectRow(3);
        view->sortByColumn(2, Qt::SortOrder(order));
        const QStringList names = shown(*model, 5);
        // The empty size of the shifted line is a text: after every number.
        QCOMPARE(names.mid(0, 5).contains(QStringLiteral("shifted")), order == Qt::DescendingOrder);
        QTEST(names, "names");
        QCOMPARE(view->selectionModel()->selectedRows(5).size(), 1);
        QCOMPARE(view->selectionModel()->selectedRows(5).front().data().toString(), QStringLiteral("d-twin"));
    }
};

QTEST_MAIN(TestColumnSorting)
#include "tst_column_sorting.moc"
