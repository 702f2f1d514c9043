// The table under the window's lists: the texts built row by row, swapped
// into the model whole, and sorted by the stored text of a column the way
// the view asks, with the selection following its rows; and what is
// prepared of a list on the session's thread.

#include "PreparedTable.h"
#include "StoredCells.h"
#include "TextTable.h"
#include "TextTableModel.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <any>

namespace {

// Rows of (key, tag): the tag tells rows of equal keys apart.
TextTable keyed(const QStringList& keys)
{
    TextTable table(2);
    for (int i = 0; i < keys.size(); ++i) {
        table.add(keys[i]);
        table.add(QString::number(i));
        table.endRow();
    }
    return table;
}

QStringList column(const TextTableModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.data(model.index(row, column)).toString();
    return texts;
}

} // namespace

class TestTextTable : public QObject
{
    Q_OBJECT

private slots:
    // Short rows are filled with empty cells, long ones cut; without a
    // column count the first row gives it.
    void rowsTakeTheColumnCount()
    {
        TextTable given(3);
        given.add("a");
        given.endRow();
        given.add("b");
        given.add("c");
        given.add("d");
        given.add("e");
        given.endRow();
        QCOMPARE(given.toRows(), (QList<QStringList>{{"a", "", ""}, {"b", "c", "d"}}));

        TextTable first;
        first.add("a");
        first.add("b");
        first.endRow();
        first.add("c");
        first.add("d");
        first.add("e");
        first.endRow();
        QCOMPARE(first.columnCount(), 2);
        QCOMPARE(first.toRows(), (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
        QCOMPARE(first.text(5, 0), QString());
        QCOMPARE(first.text(0, -1), QString());
    }

    // The sort orders by the stored text and keeps the order of equal
    // texts, both ways, as the standard item model sorts.
    void sortIsStableBothWays_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QStringList{"a", "a", "b", "b", "c"}
                                   << QStringList{"1", "4", "0", "3", "2"};
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QStringList{"c", "b", "b", "a", "a"}
                                    << QStringList{"2", "0", "3", "1", "4"};
    }
    void sortIsStableBothWays()
    {
        QFETCH(int, order);
        TextTableModel model;
        model.setTable(keyed({"b", "a", "c", "b", "a"}));
        model.sort(0, Qt::SortOrder(order));
        QTEST(column(model, 0), "keys");
        QTEST(column(model, 1), "tags");
        // A column the table does not have changes nothing.
        model.sort(7, Qt::AscendingOrder);
        QTEST(column(model, 1), "tags");
    }

    // The row the user selected stays selected where the sort puts it; a
    // new table has no selection and shows its rows sorted as the user
    // sorted the table, until the user asks for no sort (column -1).
    void selectionFollowsItsRow()
    {
        TextTableModel model;
        model.setTable(keyed({"b", "c", "a"}));
        QItemSelectionModel selection(&model);
        selection.select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        model.sort(0, Qt::AscendingOrder);
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(selection.selectedRows().front().row(), 1);
        QCOMPARE(selection.selectedRows().front().data().toString(), QStringLiteral("b"));

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        const TextTable old = model.setTable(keyed({"z", "y"}));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(old.rowCount(), 3);
        QVERIFY(!selection.hasSelection());
        QCOMPARE(column(model, 0), (QStringList{"y", "z"}));
        model.sort(-1);
        QCOMPARE(column(model, 0), (QStringList{"z", "y"}));
        model.setTable(keyed({"x", "w"}));
        QCOMPARE(column(model, 0), (QStringList{"x", "w"}));
    }

    // The headers stay when the rows go; a table wider than its headers
    // shows all its columns.
    void headersAndClear()
    {
        TextTableModel model;
        model.setHorizontalHeaderLabels({"Id", "Name"});
        QCOMPARE(model.columnCount(), 2);
        model.setTable(StoredCells::table({{"1", "x", "extra"}}));
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
        QCOMPARE(model.storedText(0, 0), QString());
    }

    // A list whose snapshot is the one shown leaves the table; another, or
    // any list when rebuilding, brings its table and snapshot, and what they
    // replace stays with what was prepared, to be freed elsewhere. What was
    // prepared against another snapshot than the one shown is not taken.
    void aPreparedTableAnswersToTheSnapshotItWasComparedWith()
    {
        using Prepared = PreparedTable<QString>;
        const auto same = [](const QStringList& list, const std::vector<QString>& rows) {
            return std::equal(list.begin(), list.end(), rows.begin(), rows.end());
        };
        const auto snapshot = [](const QStringList& list) {
            return std::vector<QString>(list.begin(), list.end());
        };
        const auto table = [](const QStringList& list) { return keyed(list); };
        TextTableModel model;
        Prepared::Snapshot shown;

        std::any prepared = Prepared::make(QStringList{"a", "b"}, shown, false, same, snapshot, table);
        Prepared* taken = Prepared::from(prepared, shown);
        QVERIFY(taken && taken->rebuild());
        taken->apply(model, shown);
        QCOMPARE(column(model, 0), (QStringList{"a", "b"}));
        QVERIFY(shown);
        QCOMPARE(shown->size(), std::size_t(2));

        QVERIFY(!Prepared::make(QStringList{"a", "b"}, shown, false, same, snapshot, table).rebuild());
        QVERIFY(Prepared::make(QStringList{"a", "b"}, shown, true, same, snapshot, table).rebuild());

        std::any changed = Prepared::make(QStringList{"c"}, shown, false, same, snapshot, table);
        const Prepared::Snapshot before = shown;
        // The table was rebuilt meanwhile: this one no longer answers to it.
        Prepared::Snapshot other = std::make_shared<const std::vector<QString>>();
        QVERIFY(!Prepared::from(changed, other));
        std::any wrongKind = 42;
        QVERIFY(!Prepared::from(wrongKind, shown));
        Prepared::from(changed, shown)->apply(model, shown);
        QCOMPARE(column(model, 0), (QStringList{"c"}));
        QVERIFY(shown != before);
        // The snapshot replaced is still held by what was prepared (as the
        // one compared with, and as the one replaced), to go with it.
        QCOMPARE(before.use_count(), 3L);
        changed.reset();
        QCOMPARE(before.use_count(), 1L);
    }
};

QTEST_GUILESS_MAIN(TestTextTable)
#include "tst_text_table.moc"
