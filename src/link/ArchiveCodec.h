#pragma once

#include "PayloadBuffer.h"
#include "bounded_text_iarchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <cstdint>
#include <istream>
#include <locale>
#include <sstream>
#include <string>

// Lists and records travel as Boost text archives written with flags 0.
// Payloads come from the queues, which anything on the host may write into,
// so they are read with bounded_text_iarchive: a count or a length that the
// payload cannot hold fails at once. A payload decodes only when it is one
// whole archive of the expected type, with or without the line end Boost
// closes an archive with; after it may come white space and the zero bytes
// of a receive buffer, nothing else.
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
        return decode(payload.data(), payload.size(), value);
    }

    // The same, reading the bytes where they are.
    template <class T> static bool decode(const char* data, std::size_t size, T& value)
    {
        PayloadBuffer buffer(data, size);
        return decode(buffer, value);
    }

    // The same, reading what is left in `buffer` (a payload in pieces is
    // released as it is read).
    template <class T> static bool decode(PayloadBuffer& buffer, T& value)
    {
        return decode(static_cast<std::streambuf&>(buffer), buffer.remaining(), value);
    }

    // The same, reading `payloadBytes` from any stream buffer (a payload
    // still arriving, for one).
    template <class T> static bool decode(std::streambuf& buffer, std::uintmax_t payloadBytes, T& value)
    {
        T decoded;
        if (read(buffer, payloadBytes, decoded)) {
            value = std::move(decoded);
            return true;
        }
        value = T();
        return false;
    }

    // Reads one archive of a T into `value`, as decode does, but leaves what
    // had been read in `value` when it fails: the caller clears it when it
    // suits (freeing a long list that broke near its end takes a while).
    template <class T> static bool read(std::streambuf& buffer, std::uintmax_t payloadBytes, T& value)
    {
        value = T();
        try {
            std::istream in(&buffer);
            // Numbers are read the same whatever the user's locale.
            in.imbue(std::locale::classic());
            bool whole = false;
            {
                bounded_text_iarchive archive(in, payloadBytes);
                archive >> value;
                // Boost writes the archive's closing line end only when the
                // writing archive is destroyed: a service that sends its
                // stream's text while the archive is still open sends the
                // same archive without it. Its last number then ends with
                // the payload, which sets eof and nothing more; a read that
                // came up short sets fail (and Boost's reader throws on it).
                // Judged before the reading archive goes: it syncs the
                // stream as it goes, which fails once eof is set.
                whole = !in.fail();
            }
            return whole && onlyBlanksLeft(buffer);
        } catch (const boost::archive::archive_exception&) {
        } catch (const std::exception&) {
        }
        return false;
    }

private:
    // Reads what follows the archive: white space and zero bytes only.
    static bool onlyBlanksLeft(std::streambuf& buffer)
    {
        using traits = std::streambuf::traits_type;
        for (auto c = buffer.sgetc(); !traits::eq_int_type(c, traits::eof()); c = buffer.snextc()) {
            switch (traits::to_char_type(c)) {
            case '\0':
            case ' ':
            case '\n':
            case '\r':
            case '\t':
            case '\v':
            case '\f':
                break;
            default:
                return false;
            }
        }
        return true;
    }
};
