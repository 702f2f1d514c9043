/*
 * Collects rows of texts and hands them over whole, leaving itself empty.
 */
#include "TextRows.h"

#include <utility>

TextRows::TextRows(int expectedRows)
{
    rows_.reserve(expectedRows);
}

void TextRows::endRow()
{
    const int columns = row_.size();
    rows_.append(std::move(row_));
    // Moving promises nothing about what `row_` still holds, so a fresh list starts the next row.
    row_ = QStringList();
    row_.reserve(columns);
}

QList<QStringList> TextRows::take()
{
    return std::exchange(rows_, QList<QStringList>());
}
