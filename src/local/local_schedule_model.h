#pragma once

#include "hv_module.h"

#include <QStandardItemModel>
#include <QStringList>

#include <vector>

class ComboBoxDelegate;

// The Local Schedule tab: one row per rule of the local schedule file. The
// cells hold the texts the file holds (the module's system name, months and
// days of week as numbers, the backup type and "nocrypt" as the file spells
// them); the view shows module, month and day names and those words in the
// interface language, and
// a row whose module the client service does not know on red. What is
// typed or chosen into a cell is stored as the file needs it; a value equal
// to the stored one changes nothing.
class local_schedule_model : public QStandardItemModel
{
public:
    local_schedule_model(QObject* parent, std::vector<hv_module>* modules);
    ~local_schedule_model() override = default;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text the view shows in `column` for the stored text `stored`.
    QString shown(int column, const QString& stored) const;

    // The modules and encryption algorithms the service reported, once
    // known after construction.
    void setModules(const std::vector<hv_module>& modules) { modules_ = modules; }
    void setAlgorithms(const QStringList& algorithms) { algorithms_ = algorithms; }

    // Gives the combo box editor of `column` its choices, as the cells
    // store them (months and days of the week by number after "*", the
    // backup types, the modules by system name, "nocrypt" and the
    // algorithms), each shown as the table shows it.
    void configureEditor(ComboBoxDelegate* editor, int column) const;

private:
    std::vector<hv_module> modules_;
    QStringList algorithms_;
};
