#include "model_client_autonomous_archives.h"

#include <QFont>

model_client_autonomous_archives::model_client_autonomous_archives(QObject* parent)
    : QStandardItemModel(parent)
{
}

QVariant model_client_autonomous_archives::data(const QModelIndex& index, int role) const
{
    if (role == Qt::FontRole &&
        QStandardItemModel::data(index.siblingAtColumn(BackupTypeColumn), Qt::DisplayRole).toString() ==
            QLatin1String("full")) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return QStandardItemModel::data(index, role);
}
