#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The local policy files (the local schedule and the restriction lists) are
// plain UTF-8 text that the client service reads on its own. This reads and
// rewrites one of them the way both formats share: a line is taken with its
// tabs as spaces, trimmed and with every run of white space reduced to one
// space; empty lines and comments ("#" first) are left out.
class LocalPolicyFile
{
public:
    // A line longer than this cannot be a rule or an entry: it is left out
    // of the reading, and the reading counts as lossy.
    static constexpr qint64 maximumLineBytes = 64 * 1024;
    // Reading stops after this much; what follows is left out (lossy).
    static constexpr qint64 maximumFileBytes = 8 * 1024 * 1024;

    struct Reading
    {
        // The file exists.
        bool exists = false;
        // The file could be opened for reading.
        bool opened = false;
        // The lines that are neither empty nor comments, in file order.
        QStringList lines;
        // Something of the file is not in `lines` as its bytes stand: bytes
        // that are not UTF-8 (shown as replacement characters), lines over
        // the limit, or what lies beyond the size limit. Writing the file
        // over would lose it.
        bool lossy = false;
    };

    static Reading read(const QString& path);

    enum class WriteResult
    {
        Ok,
        // The file could not be opened for writing: nothing was written.
        CannotOpen,
        // The file was opened (and so emptied) but not all of `content`
        // reached it (a full disk, an I/O error).
        WriteFailed,
    };
    // Rewrites the file in place: truncated, then written and flushed.
    // `error` gets the system's reason of a failure.
    static WriteResult write(const QString& path, const QByteArray& content, QString* error = nullptr);

    // Where the copy of `path` made before a save at `when` goes:
    // "<path>.old.yyyy-MM-ddTHH:mm:ss" in local time.
    static QString backupPath(const QString& path, const QDateTime& when);
};
