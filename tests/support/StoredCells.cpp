#include "StoredCells.h"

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

int StoredCells::unlikeNewItems(const QStandardItemModel& model)
{
    const Qt::ItemFlags flags = QStandardItem(QStringLiteral("new")).flags();
    int unlike = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QStandardItem* item = model.item(row, column);
            if (!item || item->flags() != flags)
                ++unlike;
        }
    }
    return unlike;
}

void StoredCells::setRow(QStandardItemModel& model, int row, const QString& text)
{
    for (int column = 0; column < model.columnCount(); ++column)
        model.setData(model.index(row, column), text);
}
