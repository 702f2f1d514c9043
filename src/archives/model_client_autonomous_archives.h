#pragma once

#include "TextTableModel.h"

// The Archives tab in autonomous mode: the archives kept on this host, one
// row each; full archives show bold.
class model_client_autonomous_archives : public TextTableModel
{
public:
    enum Column
    {
        IdColumn = 0,
        ModuleColumn = 1,
        ReferenceColumn = 2,
        ResourceColumn = 3,
        BackupTypeColumn = 4,
        CreatedColumn = 5,
        ArchiveSizeColumn = 6,
        SnapshotSizeColumn = 7,
        ColumnCount = 8,
    };

    explicit model_client_autonomous_archives(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
