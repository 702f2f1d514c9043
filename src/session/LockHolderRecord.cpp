#include "LockHolderRecord.h"

#include <cerrno>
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

std::optional<LockHolderRecord::Note> LockHolderRecord::parse(const std::string& text)
{
    // "<pid> <device>:<inode>\n", as claim() writes it.
    std::size_t at = 0;
    long long pid = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && pid <= 4194304) {
        pid = pid * 10 + (text[at] - '0');
        ++at;
    }
    if (at == 0 || pid <= 0 || pid > 4194304 || at >= text.size() || text[at] != ' ')
        return std::nullopt;
    const std::size_t start = ++at;
    while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == ':'))
        ++at;
    const std::string lock = text.substr(start, at - start);
    const std::size_t colon = lock.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == lock.size() ||
        lock.find(':', colon + 1) != std::string::npos || (at < text.size() && text.substr(at) != "\n"))
        return std::nullopt;
    return Note{static_cast<pid_t>(pid), lock};
}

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
    if (got <= 0)
        return std::nullopt;
    const std::optional<LockHolderRecord::Note> note =
        LockHolderRecord::parse(std::string(text, static_cast<std::size_t>(got)));
    if (note && note->pid != ::getpid() && lockIdentity(lockFile) == note->lock &&
        ::kill(note->pid, 0) != 0 && errno == ESRCH)
        return note->pid;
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
