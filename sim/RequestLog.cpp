/*
 * Renders a request and its answer as one log line with hashes cut short. line() masks the text,
 * then escapes and limits it, and adds the number and total size of the following messages without
 * their contents. masked() finds hashes by request prefix or by the separator; text that matches
 * neither passes unchanged.
 */
#include "RequestLog.h"

#include <cstdio>
#include <cstring>

namespace hvsim {

namespace {

const std::string separator = ":PWD_SEPARATE:";

std::string shortened(const std::string& hash)
{
    // An empty hash stays empty, so the log shows that none was sent.
    return hash.empty() ? hash : hash.substr(0, 4) + "\u2026";
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

std::string RequestLog::masked(const std::string& text)
{
    // Requests whose whole remainder is a hash.
    for (const char* prefix : {"CLIENT PASSWORD:", "CLIENT FIRST TIME PASSWORD:"}) {
        if (startsWith(text, prefix))
            return prefix + shortened(text.substr(std::strlen(prefix)));
    }
    const auto at = text.find(separator);
    if (at == std::string::npos)
        return text;
    const std::string before = text.substr(0, at);
    const std::string rest = text.substr(at + separator.size());
    // The hash follows the separator.
    if (startsWith(text, "DELETE ARCHIVE ID:"))
        return before + separator + shortened(rest);
    // The hash sits between the keyword and the separator (and, for a
    // password change, the new one follows it).
    const auto keywordEnd = before.find(':');
    if (keywordEnd == std::string::npos)
        return text;
    const std::string keyword = before.substr(0, keywordEnd + 1);
    // For "SET NEW CLIENT PASSWORD:aaaa11:PWD_SEPARATE:bbbb22" the hash here is "aaaa11" and rest
    // is "bbbb22"; they are logged as "aaaa…" and "bbbb…".
    const std::string hash = before.substr(keywordEnd + 1);
    if (startsWith(text, "SET NEW CLIENT PASSWORD:"))
        return keyword + shortened(hash) + separator + shortened(rest);
    return keyword + shortened(hash) + separator + rest;
}

std::string RequestLog::printable(const std::string& bytes, std::size_t limit)
{
    std::string out;
    // The limit counts input bytes; escaping can make the output up to four times as long.
    const std::size_t shown = bytes.size() > limit ? limit : bytes.size();
    for (std::size_t i = 0; i < shown; ++i) {
        // Where char is signed, bytes from 0x80 up would compare below 0x20 and be escaped;
        // unsigned, they pass through and UTF-8 text stays readable.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) {
            out += "\\0";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (shown < bytes.size())
        out += "\u2026 (" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

std::string RequestLog::line(const RecordedRequest& request, const std::string& answer)
{
    // Masking must precede the cut to 200 bytes: a separator lost in the cut would leave the hash
    // before it unmasked.
    std::string text = printable(masked(request.text()), 200);
    // text() stops before the first zero byte, so a trailing one has to be marked here.
    if (request.endsWithZero())
        text += "\\0";
    std::string out = "request: " + text;
    if (!request.following.empty()) {
        std::size_t bytes = 0;
        for (const auto& message : request.following)
            bytes += message.size();
        out += " + " + std::to_string(request.following.size()) +
               (request.following.size() == 1 ? " message, " : " messages, ") + std::to_string(bytes) +
               " bytes";
    }
    return out + " -> " + answer;
}

} // namespace hvsim
