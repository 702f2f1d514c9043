#pragma once

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FileListing;
class FileNameMatcher;

// The file list of an archive as a table of six text columns over the
// listing itself (a FileListing, the lines in one copy of their bytes): it
// keeps only the numbers of the lines it shows, 32 bits each, in the order
// it shows them, and cuts a line into its cells when a cell is asked for.
// The listing of a whole system (a million lines and more) so costs the
// model four bytes a row, and a search or a sort is a pass over those
// numbers. Sizes show in binary units, their bytes in the tooltip.
class model_files_in_archive : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        // What a cell sorts by: the bytes of a size, the text of the others.
        SortRole = Qt::UserRole + 1,
    };

    explicit model_files_in_archive(QObject* parent = nullptr);

    // Shows the entries of `lines` that `matcher` keeps, in line order,
    // leaving out the archiver's own messages. `lines` must stay unchanged
    // and alive while the model shows them.
    void show(const FileListing* lines, const FileNameMatcher& matcher);

    // The bytes of the "filename" cell of `row`, exactly as listed.
    std::string fileName(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // By the SortRole of `column` (ColumnSort), keeping the order of equal
    // cells; a column out of range brings back the order of the listing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    std::string_view cellText(int row, int column) const;

    const FileListing* lines_ = nullptr;
    // Line number of each row shown.
    std::vector<std::uint32_t> rows_;
};
