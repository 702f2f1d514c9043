#pragma once

#include <QStandardItemModel>

// The Archives tab in autonomous mode: the archives kept on this host.
class model_client_autonomous_archives : public QStandardItemModel
{
public:
    explicit model_client_autonomous_archives(QObject* parent = nullptr);
};
