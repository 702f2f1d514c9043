#include "RestoreDirectories.h"

#include <QDir>
#include <QFileInfo>

bool RestoreDirectories::usable(const QString& directory)
{
    const QFileInfo info(directory);
    return !directory.isEmpty() && info.isAbsolute() && info.isDir();
}

QString RestoreDirectories::startFor(const QString& resource) const
{
    // A directory remembered may have gone since.
    const QString last = last_.value(resource);
    if (usable(last))
        return last;
    if (usable(resource))
        return QFileInfo(resource).absoluteFilePath();
    return QDir::homePath();
}

void RestoreDirectories::remember(const QString& resource, const QString& directory)
{
    if (usable(directory))
        last_.insert(resource, directory);
}
