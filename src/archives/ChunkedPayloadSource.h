#pragma once

#include <boost/iostreams/categories.hpp>

#include <deque>
#include <ios>
#include <string>

// Reads a payload that arrived in several messages as one stream, without
// joining the messages first, and frees each one as soon as it has been
// read: a listing of tens of megabytes is then never held twice. For use
// with boost::iostreams::stream.
class ChunkedPayloadSource
{
public:
    using char_type = char;
    using category = boost::iostreams::source_tag;

    // `chunks` is emptied as it is read; it must outlive the stream.
    explicit ChunkedPayloadSource(std::deque<std::string>* chunks) : chunks_(chunks) {}

    std::streamsize read(char* buffer, std::streamsize size);

private:
    std::deque<std::string>* chunks_;
    std::size_t offset_ = 0;
};
