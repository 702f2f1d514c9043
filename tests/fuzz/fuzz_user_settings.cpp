// The per-user settings file ~/.hvc, read by UserSettingsFile from its bytes
// as the window reads it at start. Whatever the bytes, a line gives at most
// one code, a code is the rest of a line with its white space collapsed, and
// the file the manager writes for a code of one or more words reads back as
// that code. Qt reads the code's bytes as a C string that may begin with a
// byte order mark, so a code ends at a zero byte and loses a mark at its
// start: it may then begin or end with a blank, or be empty. The number of
// copies kept is never below zero, and a language switch rewrites only the
// language lines: the new file's only code is the new one, and the copies
// setting reads the same after it unless the file was no UTF-8 text and is
// written anew.

#include "FuzzCheck.h"
#include "UserSettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray content =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QStringList codes = UserSettingsFile::languageCodes(content);
    fuzzCheck(codes.size() <= content.count('\n') + 1, "at most one code a line");
    for (const QString& code : codes) {
        fuzzCheck(!code.contains(QLatin1String("  ")), "a code holds no two blanks in a row");
        for (const QChar c : code)
            fuzzCheck(c == QLatin1Char(' ') || !c.isSpace(), "a code holds no white space but blanks");
        if (code.isEmpty() || code != code.simplified() || code.startsWith(QChar(0xFEFF)))
            continue;
        fuzzCheck(UserSettingsFile::languageCodes(UserSettingsFile::content(code)) == QStringList{code},
                  "the file written for a code reads back as that code");
    }
    const int kept = UserSettingsFile::keptCopies(content);
    fuzzCheck(kept >= 0, "a number of copies of zero or more");
    const QByteArray switched = UserSettingsFile::content(content, QStringLiteral("en_US"));
    fuzzCheck(UserSettingsFile::languageCodes(switched) == QStringList{QStringLiteral("en_US")},
              "after a switch the file holds the new language alone");
    // Unless the file did not read as UTF-8 text at all, and was written anew.
    if (switched != UserSettingsFile::content(QStringLiteral("en_US")))
        fuzzCheck(UserSettingsFile::keptCopies(switched) == kept, "a switch keeps the copies setting");
    return 0;
}
