#include "model_client_archives_in_repository.h"

model_client_archives_in_repository::model_client_archives_in_repository(QObject* parent) : QStandardItemModel(parent)
{
}
