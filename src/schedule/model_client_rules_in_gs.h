#pragma once

#include <QStandardItemModel>

// The Schedule tab: the global schedule rules that concern this client.
class model_client_rules_in_gs : public QStandardItemModel
{
public:
    explicit model_client_rules_in_gs(QObject* parent = nullptr);
};
