#include "model_client_rules_in_gs.h"

model_client_rules_in_gs::model_client_rules_in_gs(QObject* parent) : QStandardItemModel(parent) {}
