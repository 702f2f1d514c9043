#include "LocalPolicyFile.h"

#include "FileIo.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LocalPolicyFile::isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString LocalPolicyFile::simplified(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            blank = !result.isEmpty();
            continue;
        }
        if (blank)
            result += QLatin1Char(' ');
        blank = false;
        result += c;
    }
    return result;
}

LocalPolicyFile::Reading LocalPolicyFile::read(const QString& path)
{
    return read(path, maximumFileBytes);
}

LocalPolicyFile::Reading LocalPolicyFile::read(const QString& path, qint64 maximumBytes)
{
    Reading reading;
    const FileStamp stamp = FileStamp::of(path);
    QFile file(path);
    reading.exists = QFileInfo::exists(path);
    reading.stamp = stamp;
    // A device or a pipe in the file's place is no file of rules: opening a
    // pipe would wait for a writer, and a device may never end.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        reading.opened = true;
        reading.complete = false;
        reading.lossy = true;
        return reading;
    }
    if (!file.open(QIODevice::ReadOnly))
        return reading;
    reading.opened = true;

    // One byte more than the limit tells whether the file goes on.
    QByteArray bytes;
    if (file.size() > 0)
        bytes.reserve(static_cast<int>(qMin<qint64>(file.size(), maximumBytes) + 1));
    while (bytes.size() <= maximumBytes) {
        // In pieces: a read asks for room for all it may get.
        const QByteArray piece = file.read(qMin<qint64>(maximumBytes + 1 - bytes.size(), 1024 * 1024));
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                reading.complete = false;
            break;
        }
        bytes += piece;
    }
    if (bytes.size() > maximumBytes) {
        // What is read ends with the last whole line within the limit.
        bytes.truncate(static_cast<int>(maximumBytes));
        bytes.truncate(bytes.lastIndexOf('\n') + 1);
        reading.complete = false;
    }
    const bool complete = reading.complete;
    const bool exists = reading.exists;
    reading = parse(bytes);
    reading.exists = exists;
    reading.opened = true;
    reading.complete = complete;
    reading.lossy = reading.lossy || !complete;
    reading.stamp = stamp;
    return reading;
}

LocalPolicyFile::Reading LocalPolicyFile::parse(const QByteArray& bytes)
{
    Reading reading;
    reading.exists = true;
    reading.opened = true;
    reading.bytes = bytes;
    if (bytes.isEmpty())
        return reading;
    reading.rawLines = bytes.split('\n');
    reading.endsWithLineFeed = bytes.endsWith('\n');
    if (reading.endsWithLineFeed)
        reading.rawLines.removeLast();

    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    for (int index = 0; index < reading.rawLines.size(); ++index) {
        const QByteArray& raw = reading.rawLines.at(index);
        if (raw.size() > maximumLineBytes) {
            // Longer than any rule or entry.
            reading.lossy = true;
            continue;
        }
        QTextCodec::ConverterState state;
        QString text = utf8->toUnicode(raw.constData(), raw.size(), &state);
        if (state.remainingChars > 0)
            // A sequence cut by the line's end is shown like any bad byte.
            text += QChar(QChar::ReplacementCharacter);
        if (state.invalidChars > 0 || state.remainingChars > 0)
            reading.lossy = true;
        const QString line = simplified(text);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        reading.lines.append(line);
        reading.lineOf.append(index);
    }
    return reading;
}

QByteArray LocalPolicyFile::merged(const Reading& base, const QList<Line>& lines)
{
    QVector<bool> kept(base.lines.size(), false);
    for (const Line& line : lines) {
        if (line.source >= 0 && line.source < kept.size())
            kept[line.source] = true;
    }
    const auto bytesOf = [&base](const Line& line) {
        if (line.text)
            return *line.text;
        return base.rawLines.value(base.lineOf.value(line.source, -1));
    };

    QList<QByteArray> out;
    // Whether the last line of `out` is the base's last line as it stands,
    // which keeps its missing line feed.
    bool endsAsBase = false;
    int next = 0;
    const int lastEntryLine = base.lineOf.isEmpty() ? -1 : base.lineOf.last();
    const auto rest = [&] {
        for (; next < lines.size(); ++next) {
            out.append(bytesOf(lines.at(next)));
            endsAsBase = false;
        }
    };
    int entry = 0;
    for (int index = 0; index < base.rawLines.size(); ++index) {
        const bool isEntry = entry < base.lineOf.size() && base.lineOf.at(entry) == index;
        if (!isEntry) {
            out.append(base.rawLines.at(index));
            endsAsBase = index == base.rawLines.size() - 1;
        } else {
            if (kept.at(entry) && next < lines.size()) {
                const Line& line = lines.at(next++);
                out.append(bytesOf(line));
                endsAsBase = index == base.rawLines.size() - 1 && line.source == entry && !line.text;
            }
            ++entry;
        }
        if (index == lastEntryLine)
            rest();
    }
    rest();

    QByteArray content;
    for (int i = 0; i < out.size(); ++i) {
        content += out.at(i);
        if (i < out.size() - 1 || !endsAsBase || base.endsWithLineFeed)
            content += '\n';
    }
    return content;
}

LocalPolicyFile::WriteResult LocalPolicyFile::write(const QString& path, const QByteArray& content,
                                                    QString* error, QString* restoreError)
{
    const auto fail = [error](int code) {
        if (error)
            *error = FileIo::reason(code);
    };
    if (path.isEmpty()) {
        fail(ENOENT);
        return WriteResult::CannotOpen;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail(errno);
        return WriteResult::CannotOpen;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        fail(errno);
        ::close(fd);
        return WriteResult::CannotOpen;
    }
    // What the file holds now, to put back when the new bytes do not all
    // fit. A device has nothing to put back and no length to cut.
    const bool regular = S_ISREG(status.st_mode);
    QByteArray previous;
    if (regular) {
        if (const int code = FileIo::readAll(fd, status.st_size, &previous)) {
            fail(code);
            ::close(fd);
            return WriteResult::CannotOpen;
        }
    }

    qint64 written = 0;
    bool shortened = false;
    int code = FileIo::writeAt(fd, content, 0, &written);
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (code == 0 && regular && content.size() < previous.size()) {
        if (::ftruncate(fd, content.size()) != 0)
            code = errno;
        else
            shortened = true;
        if (code == 0 && ::fsync(fd) != 0)
            code = errno;
    }
    if (code == 0) {
        if (::close(fd) != 0) {
            // The bytes may not have reached the file; it is no longer open
            // to put the old ones back.
            fail(errno);
            if (restoreError)
                *restoreError = FileIo::reason(errno);
            return WriteResult::LeftPartlyWritten;
        }
        return WriteResult::Ok;
    }
    fail(code);

    // The old bytes go back where new ones were written: only that part
    // needs room again, so a full disk or a size limit that stopped the new
    // bytes lets the old ones back. The file is then cut to its old length
    // (it may have grown).
    int restoreCode = 0;
    if (regular) {
        const QByteArray overwritten = shortened ? previous : previous.left(static_cast<int>(written));
        qint64 putBack = 0;
        restoreCode = FileIo::writeAt(fd, overwritten, 0, &putBack);
        if (restoreCode == 0 && ::ftruncate(fd, previous.size()) != 0)
            restoreCode = errno;
        if (restoreCode == 0 && ::fsync(fd) != 0)
            restoreCode = errno;
    } else if (written > 0) {
        restoreCode = code;
    }
    ::close(fd);
    if (restoreCode != 0) {
        if (restoreError)
            *restoreError = FileIo::reason(restoreCode);
        return WriteResult::LeftPartlyWritten;
    }
    return WriteResult::WriteFailed;
}

bool LocalPolicyFile::copy(const QString& path, const QString& copyPath, QString* error, bool replace)
{
    const auto fail = [error](int code) {
        if (error)
            *error = FileIo::reason(code);
        return false;
    };
    const int source = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return fail(errno);
    struct stat status = {};
    if (::fstat(source, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int code = S_ISREG(status.st_mode) ? errno : EINVAL;
        ::close(source);
        return fail(code);
    }
    QByteArray bytes;
    if (const int code = FileIo::readAll(source, status.st_size, &bytes)) {
        ::close(source);
        return fail(code);
    }
    ::close(source);

    // The bytes go to a file of their own that takes the copy's name only
    // once they are all on the disk: a copy is whole or not there. It may
    // hold what only some may read: it has the file's own permissions from
    // its first byte on.
    int target = -1;
    QString temporary;
    if (const int code = FileIo::createTemporary(copyPath, status.st_mode & 0777, &target, &temporary))
        return fail(code);
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(copyPath);
    qint64 written = 0;
    int code = FileIo::writeAt(target, bytes, 0, &written);
    if (code == 0 && ::fchmod(target, status.st_mode & 0777) != 0)
        code = errno;
    if (code == 0 && ::fsync(target) != 0)
        code = errno;
    if (::close(target) != 0 && code == 0)
        code = errno;
    if (code == 0) {
        if (replace) {
            code = ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
        } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            code = errno;
            // Where the file system cannot rename without replacing, a
            // second name is never given over an existing one either.
            if (code == EINVAL || code == ENOSYS)
                code = ::link(from.constData(), to.constData()) == 0 ? 0 : errno;
        }
    }
    ::unlink(from.constData());
    if (code != 0)
        return fail(code);
    FileIo::syncDirectory(QFileInfo(copyPath).absolutePath());
    return true;
}

QString LocalPolicyFile::backupPath(const QString& path, const QDateTime& when)
{
    return path + QStringLiteral(".old.") +
           when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
