#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The per-user settings file, ~/.hvc: lines of text, of which the manager
// understands only the language line, "LANG" and the code. Each line's white
// space is collapsed before it is read, so any run of blanks may stand
// between the word and the code; the manager writes two.
class UserSettingsFile
{
public:
    // The file in the home directory.
    static QString path();

    // The codes of the file's language lines, in file order. The content is
    // read as UTF-8 text, as the file is: carriage returns are dropped, and a
    // byte order mark at the start selects the encoding.
    static QStringList languageCodes(const QByteArray& content);

    // The file's content for `language`, as the manager writes it.
    static QByteArray content(const QString& language);
};
