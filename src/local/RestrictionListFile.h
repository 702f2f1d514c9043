#pragma once

#include "LocalPolicyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <string>

// A module's local restriction list: one entry per line.
class RestrictionListFile
{
public:
    // The list file of the module with the system name `systemName`.
    static QString path(const std::string& systemName);
    // The entries of the file at `path`.
    static LocalPolicyFile::Reading read(const QString& path);
    // A new file's text: every non-empty entry and a line feed, in order.
    static QByteArray content(const QStringList& entries);

    // An entry of the list shown: the entry of the base reading it was read
    // from (its index in the reading's lines, -1 for a new one) and its text.
    struct Entry
    {
        int source = -1;
        QString text;
    };
    static bool unchanged(const LocalPolicyFile::Reading& base, const Entry& entry);
    // The file `base` was read from, with its entries replaced by `entries`:
    // an entry left as it was read keeps its bytes, an edited or new one is
    // written as its text, empty ones are left out, and comments and blank
    // lines stay where they are (LocalPolicyFile::merged).
    static QByteArray content(const LocalPolicyFile::Reading& base, const QList<Entry>& entries);

    // Why `entries` cannot be written so that they read back the same, or
    // an empty text: an entry with a line break, one that would read as a
    // comment, or with blanks that reading drops or joins, or one longer
    // than reading takes. `row` gets the entry. Only the entries for which
    // `check` is true (all when it is empty) are looked at.
    static QString problem(const QStringList& entries, int* row = nullptr, const QList<bool>& check = {});
    // The same for the entries that `content` writes anew.
    static QString problem(const LocalPolicyFile::Reading& base, const QList<Entry>& entries,
                           int* row = nullptr);
};
