#pragma once

#include "LocalPolicyFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// A save of a local file, from the check that it still holds what the user
// edited to the new bytes on the disk, with a copy of the old ones beside.
//
// The client service reads the file by its name at any moment, and the
// manager can be killed at any moment: wherever it can, the save writes the
// new bytes to a file of their own in the same directory and renames that
// over the old one, so that a reader, or a save cut short, sees the old
// bytes or the new and never a mix. The new file takes the old one's owner,
// group, mode and extended attributes (its ACL among them). Where a new
// file in its place would not be the same file to the system (a symbolic
// link, a file with other names, an owner this user cannot give a new file,
// attributes it cannot copy, a directory it may not write, a file mounted
// over its name, a disk with no room for a second copy), the new bytes are
// written over the old ones in place instead, and the old ones are put back
// when the write stops part way (LocalPolicyFile::write).
//
// Saves of the files of one directory take turns among all managers of the
// host (SaveLock): from the reading that tells whether the file still holds
// what the user edited to the rename, no other save can come between.
class LocalFileSave
{
public:
    enum class Outcome
    {
        Saved,
        // The file no longer holds what the save was told to expect:
        // nothing was written; `current` is what it holds now.
        ChangedOnDisk,
        // Another save of the directory kept its lock all the time the save
        // waited: nothing was written.
        Busy,
        // The file could not be read whole, so it cannot be compared:
        // nothing was written.
        CannotRead,
        // The copy of the old bytes could not be made (`copyPath` says
        // where it was to go): nothing was written. Saving again with
        // `withoutCopy` writes without one.
        CopyFailed,
        // As LocalPolicyFile::WriteResult.
        CannotOpen,
        WriteFailed,
        LeftPartlyWritten,
    };
    // How the new bytes reached the file.
    enum class Way
    {
        None,
        // A new file renamed over the old one.
        Replaced,
        // Written over the old bytes of the same file.
        InPlace,
    };

    struct Options
    {
        // Write even when no copy can be made.
        bool withoutCopy = false;
        // How many copies of the file to keep after a save that succeeded,
        // the newest; fewer than 0 keeps all.
        int keptCopies = 10;
        // When the save is made, for the copy's name (now, when not valid).
        QDateTime now;
        // How long to wait for another save of the directory to end.
        int lockWaitMilliseconds = 5000;
    };

    struct Result
    {
        Outcome outcome = Outcome::CannotOpen;
        Way way = Way::None;
        // The copy made, or the one that could not be made (CopyFailed);
        // empty when there is none (no file yet, or withoutCopy).
        QString copyPath;
        // The system's reason of a failure, and why the old bytes could not
        // be put back (LeftPartlyWritten).
        QString reason;
        QString restoreReason;
        // ChangedOnDisk: what the file holds now (`exists` and `bytes`).
        LocalPolicyFile::Reading current;
        // The older copies removed after the save.
        QStringList removedCopies;
    };

    // Writes `content` to the file at `path` if it still holds what
    // `expected` holds (the same bytes, or no file when `expected` has
    // none).
    static Result save(const QString& path, const LocalPolicyFile::Reading& expected, const QByteArray& content,
                       const Options& options);

    // The copies of `path` that saves made, "<path>.old.yyyy-MM-ddTHH:mm:ss",
    // newest first.
    static QStringList copiesOf(const QString& path);
};
