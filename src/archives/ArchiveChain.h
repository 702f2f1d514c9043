#pragma once

#include "hv_archive_short.h"

#include <QStringList>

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
};
