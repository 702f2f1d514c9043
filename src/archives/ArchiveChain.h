#pragma once

#include "hv_archive_short.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QAbstractItemModel;

// The archives a repository archive builds on, collected from the rows of
// the Archives tab: an incremental or differential archive can only be
// restored together with its references down to a full archive.
class ArchiveChain
{
public:
    enum class Outcome
    {
        Complete,
        // A reference names no row of the table.
        MissingReference,
        // A reference leads back to an archive already in the chain.
        Loop,
    };

    // Starts at `row` and follows the "Reference ID" column. `chain` holds
    // the ids from the full archive to the selected one, the selected one as
    // its cell stores it (Qt::UserRole, padding included); `failedReference`
    // names the reference that could not be followed.
    static Outcome collect(const QAbstractItemModel& table, int row, QStringList& chain,
                           hv_archive_short::id_type& failedReference);

    // The other way round: the archives that build on archive `id`, directly
    // or through others, which cannot be restored once it is gone. Each link
    // is an archive's id and the id of the archive it builds on (empty, or
    // an id no archive has, for a full one); the dependants come in the
    // order of `links`, each once, `id` itself never.
    static QStringList dependants(const std::vector<std::pair<QString, QString>>& links, const QString& id);
};
