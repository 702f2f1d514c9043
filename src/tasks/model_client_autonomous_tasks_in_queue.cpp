#include "model_client_autonomous_tasks_in_queue.h"

#include <QBrush>

model_client_autonomous_tasks_in_queue::model_client_autonomous_tasks_in_queue(QObject* parent)
    : TextTableModel(parent)
{
    setWordColumns({TypeColumn, BackupTypeColumn, StatusColumn});
    setNumberColumns({IdColumn, ArchiveIdColumn, PriorityColumn});
}

QVariant model_client_autonomous_tasks_in_queue::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ForegroundRole && index.isValid()) {
        // The status is read from the row's status column, whichever column is asked about, so a
        // row has one colour.
        const QString status = storedText(index.row(), StatusColumn);
        if (status == QLatin1String("Wrong status") || status == QLatin1String("Error"))
            return QBrush(Qt::red);
        if (status == QLatin1String("New"))
            return QBrush(Qt::cyan);
        if (status == QLatin1String("Checked"))
            return QBrush(Qt::darkCyan);
        if (status == QLatin1String("Execution"))
            return QBrush(Qt::darkBlue);
        if (status == QLatin1String("Done"))
            return QBrush(Qt::darkGreen);
        if (status == QLatin1String("Broken"))
            return QBrush(Qt::darkRed);
        if (status == QLatin1String("Suspended"))
            return QBrush(Qt::darkMagenta);
        if (status == QLatin1String("Restarted"))
            return QBrush(Qt::darkYellow);
    }
    // A status with no colour above also ends here, so the base class decides its foreground.
    return TextTableModel::data(index, role);
}
