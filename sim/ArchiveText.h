#pragma once

#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <sstream>
#include <string>

namespace hvsim {

// How the service writes the archive of a list. Boost's text_oarchive ends
// an archive with a line end, which it writes only when the archive is
// destroyed; a service that takes its stream's text while the archive is
// still open sends everything else, without that line end.
enum class ArchiveEnd
{
    // The text once the archive is closed, as ArchiveCodec::encode has it.
    Closed,
    // The text taken while the archive is still open.
    LeftOpen,
};

// `value` written by text_oarchive (flags 0, as the service writes lists),
// the text taken from the stream before the archive is destroyed.
template <class T> std::string openArchiveText(const T& value)
{
    std::ostringstream out;
    boost::archive::text_oarchive archive(out);
    archive << value;
    // The archive is still alive here: its closing line end is not written.
    return out.str();
}

// `value` written by text_oarchive, the text taken as `end` says.
template <class T> std::string archiveText(const T& value, ArchiveEnd end)
{
    if (end == ArchiveEnd::LeftOpen)
        return openArchiveText(value);
    std::ostringstream out;
    {
        boost::archive::text_oarchive archive(out);
        archive << value;
    }
    return out.str();
}

} // namespace hvsim
