#include "SaveLock.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SaveLock::SaveLock(const QString& directory, std::chrono::milliseconds wait)
{
    fd_ = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            error_ = 0;
            return;
        }
        error_ = errno;
        if (error_ == EINTR)
            continue;
        if (error_ != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline)
            return;
        // Another save writes and renames its file: that takes a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SaveLock::~SaveLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool SaveLock::busy() const
{
    return error_ == EWOULDBLOCK;
}
