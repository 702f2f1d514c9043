#include "ArchiveChain.h"

#include "ArchiveCells.h"
#include "model_client_archives_in_repository.h"

#include <QAbstractItemModel>
#include <QSet>

#include <set>

namespace {

// A cell that reads no id counts as 0: no archive, no reference.
hv_archive_short::id_type numberAt(const QAbstractItemModel& table, int row, int column)
{
    return ArchiveCells::repositoryId(table.index(row, column).data(Qt::UserRole).toString()).value_or(0);
}

} // namespace

ArchiveChain::Outcome ArchiveChain::collect(const QAbstractItemModel& table, int row, QStringList& chain,
                                            hv_archive_short::id_type& failedReference)
{
    using Column = model_client_archives_in_repository::Column;
    // The archive chosen is named as its list gave it, padding included.
    chain = QStringList{table.index(row, Column::IdColumn).data(Qt::UserRole).toString()};
    std::set<hv_archive_short::id_type> seen{numberAt(table, row, Column::IdColumn)};
    hv_archive_short::id_type reference = numberAt(table, row, Column::ReferenceColumn);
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

QStringList ArchiveChain::dependants(const std::vector<std::pair<QString, QString>>& links, const QString& id)
{
    // Grown until no further archive builds on one already found; a loop of
    // references ends there too.
    QSet<QString> found{id};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [archive, reference] : links) {
            if (!reference.isEmpty() && found.contains(reference) && !found.contains(archive)) {
                found.insert(archive);
                grew = true;
            }
        }
    }
    QStringList ordered;
    for (const auto& link : links) {
        if (link.first != id && found.contains(link.first) && !ordered.contains(link.first))
            ordered << link.first;
    }
    return ordered;
}
