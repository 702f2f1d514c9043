#pragma once

#include "ArchiveText.h"

#include <cstdint>
#include <string>

namespace hvsim {

// The payload of a list that never ends, a full message at a time: the
// list's last element under a count that fits the announced length, then
// that element again and again. Every byte of it is as Boost writes the
// list, so a reader takes it for a long list until it runs out of time or
// length. Without an element to repeat it is 'x' bytes (junk).
//
//     EndlessPayload payload = EndlessPayload::of(lines, 3221225472);
//     send(payload.next());   // and again, for ever
class EndlessPayload
{
public:
    // The element's archive alone and what it adds when written once more;
    // an empty `lastAgain` makes junk.
    EndlessPayload(const std::string& lastAlone, std::string lastAgain, std::uint64_t announced);
    static EndlessPayload junk() { return EndlessPayload({}, {}, 0); }

    template <class T> static EndlessPayload of(const T& list, std::uint64_t announced)
    {
        if (list.empty())
            return junk();
        std::string alone, again;
        lastElementOf(list, alone, again);
        return EndlessPayload(alone, std::move(again), announced);
    }

    // Boost writes the class of an element once, with the first: a second
    // copy is the element alone. Both are taken from archives still open,
    // without the line end that closes an archive.
    template <class T> static void lastElementOf(const T& list, std::string& alone, std::string& again)
    {
        alone = openArchiveText(T{list.back()});
        const std::string twice = openArchiveText(T{list.back(), list.back()});
        again = twice.substr(alone.size());
    }

    // The payload of a list with its element count replaced: the count
    // follows the header (three tokens) and the list's class information
    // (two).
    static std::string withCount(const std::string& payload, const std::string& count);

    // The next full message.
    std::string next();

private:
    std::string again_;
    std::string pending_;
};

} // namespace hvsim
