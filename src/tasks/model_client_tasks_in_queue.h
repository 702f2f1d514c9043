#pragma once

#include "TextTableModel.h"

// The Tasks tab in client-server mode: this client's task queue. Every cell
// of a row takes the colour of the task's status; a task made by no rule or
// strategy shows nothing in those columns.
class model_client_tasks_in_queue : public TextTableModel
{
public:
    enum Column
    {
        IdColumn = 0,
        TypeColumn = 1,
        ResourceTypeColumn = 2,
        ResourceColumn = 3,
        BackupTypeColumn = 4,
        RuleIdColumn = 5,
        StrategyIdColumn = 6,
        RepositoryIdColumn = 7,
        PoolColumn = 8,
        StatusColumn = 9,
        CreatedColumn = 10,
        ColumnCount = 11,
    };

    explicit model_client_tasks_in_queue(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
