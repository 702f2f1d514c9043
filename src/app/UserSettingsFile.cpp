#include "UserSettingsFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// The file's lines as the manager reads them: UTF-8 text, carriage returns
// dropped, white space collapsed.
QList<QByteArray> simplifiedLines(const QByteArray& content)
{
    QList<QByteArray> lines;
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&buffer);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines << in.readLine().simplified().remove(QLatin1Char('\n')).toUtf8();
    return lines;
}

// A settings file is a few lines; anything larger is not one.
constexpr qint64 maximumBytes = 1 << 20;

} // namespace

QString UserSettingsFile::path()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral(".hvc");
}

QStringList UserSettingsFile::languageCodes(const QByteArray& content)
{
    QStringList codes;
    for (const QByteArray& line : simplifiedLines(content)) {
        if (line.startsWith("LANG "))
            codes << QString::fromUtf8(line.mid(5));
    }
    return codes;
}

int UserSettingsFile::keptCopies(const QByteArray& content)
{
    int kept = defaultKeptCopies;
    for (const QByteArray& line : simplifiedLines(content)) {
        if (!line.startsWith("KEEP_OLD_COPIES "))
            continue;
        bool ok = false;
        const int number = line.mid(16).toInt(&ok);
        if (ok && number >= 0)
            kept = number;
    }
    return kept;
}

QByteArray UserSettingsFile::read()
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(maximumBytes);
}

QByteArray UserSettingsFile::content(const QString& language)
{
    return QByteArrayLiteral("LANG ") + " " + language.toUtf8() + "\n";
}

QByteArray UserSettingsFile::content(const QByteArray& existing, const QString& language)
{
    QByteArray kept;
    int start = 0;
    while (start < existing.size()) {
        int end = existing.indexOf('\n', start);
        if (end < 0)
            end = existing.size() - 1;
        QByteArray line = existing.mid(start, end - start + 1);
        start = end + 1;
        // A line is a language line when it reads as one; the byte order
        // mark, if any, goes with the first line's reading.
        if (!languageCodes(line).isEmpty())
            continue;
        if (!line.endsWith('\n'))
            line += '\n';
        kept += line;
    }
    kept += content(language);
    // A file that does not read as UTF-8 (one that begins with the byte
    // order mark of another encoding) would hide the new line: such a file
    // is the manager's to write anew.
    if (languageCodes(kept) != QStringList{language})
        return content(language);
    return kept;
}

bool UserSettingsFile::write(const QByteArray& content)
{
    // A kill while writing leaves the old file, never half of the new one.
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}
