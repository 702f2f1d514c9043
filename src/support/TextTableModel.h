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
// a short one. A sort orders the rows by the stored text of a column,
// keeping the order of equal texts; the selection follows its rows.
// Subclasses show a stored text otherwise (data()) and colour the rows.
//
// In the columns named by setWordColumns() the cells hold words of the
// client service (statuses, types); the view shows them in the interface
// language (ServiceWords), while the sort, the colours and whoever reads
// Qt::UserRole keep the word as the service sent it.
class TextTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    TextTable table_;
    QStringList headers_;
    QList<int> wordColumns_;
    // The table row shown in each row of the model.
    std::vector<std::uint32_t> order_;
};
