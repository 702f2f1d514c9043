/*
 * Presents a table of texts through a permutation: `order_` gives the table row behind each shown
 * row, so sorting rewrites `order_` and never moves the texts. Replacing the table resets the
 * permutation to table order. Cell reads go through storedText, which applies the permutation. The
 * column count is the larger of the table's and the headers', so changing the labels can add or
 * remove columns.
 */
#include "TextTableModel.h"

#include "ServiceWords.h"

#include <algorithm>
#include <numeric>
#include <utility>

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

TextTable TextTableModel::setTable(TextTable table)
{
    beginResetModel();
    std::swap(table_, table);
    // The permutation must fit the new table before endResetModel, since views may read rows as
    // soon as it signals. An earlier sort is not applied again.
    order_.resize(static_cast<std::size_t>(table_.rowCount()));
    std::iota(order_.begin(), order_.end(), 0U);
    endResetModel();
    return table;
}

void TextTableModel::clear()
{
    setTable(TextTable());
}

void TextTableModel::setHorizontalHeaderLabels(const QStringList& labels)
{
    const int before = columnCount();
    // With a table of 3 columns, going from 3 labels to 5 inserts columns 3 to 4; going from 5 to
    // 2 removes 3 to 4, because the table still needs its three.
    const int after = std::max(table_.columnCount(), labels.size());
    if (after > before)
        beginInsertColumns(QModelIndex(), before, after - 1);
    else if (after < before)
        beginRemoveColumns(QModelIndex(), after, before - 1);
    // columnCount() reads `headers_`, so it may change only between the begin and end calls.
    headers_ = labels;
    if (after > before)
        endInsertColumns();
    else if (after < before)
        endRemoveColumns();
    // Columns that stay may have new labels too, so the whole header is announced.
    if (after > 0)
        emit headerDataChanged(Qt::Horizontal, 0, after - 1);
}

const QString& TextTableModel::storedText(int row, int column) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= order_.size())
        return table_.text(-1, -1);
    // `row` is a shown row and must be mapped; `column` is never reordered.
    return table_.text(static_cast<int>(order_[static_cast<std::size_t>(row)]), column);
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent gives 0, as Qt expects of a table.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(table_.columnCount(), headers_.size());
}

// Emits no signal, so set the columns before a view shows the rows.
void TextTableModel::setWordColumns(const QList<int>& columns)
{
    wordColumns_ = columns;
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (wordColumns_.contains(index.column()))
            return ServiceWords::shown(storedText(index.row(), index.column()));
        return storedText(index.row(), index.column());
    case Qt::EditRole:
    case Qt::UserRole:
        return storedText(index.row(), index.column());
    default:
        return QVariant();
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size())
        return headers_[section];
    // Sections without a label, and the vertical header, get Qt's default numbering.
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TextTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Views may save persistent indexes on this signal, so it must precede both the new order and
    // the reading of persistentIndexList().
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Where each row goes: by the stored text, equal texts in the order
    // they had.
    std::vector<std::uint32_t> permutation(order_.size());
    std::iota(permutation.begin(), permutation.end(), 0U);
    // Pointers avoid copying texts and stay valid because the table is not touched here. Like
    // `permutation`, they are indexed by the row shown before the sort.
    std::vector<const QString*> keys(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        keys[i] = &table_.text(static_cast<int>(order_[i]), column);
    // Descending order swaps the operands rather than reversing the result, which would also
    // reverse equal texts. Texts are compared as strings, so "10" sorts before "9".
    if (order == Qt::AscendingOrder)
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&keys](std::uint32_t a, std::uint32_t b) { return *keys[a] < *keys[b]; });
    else
        std::stable_sort(permutation.begin(), permutation.end(),
                         [&keys](std::uint32_t a, std::uint32_t b) { return *keys[b] < *keys[a]; });

    std::vector<std::uint32_t> sorted(order_.size());
    std::vector<int> newRow(order_.size());
    // Texts c, a, b in table order give permutation {1, 2, 0}. `sorted` becomes {1, 2, 0}, and
    // `newRow`, its inverse, {2, 0, 1}: old row 0 moves to row 2.
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        sorted[i] = order_[permutation[i]];
        newRow[permutation[i]] = static_cast<int>(i);
    }
    order_ = std::move(sorted);

    // The selection and the current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(index.isValid() ? createIndex(newRow[static_cast<std::size_t>(index.row())], index.column())
                                  : QModelIndex());
    // Both lists must match entry for entry, which is why an invalid index is still given a place
    // in `to`.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
