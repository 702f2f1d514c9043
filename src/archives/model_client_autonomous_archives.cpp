#include "model_client_autonomous_archives.h"

model_client_autonomous_archives::model_client_autonomous_archives(QObject* parent) : QStandardItemModel(parent)
{
}
