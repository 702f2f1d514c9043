#pragma once

#include <QAbstractListModel>
#include <QStringList>

// A one-column list of texts, copied when the model is made, headed "Name".
class StringListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // `list` is copied; null stands for an empty list.
    StringListModel(QObject* parent, const QStringList* list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList strings;
};
