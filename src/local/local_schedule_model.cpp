#include "local_schedule_model.h"

local_schedule_model::local_schedule_model(QObject* parent, std::vector<hv_module>* modules)
    : QStandardItemModel(parent), modules_(modules ? *modules : std::vector<hv_module>())
{
}
