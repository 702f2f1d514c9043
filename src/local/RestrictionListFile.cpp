#include "RestrictionListFile.h"

#include "SystemLayout.h"

#include <QCoreApplication>

QString RestrictionListFile::path(const std::string& systemName)
{
    return QString::fromStdString(SystemLayout::path("etc/halvane_restriction.list." + systemName));
}

LocalPolicyFile::Reading RestrictionListFile::read(const QString& path)
{
    return LocalPolicyFile::read(path);
}

QByteArray RestrictionListFile::content(const QStringList& entries)
{
    QByteArray content;
    for (const QString& entry : entries) {
        if (entry.isEmpty())
            continue;
        content += entry.toUtf8();
        content += '\n';
    }
    return content;
}

QString RestrictionListFile::problem(const QStringList& entries, int* row)
{
    for (int r = 0; r < entries.size(); ++r) {
        const QString& entry = entries.at(r);
        if (entry.toUtf8().size() > LocalPolicyFile::maximumLineBytes) {
            if (row)
                *row = r;
            return QCoreApplication::translate("RestrictionListFile",
                                               "Restriction %1 is too long to be written.")
                .arg(r + 1);
        }
        if (!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')))
            continue;
        if (row)
            *row = r;
        return QCoreApplication::translate("RestrictionListFile", "Restriction %1 holds a line break.")
            .arg(r + 1);
    }
    return QString();
}
