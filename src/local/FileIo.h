#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// The few system calls the local files are read and written with, each
// retried where a signal cut it short, each giving 0 or the errno of its
// failure.
class FileIo
{
public:
    // The system's words for `error`.
    static QString reason(int error);

    // Writes all of `bytes` at `offset`; `written` gets how far it got.
    static int writeAt(int fd, const QByteArray& bytes, qint64 offset, qint64* written);
    // All bytes of the open regular file `fd`, from its start, up to `size`.
    static int readAll(int fd, qint64 size, QByteArray* bytes);

    // Makes a file that no one else has opened beside `path`: a hidden name
    // made of the file's own, so that nothing that looks for the file or its
    // copies by their names takes it, and that a later save recognises it as
    // left behind. `fd` gets it open for writing; `name` its path.
    static int createTemporary(const QString& path, mode_t mode, int* fd, QString* name);
    // Whether `name` (a file name, no directory) is one that
    // createTemporary makes for a file named `base` or for one of its
    // copies.
    static bool isTemporaryOf(const QString& name, const QString& base);

    // Makes the entries of `directory` (its renames, links and removals)
    // durable.
    static int syncDirectory(const QString& directory);
};
