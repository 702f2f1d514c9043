#pragma once

#include "TextTable.h"
#include "TextTableModel.h"

#include <QList>
#include <QStandardItemModel>
#include <QStringList>

// What a table model of the window stores, read as stored rather than
// through the model's data(), which may show something else.
class StoredCells
{
public:
    // The stored text of every cell, row by row in column order.
    static QList<QStringList> texts(const TextTableModel& model);
    // The text of every item; a cell without an item reads "<no item>".
    static QList<QStringList> texts(const QStandardItemModel& model);
    // The cells of `column` whose text equals that of a cell above it but
    // does not share its data: each a text made anew where one would do.
    static int unsharedRepeats(const TextTableModel& model, int column);
    // A table of these texts, as the window's builders make one.
    static TextTable table(const QList<QStringList>& rows);
};
