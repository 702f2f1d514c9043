/*
 * Locates the per-user settings file and converts between its text and language codes, leaving the
 * opening and saving to the caller. What content() writes, languageCodes() reads back.
 */
#include "UserSettingsFile.h"

#include <QBuffer>
#include <QDir>
#include <QTextStream>

QString UserSettingsFile::path()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral(".hvc");
}

QStringList UserSettingsFile::languageCodes(const QByteArray& content)
{
    QStringList codes;
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        return codes;
    QTextStream in(&buffer);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        // simplified() also trims the ends, so a LANG line without a code loses its blank and is
        // skipped.
        const QByteArray line = in.readLine().simplified().remove(QLatin1Char('\n')).toUtf8();
        if (line.startsWith("LANG "))
            codes << QString::fromUtf8(line.mid(5));
    }
    return codes;
}

QByteArray UserSettingsFile::content(const QString& language)
{
    return QByteArrayLiteral("LANG ") + " " + language.toUtf8() + "\n";
}
