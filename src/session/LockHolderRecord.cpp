#include "LockHolderRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The note is shared by every user's managers: made once, writable by all.
// In a sticky directory such as /dev/shm a file of another user cannot be
// opened with O_CREAT, so it is opened first and made only when missing.
int openNote(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            ::fchmod(fd, 0666);
        else if (errno == EEXIST)
            fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd >= 0) {
        struct stat status = {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// What names the lock as it is now: its file's device and inode.
std::string lockIdentity(const std::string& lockFile)
{
    struct stat status = {};
    if (::stat(lockFile.c_str(), &status) != 0)
        return {};
    return std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

void empty(int fd)
{
    [[maybe_unused]] const int truncated = ::ftruncate(fd, 0);
}

} // namespace

LockHolderRecord::LockHolderRecord(std::string path) : path_(std::move(path)) {}

LockHolderRecord::~LockHolderRecord()
{
    release();
}

void LockHolderRecord::claim(const std::string& lockFile)
{
    release();
    fd_ = openNote(path_);
    if (fd_ < 0)
        return;
    // A manager that is looking at the note holds it for a moment; one that
    // holds it longer keeps this lock unnoted.
    bool locked = false;
    for (int attempt = 0; attempt < 100 && !locked; ++attempt) {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
        if (!locked)
            ::usleep(10 * 1000);
    }
    if (!locked) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    const std::string note = std::to_string(::getpid()) + " " + lockIdentity(lockFile) + "\n";
    empty(fd_);
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, note.data(), note.size(), 0);
}

void LockHolderRecord::release()
{
    if (fd_ < 0)
        return;
    empty(fd_);
    ::close(fd_);
    fd_ = -1;
}

namespace {

// The dead holder the note names, read under a lock on the note that
// `fd` holds.
std::optional<pid_t> deadHolder(int fd, const std::string& lockFile)
{
    char text[128] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    char identity[96] = {};
    if (got > 0 && std::sscanf(text, "%ld %95s", &pid, identity) == 2 && pid > 0 && pid != ::getpid() &&
        lockIdentity(lockFile) == identity && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return static_cast<pid_t>(pid);
    return std::nullopt;
}

} // namespace

std::optional<pid_t> LockHolderRecord::abandonedBy(const std::string& path, const std::string& lockFile)
{
    const int fd = openNote(path);
    if (fd < 0)
        return std::nullopt;
    std::optional<pid_t> holder;
    // A holder alive keeps the note locked.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        holder = deadHolder(fd, lockFile);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return holder;
}

bool LockHolderRecord::takeOver(const std::string& path, const std::string& lockFile, pid_t holder)
{
    const int fd = openNote(path);
    if (fd < 0)
        return false;
    bool taken = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        taken = deadHolder(fd, lockFile) == holder;
        if (taken)
            empty(fd);
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return taken;
}
