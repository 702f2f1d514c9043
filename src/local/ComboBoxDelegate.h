#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

#include <functional>

// Edits a cell with a combo box of fixed choices. The choices are the texts
// a cell stores; each is shown as the cell would show it (a month's name for
// its number, a module's name for its system name). The box opens on the
// value the cell stores; a stored value that is not among the choices is
// offered first, as it is shown, so that closing the box on it changes
// nothing.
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
    // How a choice is shown; without it, as stored. Asked each time an
    // editor opens, so that it follows the interface language.
    void setShown(std::function<QString(const QString&)> shown) { shown_ = std::move(shown); }

private:
    QStringList items_;
    std::function<QString(const QString&)> shown_;
};
