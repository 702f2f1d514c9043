#pragma once

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

// What a QStandardItemModel holds, read from its items rather than through
// the model's data(), which may show something else.
class StoredCells
{
public:
    // The text of every item, row by row in column order; a cell without an
    // item reads "<no item>".
    static QList<QStringList> texts(const QStandardItemModel& model);
    // The cells whose item is missing or has other flags than a new item.
    static int unlikeNewItems(const QStandardItemModel& model);
    // Sets the text of every item of `row`, as an edit of the cell would.
    static void setRow(QStandardItemModel& model, int row, const QString& text);
};
