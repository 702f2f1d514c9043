#pragma once

#include "hv_module.h"

#include <QStandardItemModel>

#include <vector>

// The Local Schedule tab: one row per rule of the local schedule file. The
// cells hold the texts the file holds (the module's system name, months and
// days of week as numbers); the view shows module, month and day names, and
// a row whose module the client service does not know on red. What is
// typed or chosen into a cell is stored as the file needs it.
class local_schedule_model : public QStandardItemModel
{
public:
    local_schedule_model(QObject* parent, std::vector<hv_module>* modules);
    ~local_schedule_model() override = default;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The modules the service reported, once known after construction.
    void setModules(const std::vector<hv_module>& modules) { modules_ = modules; }

private:
    std::vector<hv_module> modules_;
};
