/*
 * Builds a table in one flat vector, row after row: add() appends cells, endRow() pads and counts
 * the row, and text() finds a cell by its position.
 */
#include "TextTable.h"

namespace {

// text() returns a reference, so its empty answer must outlive the call.
const QString noText;

} // namespace

TextTable::TextTable(int columns, int expectedRows) : columns_(columns), columnsKnown_(columns > 0)
{
    if (columns > 0 && expectedRows > 0)
        cells_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(expectedRows));
}

const QString& TextTable::text(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return noText;
    // With 3 columns, row 2 and column 1 give cell 2 * 3 + 1 = 7.
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
}

void TextTable::add(const QString& text)
{
    if (columnsKnown_ && pending_ >= columns_)
        return;
    cells_.push_back(text);
    ++pending_;
}

void TextTable::endRow()
{
    // Without a column count given, the first row sets it.
    if (!columnsKnown_) {
        columns_ = pending_;
        columnsKnown_ = true;
    }
    // Every closed row must hold exactly `columns_` cells, or the positions of later rows would
    // shift.
    for (; pending_ < columns_; ++pending_)
        cells_.emplace_back();
    pending_ = 0;
    ++rows_;
}

QList<QStringList> TextTable::toRows() const
{
    QList<QStringList> rows;
    rows.reserve(rows_);
    for (int row = 0; row < rows_; ++row) {
        QStringList texts;
        texts.reserve(columns_);
        for (int column = 0; column < columns_; ++column)
            texts << text(row, column);
        rows << texts;
    }
    return rows;
}
