#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The per-user settings file, ~/.hvc: lines of text, of which the manager
// understands the language line, "LANG" and the code, and the number of
// copies of a local file a save keeps, "KEEP_OLD_COPIES" and a number. Each
// line's white space is collapsed before it is read, so any run of blanks may
// stand between the word and the value; the manager writes two. Lines it does
// not understand are the user's and are written back as they stand.
class UserSettingsFile
{
public:
    // The file in the home directory.
    static QString path();

    // The codes of the file's language lines, in file order. The content is
    // read as UTF-8 text, as the file is: carriage returns are dropped, and a
    // byte order mark at the start selects the encoding.
    static QStringList languageCodes(const QByteArray& content);

    // How many of the newest copies of a local file a save keeps: the last
    // "KEEP_OLD_COPIES" line with a whole number of zero or more, else 10.
    static int keptCopies(const QByteArray& content);
    static constexpr int defaultKeptCopies = 10;

    // The file's bytes; none when it is missing or cannot be read.
    static QByteArray read();

    // The file's content for `language`, as the manager writes it.
    static QByteArray content(const QString& language);

    // `existing` with its language lines replaced by one for `language`, at
    // the end; every other line stays, byte for byte.
    static QByteArray content(const QByteArray& existing, const QString& language);

    // Writes `content` over the file whole, or leaves it as it was.
    static bool write(const QByteArray& content);
};
