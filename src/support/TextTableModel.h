#pragma once

#include "TextTable.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <vector>

// A table of texts that the user reads and sorts but does not edit: the
// window's lists of archives, rules and tasks. The texts come as one
// TextTable, made where the list is, and are swapped in whole, so that a
// list of a hundred thousand rows costs the window's thread no more than
// a short one. A sort orders the rows by the SortRole of a column, keeping
// the order of equal cells (ColumnSort); the selection follows its rows, and
// a new table is shown in the order of the last sort.
// Subclasses show a stored text otherwise (data()) and colour the rows.
//
// The cells of the columns named by setNumberColumns() hold unsigned
// numbers, stored with the blanks that align them in the list's own texts:
// they show without the blanks, right-aligned, and sort by their values.
// Those of setSizeColumns() hold sizes in bytes, shown in binary units with
// the bytes in their tooltips, and sorted by the bytes.
//
// In the columns named by setWordColumns() the cells hold words of the
// client service (statuses, types); the view shows them in the interface
// language (ServiceWords), while the sort, the colours and whoever reads
// Qt::UserRole keep the word as the service sent it.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role
    {
        // What a cell sorts by: its number (qulonglong) in a column of
        // numbers or sizes that holds one, its stored text otherwise.
        SortRole = Qt::UserRole + 1,
    };

    explicit TextTableModel(QObject* parent = nullptr);

    // Shows `table` in place of the rows shown; the old table is handed back,
    // for whoever frees it.
    TextTable setTable(TextTable table);
    // No rows; the headers stay.
    void clear();
    void setHorizontalHeaderLabels(const QStringList& labels);

    // The text stored for a cell, as the service's list gave it; an empty
    // one outside the table. Also the cell's Qt::UserRole.
    const QString& storedText(int row, int column) const;

    // The columns whose words are shown in the interface language.
    void setWordColumns(const QList<int>& columns);
    void setNumberColumns(const QList<int>& columns);
    void setSizeColumns(const QList<int>& columns);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    // The rows of the table in the order of `column`.
    std::vector<std::uint32_t> sortedOrder(int column, Qt::SortOrder order) const;

    TextTable table_;
    QStringList headers_;
    QList<int> wordColumns_;
    QList<int> numberColumns_;
    QList<int> sizeColumns_;
    // The last sort asked for; -1: the list's own order.
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // The table row shown in each row of the model.
    std::vector<std::uint32_t> order_;
};
