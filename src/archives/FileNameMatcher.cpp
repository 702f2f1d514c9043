#include "FileNameMatcher.h"

#include <algorithm>
#include <array>

namespace {

const std::array<unsigned char, 256>& lowerCaseTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (std::size_t c = 0; c < t.size(); ++c)
            t[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return t;
    }();
    return table;
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

FileNameMatcher::FileNameMatcher(const QString& pattern, bool caseSensitive)
    : pattern_(pattern), caseSensitive_(caseSensitive), bytes_(pattern.toStdString())
{
    const QString folded = pattern.toCaseFolded();
    foldsToAscii_ = true;
    for (const QChar c : folded) {
        if (c.unicode() >= 0x80) {
            foldsToAscii_ = false;
            break;
        }
        foldedAscii_ += static_cast<char>(c.unicode());
    }
}

bool FileNameMatcher::keeps(std::string_view name) const
{
    if (pattern_.isEmpty() || name.empty())
        return true;
    if (caseSensitive_) {
        // UTF-8 keeps the order and the boundaries of characters, so a byte
        // substring is a character substring.
        return name.find(bytes_) != std::string_view::npos;
    }
    return containsIgnoringCase(name);
}

bool FileNameMatcher::containsIgnoringCase(std::string_view name) const
{
    if (!isAscii(name)) {
        // Letters beyond ASCII fold by Unicode's rules; leave them to Qt.
        return QString::fromUtf8(name.data(), static_cast<int>(name.size()))
            .contains(pattern_, Qt::CaseInsensitive);
    }
    // An ASCII character folds to an ASCII one: the pattern must too.
    if (!foldsToAscii_)
        return false;
    const auto& lower = lowerCaseTable();
    const auto found = std::search(
        name.begin(), name.end(), foldedAscii_.begin(), foldedAscii_.end(), [&lower](char n, char p) {
            return lower[static_cast<unsigned char>(n)] == static_cast<unsigned char>(p);
        });
    return found != name.end();
}
