#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a cell with a combo box of fixed choices.
class ComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ComboBoxDelegate(QObject* parent, QStringList* items);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    const QStringList& items() const { return items_; }
    void setItems(const QStringList& items) { items_ = items; }

private:
    QStringList items_;
};
