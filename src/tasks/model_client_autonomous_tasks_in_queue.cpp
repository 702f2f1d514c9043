#include "model_client_autonomous_tasks_in_queue.h"

model_client_autonomous_tasks_in_queue::model_client_autonomous_tasks_in_queue(QObject* parent)
    : QStandardItemModel(parent)
{
}
