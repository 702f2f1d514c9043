#include "LocalFileSave.h"

#include "FileIo.h"
#include "SaveLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Outcome = LocalFileSave::Outcome;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The directory the name is in, as named: a symbolic link's own.
QString directoryOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// The mount a name belongs to; nothing where the system does not say.
std::optional<quint64> mountOf(const QString& path)
{
    struct statx status = {};
    if (::statx(AT_FDCWD, encoded(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) != 0 ||
        !(status.stx_mask & STATX_MNT_ID))
        return std::nullopt;
    return status.stx_mnt_id;
}

// Whether the name `path` is a mount of its own (a file mounted over it):
// a file renamed into the directory would not take its place.
bool mountedOver(const QString& path, const struct stat& status)
{
    const std::optional<quint64> file = mountOf(path);
    const std::optional<quint64> directory = mountOf(directoryOf(path));
    if (file && directory)
        return *file != *directory;
    struct stat parent = {};
    return ::stat(encoded(directoryOf(path)).constData(), &parent) != 0 || parent.st_dev != status.st_dev;
}

// The copies of `path` that are the same file as it: a save that was cut
// short between linking its copy and renaming the new file leaves one.
QStringList copiesSharing(const QString& path, const struct stat& status)
{
    QStringList sharing;
    for (const QString& copy : LocalFileSave::copiesOf(path)) {
        struct stat other = {};
        if (::lstat(encoded(copy).constData(), &other) == 0 && other.st_dev == status.st_dev &&
            other.st_ino == status.st_ino)
            sharing << copy;
    }
    return sharing;
}

// What saves cut short left behind; no other save of the directory runs
// while the lock is held, so none of them is in use.
void removeLeftTemporaries(const QString& path)
{
    const QString base = QFileInfo(path).fileName();
    const QDir directory(directoryOf(path));
    const QStringList names = directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (FileIo::isTemporaryOf(name, base))
            ::unlink(encoded(directory.filePath(name)).constData());
    }
}

// The names of the extended attributes of `fd`; false when they cannot be
// listed (none, where the file system keeps none).
bool attributeNames(int fd, std::vector<QByteArray>* names)
{
    names->clear();
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(static_cast<int>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), static_cast<size_t>(list.size()));
        if (got < 0) {
            if (errno == ERANGE)
                continue;
            return false;
        }
        list.truncate(static_cast<int>(got));
        for (const QByteArray& name : list.split('\0')) {
            if (!name.isEmpty())
                names->push_back(name);
        }
        return true;
    }
}

// Gives `to` exactly the extended attributes of `from` (the access ACL is
// one of them); 0, or the errno of what could not be copied.
int copyAttributes(int from, int to)
{
    std::vector<QByteArray> names;
    std::vector<QByteArray> own;
    if (!attributeNames(from, &names) || !attributeNames(to, &own))
        return errno ? errno : EIO;
    for (const QByteArray& name : names) {
        QByteArray value;
        for (;;) {
            const ssize_t size = ::fgetxattr(from, name.constData(), nullptr, 0);
            if (size < 0)
                return errno;
            value.resize(static_cast<int>(size));
            const ssize_t got = ::fgetxattr(from, name.constData(), value.data(), static_cast<size_t>(size));
            if (got >= 0) {
                value.truncate(static_cast<int>(got));
                break;
            }
            if (errno != ERANGE)
                return errno;
        }
        if (::fsetxattr(to, name.constData(), value.constData(), static_cast<size_t>(value.size()), 0) != 0)
            return errno;
    }
    // What the new file got from its directory (a default ACL) and the old
    // one does not have.
    for (const QByteArray& name : own) {
        if (std::find(names.begin(), names.end(), name) == names.end() &&
            ::fremovexattr(to, name.constData()) != 0)
            return errno;
    }
    return 0;
}

// The new file, written beside the old one and ready to be renamed over it.
struct Replacement
{
    enum class State
    {
        Ready,
        // The file cannot be replaced by a new one: written in place.
        InPlace,
        // The new bytes could not be written; the file is untouched.
        Failed,
    };
    State state = State::InPlace;
    QString temporary;
    int error = 0;
};

bool wantsRoom(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

// Writes `content` to a new file beside `path` that takes the old file's
// owner, group, mode and attributes (`old`, when there is one).
Replacement prepareReplacement(const QString& path, const struct stat* old, const QByteArray& content)
{
    Replacement replacement;
    int fd = -1;
    // A new file is made as any other is (the umask decides); one that
    // replaces another is nobody's but ours until it has the old one's
    // mode.
    if (FileIo::createTemporary(path, old ? 0600 : 0666, &fd, &replacement.temporary) != 0)
        // A directory this user may not write, or no room for one more file.
        return replacement;
    const auto giveUp = [&](Replacement::State state, int code) {
        ::close(fd);
        ::unlink(encoded(replacement.temporary).constData());
        replacement.temporary.clear();
        replacement.state = state;
        replacement.error = code;
        return replacement;
    };

    qint64 written = 0;
    if (const int code = FileIo::writeAt(fd, content, 0, &written))
        // With no room for a second copy of the file, the new bytes may
        // still fit over the old ones.
        return giveUp(wantsRoom(code) ? Replacement::State::InPlace : Replacement::State::Failed, code);

    if (old) {
        struct stat made = {};
        if (::fstat(fd, &made) != 0)
            return giveUp(Replacement::State::InPlace, errno);
        if ((made.st_uid != old->st_uid || made.st_gid != old->st_gid) &&
            ::fchown(fd, old->st_uid, old->st_gid) != 0)
            // An owner this user cannot give a file.
            return giveUp(Replacement::State::InPlace, errno);
        if (::fchmod(fd, old->st_mode & 07777) != 0)
            return giveUp(Replacement::State::InPlace, errno);
        const int source = ::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (source < 0)
            return giveUp(Replacement::State::InPlace, errno);
        const int code = copyAttributes(source, fd);
        ::close(source);
        if (code != 0)
            return giveUp(Replacement::State::InPlace, code);
    }
    if (::fsync(fd) != 0)
        return giveUp(wantsRoom(errno) ? Replacement::State::InPlace : Replacement::State::Failed, errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(encoded(replacement.temporary).constData());
        replacement.temporary.clear();
        replacement.state = wantsRoom(code) ? Replacement::State::InPlace : Replacement::State::Failed;
        replacement.error = code;
        return replacement;
    }
    replacement.state = Replacement::State::Ready;
    return replacement;
}

// Turns each of `copies` (the same file as the one about to be written in
// place) into a file of its own with the same bytes, so that writing the
// file does not change them; the reason of the first that could not be.
QString separateCopies(const QStringList& copies)
{
    for (const QString& copy : copies) {
        QString reason;
        if (!LocalPolicyFile::copy(copy, copy, &reason, true))
            return reason;
    }
    return QString();
}

// Keeps the `kept` newest copies of `path`, `made` (the copy this save
// made) first among them; the others are removed and returned. A save that
// made no copy removes none: the copies there are all the history left.
QStringList pruneCopies(const QString& path, const QString& made, int kept)
{
    QStringList removed;
    if (kept < 0 || made.isEmpty())
        return removed;
    QStringList copies = LocalFileSave::copiesOf(path);
    if (!made.isEmpty() && copies.removeAll(made) > 0)
        copies.prepend(made);
    for (int i = kept; i < copies.size(); ++i) {
        if (::unlink(encoded(copies.at(i)).constData()) == 0)
            removed << copies.at(i);
    }
    return removed;
}

} // namespace

QStringList LocalFileSave::copiesOf(const QString& path)
{
    const QFileInfo info(path);
    const QString start = info.fileName() + QStringLiteral(".old.");
    static const QRegularExpression time(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}$"));
    const QDir directory(info.absolutePath());
    QStringList copies;
    for (const QString& name : directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
        if (name.startsWith(start) && time.match(name.mid(start.size())).hasMatch())
            copies << directory.filePath(name);
    }
    // The time in the name sorts as it runs.
    std::sort(copies.begin(), copies.end(), std::greater<QString>());
    return copies;
}

LocalFileSave::Result LocalFileSave::save(const QString& path, const LocalPolicyFile::Reading& expected,
                                          const QByteArray& content, const Options& options)
{
    Result result;
    if (path.isEmpty()) {
        result.reason = FileIo::reason(ENOENT);
        return result;
    }
    const SaveLock lock(directoryOf(path), std::chrono::milliseconds(options.lockWaitMilliseconds));
    if (lock.busy()) {
        result.outcome = Outcome::Busy;
        return result;
    }
    if (lock.held())
        removeLeftTemporaries(path);

    // Under the lock: what the file holds now is what this save writes
    // over.
    const LocalPolicyFile::Reading current = LocalPolicyFile::read(path);
    if (current.exists && (!current.opened || !current.complete)) {
        result.outcome = Outcome::CannotRead;
        return result;
    }
    if (current.exists != expected.exists || current.bytes != expected.bytes) {
        result.outcome = Outcome::ChangedOnDisk;
        result.current = current;
        return result;
    }

    struct stat status = {};
    const bool named = ::lstat(encoded(path).constData(), &status) == 0;
    const bool missing = !named && errno == ENOENT;
    QStringList sharing;
    bool replace = missing;
    if (named && S_ISREG(status.st_mode)) {
        sharing = copiesSharing(path, status);
        replace = status.st_nlink <= 1 + static_cast<nlink_t>(sharing.size()) && !mountedOver(path, status);
    }

    Replacement replacement;
    if (replace) {
        replacement = prepareReplacement(path, missing ? nullptr : &status, content);
        if (replacement.state == Replacement::State::Failed) {
            result.outcome = Outcome::WriteFailed;
            result.way = Way::Replaced;
            result.reason = FileIo::reason(replacement.error);
            return result;
        }
        replace = replacement.state == Replacement::State::Ready;
    }
    const auto dropReplacement = [&replacement] {
        if (!replacement.temporary.isEmpty())
            ::unlink(encoded(replacement.temporary).constData());
        replacement.temporary.clear();
    };

    // The copy is whole on the disk before the file changes. Where the file
    // is replaced, the old file itself becomes the copy: a second name for
    // it costs no second copy of its bytes.
    const bool copied = current.exists && !options.withoutCopy;
    bool linked = false;
    if (copied) {
        result.copyPath = LocalPolicyFile::backupPath(
            path, options.now.isValid() ? options.now : QDateTime::currentDateTime());
        bool made = false;
        int code = 0;
        if (replace) {
            made = ::link(encoded(path).constData(), encoded(result.copyPath).constData()) == 0;
            code = made ? 0 : errno;
            linked = made;
        }
        if (!made && code != EEXIST)
            made = LocalPolicyFile::copy(path, result.copyPath, &result.reason);
        else if (!made)
            result.reason = FileIo::reason(code);
        if (!made) {
            dropReplacement();
            result.outcome = Outcome::CopyFailed;
            return result;
        }
    }

    if (replace) {
        if (::rename(encoded(replacement.temporary).constData(), encoded(path).constData()) == 0) {
            FileIo::syncDirectory(directoryOf(path));
            result.outcome = Outcome::Saved;
            result.way = Way::Replaced;
            result.removedCopies = pruneCopies(path, result.copyPath, options.keptCopies);
            return result;
        }
        // The name is not the directory's to give (a file mounted over it):
        // the file is written where it is.
        dropReplacement();
        if (linked) {
            ::unlink(encoded(result.copyPath).constData());
            if (!LocalPolicyFile::copy(path, result.copyPath, &result.reason)) {
                result.outcome = Outcome::CopyFailed;
                return result;
            }
        }
    }

    // Written in place, the file is the same file for every name it has:
    // copies that are that file too get their own bytes first.
    result.way = Way::InPlace;
    const QString unseparated = separateCopies(sharing);
    if (!unseparated.isEmpty()) {
        result.outcome = Outcome::WriteFailed;
        result.reason = unseparated;
        return result;
    }
    switch (LocalPolicyFile::write(path, content, &result.reason, &result.restoreReason)) {
    case LocalPolicyFile::WriteResult::Ok:
        result.outcome = Outcome::Saved;
        result.removedCopies = pruneCopies(path, result.copyPath, options.keptCopies);
        break;
    case LocalPolicyFile::WriteResult::CannotOpen:
        result.outcome = Outcome::CannotOpen;
        break;
    case LocalPolicyFile::WriteResult::WriteFailed:
        result.outcome = Outcome::WriteFailed;
        break;
    case LocalPolicyFile::WriteResult::LeftPartlyWritten:
        result.outcome = Outcome::LeftPartlyWritten;
        break;
    }
    return result;
}
