#include "LocalPolicyFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

LocalPolicyFile::Reading LocalPolicyFile::read(const QString& path)
{
    Reading reading;
    QFile file(path);
    reading.exists = QFileInfo::exists(path);
    if (!file.open(QIODevice::ReadOnly))
        return reading;
    reading.opened = true;

    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    qint64 total = 0;
    while (!file.atEnd()) {
        if (total >= maximumFileBytes) {
            reading.lossy = true;
            break;
        }
        // A line is read in bounded pieces, so that one without an end
        // costs no more than the limit.
        QByteArray bytes = file.readLine(maximumLineBytes + 2);
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
            reading.lossy = true;
            break;
        }
        total += bytes.size();
        const bool ended = bytes.endsWith('\n');
        if (!ended && !file.atEnd()) {
            // Longer than any rule or entry: skip the rest of it.
            reading.lossy = true;
            while (!file.atEnd() && total < maximumFileBytes) {
                const QByteArray rest = file.readLine(maximumLineBytes + 2);
                if (rest.isEmpty())
                    break;
                total += rest.size();
                if (rest.endsWith('\n'))
                    break;
            }
            continue;
        }
        if (ended)
            bytes.chop(1);
        if (bytes.size() > maximumLineBytes) {
            reading.lossy = true;
            continue;
        }
        QTextCodec::ConverterState state;
        QString text = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
        if (state.remainingChars > 0)
            // A sequence cut by the line's end is shown like any bad byte.
            text += QChar(QChar::ReplacementCharacter);
        if (state.invalidChars > 0 || state.remainingChars > 0)
            reading.lossy = true;
        const QString line = text.simplified();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        reading.lines.append(line);
    }
    return reading;
}

LocalPolicyFile::WriteResult LocalPolicyFile::write(const QString& path, const QByteArray& content,
                                                    QString* error)
{
    // Rewritten in place: the client service reads the file by its name and
    // its owner, mode and links stay as they were.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file.errorString();
        return WriteResult::CannotOpen;
    }
    const bool written = file.write(content) == content.size() && file.flush();
    const QString reason = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.error() != QFileDevice::NoError ? file.errorString() : reason;
        return WriteResult::WriteFailed;
    }
    return WriteResult::Ok;
}

QString LocalPolicyFile::backupPath(const QString& path, const QDateTime& when)
{
    return path + QStringLiteral(".old.") +
           when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
