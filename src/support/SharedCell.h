#pragma once

#include <QStandardItem>
#include <QString>

#include <memory>

// One text that many cells of a column show, such as a status or a small
// schedule number. Its item is made once and copied for every cell: the
// copies share the text and the item's data, both implicitly shared, until
// one of them is changed, where a new item for each cell would allocate its
// data anew. A cell that is not kept makes a new item for its one cell.
class SharedCell
{
public:
    SharedCell() = default;
    explicit SharedCell(QString text, bool kept = true);

    const QString& text() const { return text_; }

    // A new item, not yet in a model, that shows the text.
    QStandardItem* newItem();

private:
    QString text_;
    bool kept_ = false;
    std::unique_ptr<QStandardItem> prototype_;
};
