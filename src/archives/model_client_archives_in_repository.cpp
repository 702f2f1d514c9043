#include "model_client_archives_in_repository.h"

#include <QBrush>
#include <QFont>

model_client_archives_in_repository::model_client_archives_in_repository(QObject* parent)
    : TextTableModel(parent)
{
    setWordColumns({BackupTypeColumn, CryptAlgorithmColumn, SignedColumn, StatusColumn});
    // A duration the service gives as a number of seconds sorts by it; one
    // it gives as a time of day sorts as such.
    setNumberColumns({IdColumn, TaskIdColumn, ReferenceColumn, CreationDurationColumn,
                      TransmissionDurationColumn, CryptDurationColumn});
    setSizeColumns({ArchiveSizeColumn, SnapshotSizeColumn});
}

QVariant model_client_archives_in_repository::data(const QModelIndex& index, int role) const
{
    // Reads from the requested row whatever column was asked for, so that one cell can style the
    // whole row.
    const auto cell = [&](int column) { return storedText(index.row(), column); };
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == ReferenceColumn) {
            // Reference ids show without their padding, and no reference at all
            // shows nothing.
            QString reference = cell(ReferenceColumn).remove(QLatin1Char(' '));
            // A stored "  12" shows as "12", while "  0" shows as nothing.
            return reference == QLatin1String("0") ? QString() : reference;
        }
        break;
    case Qt::FontRole:
        if (cell(BackupTypeColumn) == QLatin1String("full")) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        break;
    case Qt::ForegroundRole: {
        // The match is exact; a text not listed here keeps the base class's colour.
        const QString status = cell(StatusColumn);
        if (status == QLatin1String("Not Verified"))
            return QBrush(Qt::darkRed);
        if (status == QLatin1String("Verification failed") || status == QLatin1String("Mistrusted") ||
            status == QLatin1String("Broken chain"))
            return QBrush(Qt::red);
        if (status == QLatin1String("Verified"))
            return QBrush(Qt::darkYellow);
        if (status == QLatin1String("Unreliable"))
            return QBrush(Qt::gray);
        if (status == QLatin1String("Trusted"))
            return QBrush(Qt::darkGreen);
        break;
    }
    default:
        break;
    }
    return TextTableModel::data(index, role);
}
