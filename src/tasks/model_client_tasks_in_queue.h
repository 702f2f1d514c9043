#pragma once

#include <QStandardItemModel>

// The Tasks tab in client-server mode: this client's task queue.
class model_client_tasks_in_queue : public QStandardItemModel
{
public:
    explicit model_client_tasks_in_queue(QObject* parent = nullptr);
};
