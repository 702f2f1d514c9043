#pragma once

#include <QString>

#include <ctime>

#include <sys/types.h>

// What the file system says of a file without reading it: which file a
// path leads to, its kind, its size and the times of its last change.
//
// The window looks at the local files every second; reading one that did
// not change costs its whole size each time (up to the reading's limit, and
// a device can fill that limit). A file whose stamp is the one it had at an
// earlier reading holds what it held then, provided that reading came well
// after its last change: the kernel takes these times from a coarse clock,
// so two writes close together can carry the same time and the same size.
class FileStamp
{
public:
    // The stamp of the file at `path` now (following a symbolic link).
    static FileStamp of(const QString& path);

    // Whether the file is known to hold what it held when `earlier` was
    // taken: the same path leads to the same file, with the same size and
    // times, and its last change was already settled then. A file that was
    // missing either time is never known to be unchanged.
    bool unchangedSince(const FileStamp& earlier) const;

private:
    QString path_;
    bool exists_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    mode_t mode_ = 0;
    off_t size_ = 0;
    timespec modified_{};
    timespec changed_{};
    // When the stamp was taken, on the clock the file times come from.
    timespec taken_{};
};
