#pragma once

#include "RecordedRequest.h"

#include <string>

namespace hvsim {

// The one line the stand-in service prints per request: its text with
// password hashes cut short, unprintable bytes escaped, long texts and the
// messages that followed summarised by size, and what was answered.
class RequestLog
{
public:
    static std::string line(const RecordedRequest& request, const std::string& answer);
    // The request text with every password hash shortened to its first four
    // characters and "…".
    static std::string masked(const std::string& text);
    // Control bytes escaped, anything longer than `limit` cut and sized.
    static std::string printable(const std::string& bytes, std::size_t limit);
};

} // namespace hvsim
