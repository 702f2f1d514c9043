#pragma once

#include "TextTableModel.h"

// The Archives tab in client-server mode: the archives the repository keeps
// for this client, one row each. Full archives show bold, and each row takes
// the colour of its verification status.
class model_client_archives_in_repository : public TextTableModel
{
public:
    enum Column
    {
        IdColumn = 0,
        TaskIdColumn = 1,
        NameColumn = 2,
        ReferenceColumn = 3,
        ClientColumn = 4,
        ResourceTypeColumn = 5,
        ResourceColumn = 6,
        BackupTypeColumn = 7,
        ArchiveSizeColumn = 9,
        SnapshotSizeColumn = 10,
        CreationDurationColumn = 12,
        TransmissionDurationColumn = 13,
        CryptAlgorithmColumn = 14,
        CryptDurationColumn = 15,
        SignedColumn = 16,
        StatusColumn = 17,
        ColumnCount = 18,
    };

    explicit model_client_archives_in_repository(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
