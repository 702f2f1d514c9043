#pragma once

#include "hv_module.h"

#include <QStandardItemModel>

#include <vector>

// The Local Schedule tab: one row per rule of the local schedule file.
class local_schedule_model : public QStandardItemModel
{
public:
    local_schedule_model(QObject* parent, std::vector<hv_module>* modules);
    ~local_schedule_model() override = default;

private:
    std::vector<hv_module> modules_;
};
