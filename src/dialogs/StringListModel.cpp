/*
 * Serves a private copy of a string list to Qt views, one row per string; a request outside the
 * rows or for a non-display role gets an empty QVariant.
 */
#include "StringListModel.h"

StringListModel::StringListModel(QObject* parent, const QStringList* list) : QAbstractListModel(parent)
{
    if (list)
        strings = *list;
}

int StringListModel::rowCount(const QModelIndex&) const
{
    return strings.size();
}

QVariant StringListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= strings.size() || role != Qt::DisplayRole)
        return QVariant();
    return strings.at(index.row());
}

QVariant StringListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return tr("Name");
    // The section number is zero-based and used as it comes, so the first row is labelled "Row 0".
    return tr("Row %1").arg(section);
}
