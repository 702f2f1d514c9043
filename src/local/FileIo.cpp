#include "FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What every temporary name carries after the file's own.
const QString temporaryMark = QStringLiteral(".hvc-save-");

} // namespace

QString FileIo::reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

int FileIo::writeAt(int fd, const QByteArray& bytes, qint64 offset, qint64* written)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done),
                                   static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *written = done;
            return errno;
        }
        done += n;
    }
    *written = done;
    return 0;
}

int FileIo::readAll(int fd, qint64 size, QByteArray* bytes)
{
    bytes->resize(static_cast<int>(size));
    qint64 done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(fd, bytes->data() + done, static_cast<size_t>(size - done), static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        done += n;
    }
    bytes->resize(static_cast<int>(done));
    return 0;
}

int FileIo::createTemporary(const QString& path, mode_t mode, int* fd, QString* name)
{
    const QFileInfo info(path);
    int code = EEXIST;
    for (int attempt = 0; attempt < 16 && code == EEXIST; ++attempt) {
        const QString candidate = info.absolutePath() + QStringLiteral("/.") + info.fileName() + temporaryMark +
                                  QString::number(QRandomGenerator::system()->generate64(), 36);
        const int opened =
            ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (opened >= 0) {
            *fd = opened;
            *name = candidate;
            return 0;
        }
        code = errno;
    }
    return code;
}

bool FileIo::isTemporaryOf(const QString& name, const QString& base)
{
    // ".<base>.hvc-save-…" for the file, ".<base>.old.<time>.hvc-save-…"
    // for a copy of it.
    const QString start = QStringLiteral(".") + base;
    if (!name.startsWith(start))
        return false;
    const QString rest = name.mid(start.size());
    return rest.startsWith(temporaryMark) ||
           (rest.startsWith(QStringLiteral(".old.")) && rest.contains(temporaryMark));
}

int FileIo::syncDirectory(const QString& directory)
{
    const int fd = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int code = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return code;
}
