#pragma once

#include "LocalPolicyFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

// A module's local restriction list: one entry per line, nothing else.
class RestrictionListFile
{
public:
    // The list file of the module with the system name `systemName`.
    static QString path(const std::string& systemName);
    // The entries of the file at `path`.
    static LocalPolicyFile::Reading read(const QString& path);
    // The file's text: every non-empty entry and a line feed, in order.
    static QByteArray content(const QStringList& entries);
    // Why `entries` cannot be written so that they read back the same (an
    // entry with a line break, or longer than reading takes), or an empty
    // text. `row` gets the entry.
    static QString problem(const QStringList& entries, int* row = nullptr);
};
