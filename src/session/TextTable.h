#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The texts of a table, row by row in column order, as a table model of the
// window shows them. A list just fetched is turned into its table on the
// session's thread and handed to the model whole, so that the window's
// thread only swaps it in, however long the list. Cells of equal text can
// share it (QString is implicitly shared): a column whose values repeat
// costs one text per value.
//
//     TextTable table(3);
//     table.add(QStringLiteral("1"));
//     table.add(name);
//     table.add(status);
//     table.endRow();
class TextTable
{
public:
    // `columns`: the cells of every row; 0 takes the count of the first row.
    explicit TextTable(int columns = 0, int expectedRows = 0);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    // The text of a cell; an empty one outside the table.
    const QString& text(int row, int column) const;

    // The next cell of the row under way; cells beyond the column count are
    // dropped.
    void add(const QString& text);
    // Closes the row, its missing cells empty.
    void endRow();

    // Every row as a list of its texts.
    QList<QStringList> toRows() const;

private:
    int columns_;
    bool columnsKnown_;
    int rows_ = 0;
    // The cells of the row under way.
    int pending_ = 0;
    std::vector<QString> cells_;
};
