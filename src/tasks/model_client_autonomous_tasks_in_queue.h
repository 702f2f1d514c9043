#pragma once

#include <QStandardItemModel>

// The Tasks tab in autonomous mode: the queue the client service runs itself.
class model_client_autonomous_tasks_in_queue : public QStandardItemModel
{
public:
    explicit model_client_autonomous_tasks_in_queue(QObject* parent = nullptr);
};
