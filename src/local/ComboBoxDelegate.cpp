/*
 * Gives each choice two values in the combo box: the text shown and, as user data, the text
 * stored. An opened editor is filled from the choices and then set to the cell's stored value; on
 * closing, the user data goes back to the model.
 */
#include "ComboBoxDelegate.h"

#include <QComboBox>

// The list is copied, so later changes to the caller's list need setItems(); null gives no
// choices.
ComboBoxDelegate::ComboBoxDelegate(QObject* parent, QStringList* items)
    : QStyledItemDelegate(parent), items_(items ? *items : QStringList())
{
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const
{
    auto* editor = new QComboBox(parent);
    for (const QString& item : items_)
        editor->addItem(shown_ ? shown_(item) : item, item);
    return editor;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // Matched by what is stored, not by what is shown.
    const QString stored = index.data(Qt::EditRole).toString();
    int found = combo->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A stored "7" that is not among the choices becomes row 0, so setModelData() reads "7" back
    // and writes nothing.
    if (found < 0) {
        combo->insertItem(0, index.data(Qt::DisplayRole).toString(), stored);
        found = 0;
    }
    combo->setCurrentIndex(found);
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const
{
    const QString chosen = static_cast<QComboBox*>(editor)->currentData().toString();
    if (chosen == index.data(Qt::EditRole).toString())
        return;
    model->setData(index, chosen, Qt::EditRole);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}
