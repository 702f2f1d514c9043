#pragma once

#include "SharedCell.h"

#include <QList>
#include <QStandardItemModel>

// A table put into a model row by row, one new item per cell, each row
// appended once its last cell is in; what the model tells its views is what
// appendRow tells them.
class ItemRows
{
public:
    explicit ItemRows(QStandardItemModel& model);
    ItemRows(const ItemRows&) = delete;
    ItemRows& operator=(const ItemRows&) = delete;
    // The items of a row left open are deleted.
    ~ItemRows();

    void add(const QString& text) { put(new QStandardItem(text)); }
    void add(SharedCell& cell) { put(cell.newItem()); }
    // Appends the row whose cells were added since the last call.
    void endRow();

private:
    void put(QStandardItem* item)
    {
        if (columns_ < row_.size())
            row_[columns_] = item;
        else
            row_.append(item);
        ++columns_;
    }

    QStandardItemModel& model_;
    // One list for every row: appendRow only reads it.
    QList<QStandardItem*> row_;
    int columns_ = 0;
};
