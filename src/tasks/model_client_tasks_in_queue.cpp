#include "model_client_tasks_in_queue.h"

#include <QBrush>

model_client_tasks_in_queue::model_client_tasks_in_queue(QObject* parent) : TextTableModel(parent)
{
    setWordColumns({TypeColumn, BackupTypeColumn, StatusColumn});
    setNumberColumns({IdColumn, RuleIdColumn, StrategyIdColumn, RepositoryIdColumn});
}

QVariant model_client_tasks_in_queue::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return TextTableModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == RuleIdColumn || index.column() == StrategyIdColumn) {
            // Only an unpadded zero means "none": a zero aligned under wider
            // ids shows, without its blanks.
            if (storedText(index.row(), index.column()) == QLatin1String("0"))
                return QString();
        }
        break;
    case Qt::ForegroundRole: {
        const QString status = storedText(index.row(), StatusColumn);
        if (status == QLatin1String("New"))
            return QBrush(Qt::cyan);
        if (status == QLatin1String("Assigned"))
            return QBrush(Qt::darkCyan);
        if (status == QLatin1String("At_Client"))
            return QBrush(Qt::blue);
        if (status == QLatin1String("Execution"))
            return QBrush(Qt::darkBlue);
        if (status == QLatin1String("Done"))
            return QBrush(Qt::darkGreen);
        if (status == QLatin1String("Broken") || status == QLatin1String("Killed"))
            return QBrush(Qt::darkRed);
        if (status == QLatin1String("Suspended") || status == QLatin1String("Start_Transfer"))
            return QBrush(Qt::darkMagenta);
        if (status == QLatin1String("Error"))
            return QBrush(Qt::red);
        if (status == QLatin1String("Restarted"))
            return QBrush(Qt::darkYellow);
        if (status == QLatin1String("Transmission"))
            return QBrush(Qt::magenta);
        break;
    }
    default:
        break;
    }
    return TextTableModel::data(index, role);
}
