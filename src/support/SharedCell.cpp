#include "SharedCell.h"

SharedCell::SharedCell(QString text, bool kept) : text_(std::move(text)), kept_(kept) {}

QStandardItem* SharedCell::newItem()
{
    if (!kept_)
        return new QStandardItem(text_);
    if (!prototype_)
        prototype_ = std::make_unique<QStandardItem>(text_);
    // The copy takes the prototype's data and flags: the same as a new item
    // made from the text.
    return prototype_->clone();
}
