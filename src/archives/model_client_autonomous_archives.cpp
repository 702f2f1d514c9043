#include "model_client_autonomous_archives.h"

#include <QFont>

model_client_autonomous_archives::model_client_autonomous_archives(QObject* parent) : TextTableModel(parent)
{
    setWordColumns({BackupTypeColumn});
    // The service names its archives; those it numbers sort by the number.
    setNumberColumns({IdColumn, ReferenceColumn});
    setSizeColumns({ArchiveSizeColumn, SnapshotSizeColumn});
}

QVariant model_client_autonomous_archives::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole && storedText(index.row(), BackupTypeColumn) == QLatin1String("full")) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return TextTableModel::data(index, role);
}
