#pragma once

#include "TextTableModel.h"

// The Tasks tab in autonomous mode: the queue the client service runs itself.
// Every cell of a row takes the colour of the task's status.
class model_client_autonomous_tasks_in_queue : public TextTableModel
{
public:
    enum Column
    {
        IdColumn = 0,
        TypeColumn = 1,
        ModuleColumn = 2,
        ResourceColumn = 3,
        BackupTypeColumn = 4,
        StatusColumn = 5,
        ArchiveIdColumn = 6,
        CreatedColumn = 7,
        StatusChangedColumn = 8,
        FinishedColumn = 9,
        ProgressColumn = 10,
        PriorityColumn = 11,
        ColumnCount = 12,
    };

    explicit model_client_autonomous_tasks_in_queue(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
