/*
 * Copies the cells of a table model into plain string lists that a test can compare in one step,
 * and builds a table from such lists. It also tells whether equal texts in a column share one
 * buffer, which comparing the texts cannot show.
 */
#include "StoredCells.h"

#include <QHash>

QList<QStringList> StoredCells::texts(const TextTableModel& model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.storedText(row, column);
        rows << texts;
    }
    return rows;
}

QList<QStringList> StoredCells::texts(const QStandardItemModel& model)
{
    QList<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column) {
            const QStandardItem* item = model.item(row, column);
            texts << (item ? item->text() : QStringLiteral("<no item>"));
        }
        rows << texts;
    }
    return rows;
}

// Remembers the buffer of the first cell with each text and compares later equal cells with that
// one only. Equal texts in buffers A, A, B, B give 2, although the last two share theirs. Empty
// texts are not counted.
int StoredCells::unsharedRepeats(const TextTableModel& model, int column)
{
    QHash<QString, const QChar*> first;
    int unshared = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString& text = model.storedText(row, column);
        const auto seen = first.constFind(text);
        if (seen == first.constEnd())
            first.insert(text, text.constData());
        else if (*seen != text.constData() && !text.isEmpty())
            ++unshared;
    }
    return unshared;
}

TextTable StoredCells::table(const QList<QStringList>& rows)
{
    // The width comes from the first row; without rows both sizes are 0, as front() must not be
    // called on an empty list.
    TextTable table(rows.isEmpty() ? 0 : rows.front().size(), rows.size());
    for (const QStringList& row : rows) {
        for (const QString& text : row)
            table.add(text);
        table.endRow();
    }
    return table;
}
