#include "ArchiveChain.h"

#include "model_client_archives_in_repository.h"

#include <QAbstractItemModel>

#include <set>

namespace {

unsigned long numberAt(const QAbstractItemModel& table, int row, int column)
{
    return table.index(row, column).data().toString().trimmed().toULong();
}

} // namespace

ArchiveChain::Outcome ArchiveChain::collect(const QAbstractItemModel& table, int row, QStringList& chain,
                                            unsigned long& failedReference)
{
    using Column = model_client_archives_in_repository::Column;
    chain = QStringList{table.index(row, Column::IdColumn).data().toString()};
    std::set<unsigned long> seen{numberAt(table, row, Column::IdColumn)};
    unsigned long reference = numberAt(table, row, Column::ReferenceColumn);
    while (reference != 0) {
        int found = -1;
        for (int r = 0; r < table.rowCount(); ++r) {
            if (numberAt(table, r, Column::IdColumn) == reference) {
                found = r;
                break;
            }
        }
        failedReference = reference;
        if (found < 0)
            return Outcome::MissingReference;
        if (!seen.insert(reference).second)
            return Outcome::Loop;
        chain.prepend(QString::number(reference));
        reference = numberAt(table, found, Column::ReferenceColumn);
    }
    return Outcome::Complete;
}
