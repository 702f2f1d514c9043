#pragma once

#include <QHash>
#include <QString>

// Where the directory chooser of a restore opens, for the archives of one
// resource: the directory last restored to from that resource in this
// session, else the resource itself when it is a directory of this host,
// else the home directory. What is remembered lasts as long as the window.
class RestoreDirectories
{
public:
    QString startFor(const QString& resource) const;
    void remember(const QString& resource, const QString& directory);

private:
    static bool usable(const QString& directory);

    QHash<QString, QString> last_;
};
