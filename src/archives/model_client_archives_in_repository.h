#pragma once

#include <QStandardItemModel>

// The Archives tab in client-server mode: the archives the repository keeps for this client.
class model_client_archives_in_repository : public QStandardItemModel
{
public:
    explicit model_client_archives_in_repository(QObject* parent = nullptr);
};
