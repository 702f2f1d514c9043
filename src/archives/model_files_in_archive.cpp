#include "model_files_in_archive.h"

#include "ColumnSort.h"
#include "DataSizeText.h"
#include "FileListing.h"
#include "FileListingLine.h"
#include "FileNameMatcher.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Shown as they are, whatever the interface language.
const std::array<const char*, FileListingLine::columnCount> headerTexts{"rights", "owner", "size",
                                                                        "date",   "time",  "filename"};

QString text(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<int>(bytes.size()));
}

// The bytes a size cell gives; nothing when a line's fields are shifted
// and the cell holds no number.
std::optional<qulonglong> sizeIn(std::string_view cell)
{
    qulonglong value = 0;
    const char* end = cell.data() + cell.size();
    const auto [at, error] = std::from_chars(cell.data(), end, value);
    if (cell.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

} // namespace

model_files_in_archive::model_files_in_archive(QObject* parent) : QAbstractTableModel(parent) {}

// The reset signals enclose the whole change, because every index a view holds is void once the
// rows are replaced. A null listing leaves an empty table.
void model_files_in_archive::show(const FileListing* lines, const FileNameMatcher& matcher)
{
    beginResetModel();
    lines_ = lines;
    rows_.clear();
    // Asks for the old numbers' memory back before the new ones are gathered, so that both need
    // not be held at once.
    rows_.shrink_to_fit();
    if (lines_) {
        // A table row is an int: a listing longer than that shows its start.
        const std::size_t count =
            std::min<std::size_t>(lines_->size(), static_cast<std::size_t>(std::numeric_limits<int>::max()));
        // Only without a filter is the line count a good estimate of the rows; a search may keep
        // just a few.
        if (matcher.keepsEverything())
            rows_.reserve(count);
        lines_->forEach(count, [this, &matcher](std::size_t i, std::string_view line) {
            if (FileListingLine::isDiagnostic(line))
                return;
            if (matcher.keepsEverything() || matcher.keeps(FileListingLine::fileName(line)))
                rows_.push_back(static_cast<std::uint32_t>(i));
        });
        rows_.shrink_to_fit();
    }
    endResetModel();
}

std::string model_files_in_archive::fileName(int row) const
{
    return std::string(cellText(row, FileListingLine::fileNameColumn));
}

// The result is a view into the listing's bytes, valid only as long as the listing. A row out of
// range, or no listing, gives an empty view.
std::string_view model_files_in_archive::cellText(int row, int column) const
{
    if (!lines_ || row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return {};
    return FileListingLine::cell((*lines_)[rows_[static_cast<std::size_t>(row)]], column);
}

int model_files_in_archive::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int model_files_in_archive::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FileListingLine::columnCount;
}

QVariant model_files_in_archive::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const bool sizeColumn = index.column() == FileListingLine::sizeColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case SortRole:
        if (sizeColumn) {
            const std::string_view cell = cellText(index.row(), index.column());
            if (const std::optional<qulonglong> bytes = sizeIn(cell)) {
                if (role == SortRole)
                    return *bytes;
                return role == Qt::DisplayRole ? DataSizeText::shown(*bytes) : DataSizeText::exact(*bytes);
            }
            if (role == Qt::ToolTipRole)
                return QVariant();
            return text(cell);
        }
        if (role == Qt::ToolTipRole)
            return QVariant();
        return text(cellText(index.row(), index.column()));
    case Qt::EditRole:
        return text(cellText(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        if (sizeColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant model_files_in_archive::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < FileListingLine::columnCount)
        return QString::fromLatin1(headerTexts[static_cast<std::size_t>(section)]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags model_files_in_archive::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void model_files_in_archive::sort(int column, Qt::SortOrder order)
{
    if (!lines_)
        return;
    const bool byColumn = column >= 0 && column < FileListingLine::columnCount;
    if (!byColumn && std::is_sorted(rows_.begin(), rows_.end()))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Where each shown row goes.
    std::vector<std::uint32_t> permutation(rows_.size());
    std::iota(permutation.begin(), permutation.end(), 0U);
    if (!byColumn) {
        std::stable_sort(permutation.begin(), permutation.end(),
                         [this](std::uint32_t a, std::uint32_t b) { return rows_[a] < rows_[b]; });
    } else {
        permutation = ColumnSort::order(
            rows_.size(),
            [&](std::size_t row) { return data(createIndex(static_cast<int>(row), column), SortRole); },
            order);
    }

    std::vector<std::uint32_t> sorted(rows_.size());
    std::vector<std::uint32_t> newPosition(rows_.size());
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        sorted[i] = rows_[permutation[i]];
        newPosition[permutation[i]] = static_cast<std::uint32_t>(i);
    }
    rows_ = std::move(sorted);

    // The selection and the current row follow their lines.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(index.isValid()
                      ? createIndex(static_cast<int>(newPosition[static_cast<std::size_t>(index.row())]),
                                    index.column())
                      : QModelIndex());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
