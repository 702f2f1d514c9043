#pragma once

#include "ArchiveCodec.h"
#include "PayloadBuffer.h"

#include <cstdint>
#include <deque>
#include <string>

// What follows the keyword reply of a list, judged one message at a time:
// a length message (decimal digits, the payload's length in bytes), then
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

    // A length: one or more decimal digits and nothing else (no sign, no
    // blanks), at most 2^64 - 1. Independent of the locale.
    static bool parseLength(const std::string& text, std::uint64_t& length);

    // The length message; its text ends at its first zero byte.
    Step takeLength(const std::string& message);
    // The next message of the payload.
    Step takePiece(std::string message);

    bool lengthKnown() const { return lengthKnown_; }
    // Whether the announced length needs more than one message.
    bool isChunked() const { return chunked_; }
    Step step() const { return step_; }
    // The announced length (0 before it is known) and the payload bytes
    // taken so far.
    std::uint64_t expectedBytes() const { return expected_; }
    std::uint64_t receivedBytes() const { return received_; }

    // Decodes the complete payload into `value`, releasing the messages as
    // it reads them. False (and `value` emptied) when the payload is not
    // complete or is not an archive of that type.
    template <class T> bool decode(T& value)
    {
        if (step_ != Step::Complete) {
            value = T();
            return false;
        }
        PayloadBuffer buffer(&pieces_);
        const bool decoded = ArchiveCodec::decode(buffer, value);
        pieces_.clear();
        return decoded;
    }

    // The payload in one string (for tests and tools).
    std::string joined() const;

private:
    Step fail();

    Step step_ = Step::NeedMore;
    bool lengthKnown_ = false;
    bool chunked_ = false;
    std::uint64_t expected_ = 0;
    std::uint64_t received_ = 0;
    std::deque<std::string> pieces_;
};
