#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

// How long after a change its time stops being shared with a later one:
// well over the kernel's clock tick, and over the rounding of file systems
// that keep coarser times.
constexpr long long settledNanoseconds = 2000000000LL;

long long nanoseconds(const timespec& time)
{
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    stamp.path_ = path;
    // Taken before the file is looked at: a change after this moment has a
    // later time than the one this stamp may record.
    clock_gettime(CLOCK_REALTIME, &stamp.taken_);
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.exists_ = true;
    stamp.device_ = status.st_dev;
    stamp.inode_ = status.st_ino;
    stamp.mode_ = status.st_mode;
    stamp.size_ = status.st_size;
    stamp.modified_ = status.st_mtim;
    stamp.changed_ = status.st_ctim;
    return stamp;
}

bool FileStamp::unchangedSince(const FileStamp& earlier) const
{
    if (!exists_ || !earlier.exists_ || path_ != earlier.path_)
        return false;
    if (device_ != earlier.device_ || inode_ != earlier.inode_ || mode_ != earlier.mode_ || size_ != earlier.size_ ||
        !sameTime(modified_, earlier.modified_) || !sameTime(changed_, earlier.changed_))
        return false;
    const long long lastChange = std::max(nanoseconds(modified_), nanoseconds(changed_));
    return nanoseconds(earlier.taken_) - lastChange >= settledNanoseconds;
}
