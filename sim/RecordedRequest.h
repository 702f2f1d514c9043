#pragma once

#include <string>
#include <vector>

namespace hvsim {

// One request as the stand-in service received it.
class RecordedRequest
{
public:
    // The exact bytes of the request message, a trailing zero byte included.
    std::string message;
    // The messages read after it as part of the same request: the module
    // settings of a restore or an urgent backup, the record of a rule
    // request, the pieces of a file list.
    std::vector<std::string> following;

    // The request up to its first zero byte.
    std::string text() const { return message.substr(0, message.find('\0')); }
    bool endsWithZero() const { return !message.empty() && message.back() == '\0'; }
};

} // namespace hvsim
