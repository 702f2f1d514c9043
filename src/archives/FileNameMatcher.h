#pragma once

#include <QString>

#include <string>
#include <string_view>

// The search rule of the file list: a file name is kept when it is empty or
// holds the pattern as a plain substring (no wildcards), compared with or
// without regard to case the way QString::contains compares. An empty
// pattern keeps every name. Names are the listing's UTF-8 bytes; most are
// ASCII, and those are compared without being converted, so that a search
// over the listing of a whole system stays quick.
class FileNameMatcher
{
public:
    FileNameMatcher(const QString& pattern, bool caseSensitive);

    bool keepsEverything() const { return pattern_.isEmpty(); }
    bool keeps(std::string_view name) const;

private:
    bool containsIgnoringCase(std::string_view name) const;

    QString pattern_;
    bool caseSensitive_;
    // The pattern's UTF-8 bytes, for the case-sensitive search.
    std::string bytes_;
    // The case-folded pattern in ASCII lower case, when folding leaves no
    // other character; an ASCII name can hold the pattern only then.
    std::string foldedAscii_;
    bool foldsToAscii_ = false;
};
