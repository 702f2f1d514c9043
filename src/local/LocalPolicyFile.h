#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The local policy files (the local schedule and the restriction lists) are
// plain UTF-8 text that administrators write, often by hand, and that the
// client service reads on its own. This reads and rewrites one of them the
// way both formats share: a line is taken with its blanks (spaces, tabs and
// the other ASCII white space) as single spaces and trimmed; empty lines and
// comments ("#" first) are left out. Writing back keeps every line that was
// not edited as its bytes stand.
class LocalPolicyFile
{
public:
    // A line longer than this cannot be a rule or an entry: it is left out
    // of the reading, and the reading counts as lossy.
    static constexpr qint64 maximumLineBytes = 64 * 1024;
    // Reading stops after this much; what follows is left out (lossy), and
    // a reading that is not complete is never written back. A schedule of
    // half a million rules stays below it: the files are the
    // administrator's, and it only keeps a damaged or wrong file (a device,
    // a log) from filling the memory.
    static constexpr qint64 maximumFileBytes = 64 * 1024 * 1024;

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
        // the limit, or what lies beyond the size limit.
        bool lossy = false;
        // The bytes read, and whether they are the whole file (not cut at
        // the size limit or by a failing read). Writing back keeps what
        // they hold.
        QByteArray bytes;
        bool complete = true;
        // The bytes of each line (without its line feed), and for each of
        // `lines` the index of its own among them.
        QList<QByteArray> rawLines;
        QVector<int> lineOf;
        // Whether the last line ended with a line feed.
        bool endsWithLineFeed = true;
        // The file as it stood just before it was read.
        FileStamp stamp;
    };

    static Reading read(const QString& path);
    // The same, reading at most `maximumBytes`.
    static Reading read(const QString& path, qint64 maximumBytes);
    // The same reading of bytes held in memory.
    static Reading parse(const QByteArray& bytes);

    // A line's text as reading takes it: ASCII white space as single spaces,
    // trimmed. Other white space (a no-break space) is text like any other.
    static QString simplified(const QString& text);
    // Whether reading takes `c` for white space: ASCII white space only.
    static bool isBlank(QChar c);

    // One line of a file written back: `source` is the index in the base
    // reading's `lines` of the line it was read from, or -1 for a new one;
    // `text` is what is written, or nothing to write the source line's own
    // bytes as they stand.
    struct Line
    {
        int source = -1;
        std::optional<QByteArray> text;
    };
    // The file `base` was read from, with its lines replaced by `lines`:
    // every other line (comments, blank lines, lines that are no entry)
    // stays in its place, the places of the lines that are still there are
    // taken by `lines` in their order, and the lines beyond those follow the
    // base's last entry line (or its end, when it had none). A source line
    // left out of `lines` is gone.
    static QByteArray merged(const Reading& base, const QList<Line>& lines);

    enum class WriteResult
    {
        Ok,
        // The file could not be opened for writing: nothing was written.
        CannotOpen,
        // Not all of `content` reached the file (a full disk, a size limit,
        // an I/O error); the file holds its previous bytes again.
        WriteFailed,
        // As WriteFailed, but the previous bytes could not be put back
        // either: the file is left partly written.
        LeftPartlyWritten,
    };
    // Rewrites the file in place, so that the client service, which reads
    // it by its name, and other names of the file see the new bytes, and its
    // owner and mode stay. The new bytes are written over the old ones and
    // the file is cut to their length only once they are all there; they
    // reach the disk (fsync) before Ok. `error` gets the system's reason of
    // a failure; `restoreError` the reason the old bytes could not be put
    // back.
    static WriteResult write(const QString& path, const QByteArray& content, QString* error = nullptr,
                             QString* restoreError = nullptr);

    // Makes `copyPath` a copy of the file at `path`, with its permissions,
    // on the disk before it returns, and whole or not there at all, however
    // the process ends; never replaces an existing file unless `replace`.
    // False, with the system's reason in `error`, when it cannot.
    static bool copy(const QString& path, const QString& copyPath, QString* error = nullptr,
                     bool replace = false);

    // Where the copy of `path` made before a save at `when` goes:
    // "<path>.old.yyyy-MM-ddTHH:mm:ss" in local time.
    static QString backupPath(const QString& path, const QDateTime& when);
};
