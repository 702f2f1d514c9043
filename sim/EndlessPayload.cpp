/*
 * Cuts full-size messages off the front of pending_, which starts as the element's own archive
 * under a computed count and is topped up with again_ whenever it runs short.
 */
#include "EndlessPayload.h"

#include "SystemLayout.h"

#include <algorithm>

namespace hvsim {

EndlessPayload::EndlessPayload(const std::string& lastAlone, std::string lastAgain, std::uint64_t announced)
    : again_(std::move(lastAgain))
{
    if (again_.empty())
        return;
    // Each copy takes at least its own bytes, so this many fit the length.
    const std::uint64_t count = std::max<std::uint64_t>(1, announced / again_.size());
    pending_ = withCount(lastAlone, std::to_string(count));
}

std::string EndlessPayload::withCount(const std::string& payload, const std::string& count)
{
    std::size_t begin = 0;
    // Each pass steps over one space, so five passes leave begin at the sixth token; a payload
    // with fewer spaces comes back unchanged.
    for (int token = 0; token < 5; ++token) {
        begin = payload.find(' ', begin);
        if (begin == std::string::npos)
            return payload;
        ++begin;
    }
    const std::size_t end = payload.find(' ', begin);
    return payload.substr(0, begin) + count +
           (end == std::string::npos ? std::string() : payload.substr(end));
}

std::string EndlessPayload::next()
{
    // This must come first: appending an empty again_ would never fill pending_, and the loop
    // below would not end.
    if (again_.empty())
        return std::string(SystemLayout::messageSize, 'x');
    while (pending_.size() < SystemLayout::messageSize)
        pending_ += again_;
    std::string message = pending_.substr(0, SystemLayout::messageSize);
    // The remainder stays, so the next message resumes in mid-element.
    pending_.erase(0, SystemLayout::messageSize);
    return message;
}

} // namespace hvsim
