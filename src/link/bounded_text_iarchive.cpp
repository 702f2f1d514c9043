#include "bounded_text_iarchive.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/throw_exception.hpp>

// The parts of Boost's text input archive that live in its library are
// built here for this archive, as Boost builds them for text_iarchive.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

namespace boost {
namespace archive {

template class detail::archive_serializer_map<bounded_text_iarchive>;
template class basic_text_iarchive<bounded_text_iarchive>;
template class text_iarchive_impl<bounded_text_iarchive>;

} // namespace archive
} // namespace boost

namespace {

// Where the stream buffer is, or -1 when it cannot tell.
std::streamoff positionOf(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    return buffer ? std::streamoff(buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in)) : -1;
}

} // namespace

bounded_text_iarchive::bounded_text_iarchive(std::istream& in, std::uintmax_t payloadBytes,
                                             unsigned int flags)
    : base(in, flags), payloadBytes_(payloadBytes), start_(positionOf(in))
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

std::uintmax_t bounded_text_iarchive::bytesLeft() const
{
    const std::streamoff now = positionOf(is);
    if (start_ < 0 || now < start_)
        return payloadBytes_;
    const auto done = static_cast<std::uintmax_t>(now - start_);
    return done < payloadBytes_ ? payloadBytes_ - done : 0;
}

void bounded_text_iarchive::refuse(const char* what)
{
    boost::serialization::throw_exception(
        boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error, what));
}

void bounded_text_iarchive::load_override(boost::serialization::collection_size_type& count)
{
    base::load_override(count);
    // Every token of every element takes a character and a blank.
    const std::uintmax_t bytesPerElement = 2 * elementTokens_;
    if (static_cast<std::uintmax_t>(std::size_t(count)) > bytesLeft() / bytesPerElement)
        refuse("more elements than the payload can hold");
}

// As text_iarchive reads a string (its length, one blank, its bytes), with
// the length checked before anything is allocated and the bytes checked to
// have come.
void bounded_text_iarchive::load(std::string& s)
{
    std::size_t size = 0;
    *this->This() >> size;
    // The blank between the length and the bytes.
    is.get();
    if (!is)
        refuse("string cut short");
    if (size > bytesLeft())
        refuse("string longer than the payload");
    s.resize(size);
    if (size > 0) {
        is.read(&s[0], static_cast<std::streamsize>(size));
        if (static_cast<std::size_t>(is.gcount()) != size)
            refuse("string cut short");
    }
}
