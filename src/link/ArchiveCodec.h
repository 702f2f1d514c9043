#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <sstream>
#include <string>

// Lists and records travel as Boost text archives written with flags 0.
// A payload may be followed by the zero bytes of its receive buffer; the
// reader stops at the end of the archive and never looks at them.
class ArchiveCodec
{
public:
    template <class T> static std::string encode(const T& value)
    {
        std::ostringstream out;
        {
            boost::archive::text_oarchive archive(out);
            archive << value;
        }
        return out.str();
    }

    // Replaces `value` with what the payload holds. A payload that is not an
    // archive of that type leaves `value` empty and returns false.
    template <class T> static bool decode(const std::string& payload, T& value)
    {
        std::istringstream in(payload);
        return decode(in, value);
    }

    // The same, reading the archive from a stream, so that a long payload
    // need not be copied into one string first.
    template <class T> static bool decode(std::istream& in, T& value)
    {
        try {
            T decoded;
            boost::archive::text_iarchive archive(in);
            archive >> decoded;
            value = std::move(decoded);
            return true;
        } catch (const boost::archive::archive_exception&) {
        } catch (const std::exception&) {
        }
        value = T();
        return false;
    }
};
