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
//
// A list fetched again every second is mostly what it was: told the payload
// of the list shown (compareWith), a payload that arrives byte for byte the
// same is only judged and compared, not decoded (unchanged()). The first
// byte that differs starts the decode from the payload's beginning, the
// bytes up to it taken from the one shown.
class ListPayload
{
public:
    // A list fetched again, and the payload of the list shown.
    struct Comparison
    {
        // The payload the list shown was decoded from; none: decode.
        std::shared_ptr<const std::string> shown;
        // The payload was byte for byte `shown`; it was not decoded.
        bool unchanged = false;
        // The payload of the list now at hand (`shown` when unchanged), to
        // compare the next one with; none when no list came whole.
        std::shared_ptr<const std::string> received;
    };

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

    // The payload of the list shown (none when no list is shown), for the
    // transfers from now on; they keep their bytes for the next comparison.
    void compareWith(std::shared_ptr<const std::string> shown);
    // The payload is complete and byte for byte the one compared with.
    bool unchanged() const { return step_ == Step::Complete && matching_ && !discarding_; }
    // The complete payload's bytes, handed over for the next comparison:
    // only kept after compareWith (and then the one compared with, when
    // unchanged).
    std::shared_ptr<const std::string> takeBytes();

    // Back to before the length message, still decoding (or discarding)
    // and comparing as told.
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
        if (step_ != Step::Complete || discarding_) {
            value = T();
            return false;
        }
        if (matching_)
            return ArchiveCodec::decode(*shown_, value);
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
    // The decoder of a chunked payload, started when the length is known, or
    // at the first byte that differs from the payload compared with.
    void startDecoder();
    // Compares `message`, the next piece, with the payload compared with.
    void compare(const std::string& message);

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

    // Whether payloads are compared; the payload compared with; whether
    // every byte so far is the same (and the announced length too); the
    // bytes received, once they differ.
    bool comparing_ = false;
    std::shared_ptr<const std::string> shown_;
    bool matching_ = false;
    std::string received_bytes_;
};
