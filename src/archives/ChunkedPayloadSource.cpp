/*
 * Fills the caller's buffer from the front chunk of the queue, moving on to the next chunk as each
 * runs out, so one read can span several messages.
 */
#include "ChunkedPayloadSource.h"

#include <algorithm>
#include <cstring>

std::streamsize ChunkedPayloadSource::read(char* buffer, std::streamsize size)
{
    std::streamsize copied = 0;
    while (copied < size && !chunks_->empty()) {
        std::string& chunk = chunks_->front();
        const std::size_t count = std::min(chunk.size() - offset_, static_cast<std::size_t>(size - copied));
        std::memcpy(buffer + copied, chunk.data() + offset_, count);
        copied += static_cast<std::streamsize>(count);
        offset_ += count;
        if (offset_ >= chunk.size()) {
            chunks_->pop_front();
            offset_ = 0;
        }
    }
    // A Boost.Iostreams source signals its end with -1; a request for zero bytes still gets 0.
    return copied == 0 && size > 0 ? -1 : copied;
}
