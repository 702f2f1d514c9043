#include "ItemRows.h"

ItemRows::ItemRows(QStandardItemModel& model) : model_(model) {}

ItemRows::~ItemRows()
{
    for (int column = 0; column < columns_; ++column)
        delete row_[column];
}

void ItemRows::endRow()
{
    // A row narrower than the one before it keeps only its own cells.
    while (row_.size() > columns_)
        row_.removeLast();
    model_.appendRow(row_);
    columns_ = 0;
}
