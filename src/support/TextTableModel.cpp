#include "TextTableModel.h"

#include "ColumnSort.h"
#include "DataSizeText.h"
#include "ServiceWords.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// The number a cell of a column of numbers holds, blanks aside.
std::optional<qulonglong> numberIn(const QString& cell)
{
    bool number = false;
    const qulonglong value = cell.trimmed().toULongLong(&number);
    return number ? std::optional<qulonglong>(value) : std::nullopt;
}

} // namespace

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

TextTable TextTableModel::setTable(TextTable table)
{
    beginResetModel();
    std::swap(table_, table);
    order_.resize(static_cast<std::size_t>(table_.rowCount()));
    std::iota(order_.begin(), order_.end(), 0U);
    // The rows stay sorted as the user sorted the table before.
    if (sortColumn_ >= 0 && sortColumn_ < columnCount())
        order_ = sortedOrder(sortColumn_, sortOrder_);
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

void TextTableModel::setNumberColumns(const QList<int>& columns)
{
    numberColumns_ = columns;
}

void TextTableModel::setSizeColumns(const QList<int>& columns)
{
    sizeColumns_ = columns;
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int column = index.column();
    const QString& stored = storedText(index.row(), column);
    const bool size = sizeColumns_.contains(column);
    const bool number = size || numberColumns_.contains(column);
    switch (role) {
    case Qt::DisplayRole:
        if (wordColumns_.contains(column))
            return ServiceWords::shown(stored);
        if (size) {
            const std::optional<qulonglong> bytes = numberIn(stored);
            return bytes ? DataSizeText::shown(*bytes) : stored.trimmed();
        }
        // The blanks only align the list's own texts.
        if (number)
            return stored.trimmed();
        return stored;
    case Qt::EditRole:
    case Qt::UserRole:
        return stored;
    case SortRole:
        if (number) {
            const std::optional<qulonglong> value = numberIn(stored);
            return value ? QVariant(*value) : QVariant(stored.trimmed());
        }
        return stored;
    case Qt::TextAlignmentRole:
        if (number)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::ToolTipRole:
        if (size) {
            const std::optional<qulonglong> bytes = numberIn(stored);
            if (bytes)
                return DataSizeText::exact(*bytes);
        }
        return QVariant();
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

std::vector<std::uint32_t> TextTableModel::sortedOrder(int column, Qt::SortOrder order) const
{
    const std::vector<std::uint32_t> positions = ColumnSort::order(
        order_.size(),
        [&](std::size_t row) { return data(createIndex(static_cast<int>(row), column), SortRole); }, order);
    std::vector<std::uint32_t> sorted(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        sorted[i] = order_[positions[i]];
    return sorted;
}

void TextTableModel::sort(int column, Qt::SortOrder order)
{
    if (column >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Where each row goes: by its cell's sort key, equal keys in the order
    // they had; no column brings back the list's own order.
    sortColumn_ = column < 0 ? -1 : column;
    sortOrder_ = order;
    std::vector<std::uint32_t> sorted;
    if (column < 0) {
        sorted.resize(order_.size());
        std::iota(sorted.begin(), sorted.end(), 0U);
    } else {
        sorted = sortedOrder(column, order);
    }
    std::vector<int> newRow(order_.size());
    {
        // A table row's position before the sort.
        std::vector<int> oldRow(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            oldRow[order_[i]] = static_cast<int>(i);
        for (std::size_t i = 0; i < sorted.size(); ++i)
            newRow[static_cast<std::size_t>(oldRow[sorted[i]])] = static_cast<int>(i);
    }
    order_ = std::move(sorted);

    // The selection and the current row follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(index.isValid() ? createIndex(newRow[static_cast<std::size_t>(index.row())], index.column())
                                  : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
