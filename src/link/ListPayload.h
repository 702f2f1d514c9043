#pragma once

#include "ArchiveCodec.h"
#include "ListDecoder.h"
#include "PayloadBuffer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

// What follows the keyword reply of a list, judged one message at a time:
// a length message (the payload's length in bytes, in decimal digits with
// white space around them allowed), then
// the payload. Up to one full message (SystemLayout::messageSize) it comes
// in one message, which must hold at least that many bytes and nothing but
// zero bytes after them (the rest of a zero-filled buffer). A longer payload
// comes in chunks; every chunk but the last fills a whole message, and no
// chunk goes beyond the announced length, apart from zero bytes at the end
// of the last. A length above SystemLayout::maximumPayloadBytes() is
// refused before anything of the payload is taken.
//
// MessageChannel (every list) and FileListingReceiver (the file listing,
// received while a window waits) both go by this class, so they judge a
// list alike. It needs no queue: feed it messages from anywhere.
//
//     ListPayload payload;
//     ListPayload::Step step = payload.takeLength(lengthMessage);
//     while (step == ListPayload::Step::NeedMore)
//         step = payload.takePiece(nextMessage());
//     std::vector<std::string> lines;
//     bool ok = step == ListPayload::Step::Complete && payload.decode(lines);
//
// Told the type before the length message (decodeAsItArrives), a payload in
// chunks is decoded while it arrives (ListDecoder): a payload that is not
// that list then fails at the chunk where it stops being one, and what is
// kept is the decoded list, not the chunks.
class ListPayload
{
public:
    enum class Step
    {
        // The length message or more of the payload is still to come.
        NeedMore,
        // The whole payload is there.
        Complete,
        // Not a length, a length above the limit, or a message that breaks
        // the rules above; the transfer has failed.
        Malformed,
    };

    // A length as the C library's atol reads it from the message, without
    // taking anything else for one: the text ends at its first zero byte;
    // before it, white space may come before and after one or more decimal
    // digits, nothing else (no sign, no blank between the digits, no other
    // text). At most 2^64 - 1. Independent of the locale.
    static bool parseLength(const std::string& text, std::uint64_t& length);

    // Decode a chunked payload into a T as it arrives; decode() must then
    // be asked for a T.
    template <class T> void decodeAsItArrives()
    {
        auto list = std::make_shared<T>();
        arriving_ = list;
        arrivingType_ = std::type_index(typeid(T));
        job_ = [list](std::streambuf& in, std::uintmax_t bytes) {
            return ArchiveCodec::read(in, bytes, *list);
        };
        cleanup_ = [list] { *list = T(); };
    }

    // Back to before the length message, still decoding (or discarding)
    // as told.
    void reset();

    // From now on the payload is judged and counted as before, but neither
    // kept nor decoded: the rest of a transfer nobody waits for any more,
    // taken off the queue only so that it cannot be read as the answer to
    // something else. decode() then fails.
    void discard();

// The length message; its text ends at its first zero byte (it begins
// a new transfer).
Step takeLength(const std::string& message);
// The next message of the payload.
Step takePiece(std::string message);

bool lengthKnown() const
{
    return lengthKnown_;
}
// Whether the announced length needs more than one message.
bool isChunked() const
{
    return chunked_;
}
Step step() const
{
    return step_;
}
// The announced length (0 before it is known) and the payload bytes
// taken so far.
std::uint64_t expectedBytes() const
{
    return expected_;
}
std::uint64_t receivedBytes() const
{
    return received_;
}

// Decodes the complete payload into `value`, releasing the messages as
// it reads them. False (and `value` emptied) when the payload is not
// complete or is not an archive of that type.
template <class T> bool decode(T& value)
{
    if (step_ != Step::Complete || discarding_) {
        value = T();
        return false;
    }
    if (decoder_) {
        const bool decoded = arrivingType_ == std::type_index(typeid(T)) && decoder_->finish();
        decoder_.reset();
        value = decoded ? std::move(*std::static_pointer_cast<T>(arriving_)) : T();
        return decoded;
    }
    PayloadBuffer buffer(&pieces_);
    const bool decoded = ArchiveCodec::decode(buffer, value);
    pieces_.clear();
    return decoded;
}

// The payload in one string (for tests and tools; empty when it was
// decoded as it arrived).
std::string joined() const;

private:
Step fail();

Step step_ = Step::NeedMore;
bool lengthKnown_ = false;
bool chunked_ = false;
bool discarding_ = false;
std::uint64_t expected_ = 0;
std::uint64_t received_ = 0;
std::deque<std::string> pieces_;

// What decodeAsItArrives set up, and the decoder of the transfer under
// way.
ListDecoder::Job job_;
ListDecoder::Cleanup cleanup_;
std::shared_ptr<void> arriving_;
std::type_index arrivingType_{typeid(void)};
std::unique_ptr<ListDecoder> decoder_;
}
;
