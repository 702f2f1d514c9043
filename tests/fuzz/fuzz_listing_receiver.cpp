// An archive's file listing as FileListingReceiver takes it from the receive
// queue: a length message, then the listing's archive in one message or in
// chunks of a full message each. The input is the messages the service
// sends, in order:
//
//   - the input is split into messages at every "\xff\xff" (two 0xff bytes);
//   - a message that ends in "\xfe" and one more byte C is the bytes before
//     them followed by as many C as make a full message
//     (SystemLayout::messageSize bytes): "\xfe\x00" is the rest of a
//     zero-filled receive buffer, "\xfex" a chunk full of 'x', so that
//     listings of several chunks fit in a small input;
//   - a message is at most SystemLayout::messageSize bytes, as the queue
//     carries no more; longer ones are cut there;
//   - only the first maxMessages messages are sent, the rest of the input is
//     ignored.
//
// After the last message the source is broken (nothing can come any more).
// The receiver is polled until it stops waiting, and must then agree with
// the rules of ListPayload.h, read here from the messages on their own: what
// the length message announces, which message ends the transfer, how many
// bytes it took and which. A complete listing reads the same lines, line by
// line, as the same payload read in one piece as a vector of strings, and
// those lines, written again and sent as a service sends them (the archive
// closed or still open, the length plain or between blanks), read back the
// same. The same messages from a service that then says nothing leave the
// receiver where the broken one left it, or still waiting for what is
// missing.
//
// Announced lengths are limited to a few messages (the test hook of
// SystemLayout), so that a run holds at most that much in memory.

#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "FileListing.h"
#include "FileListingReceiver.h"
#include "FuzzCheck.h"
#include "MemoryMessageSource.h"
#include "PayloadBuffer.h"
#include "SystemLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {

using State = FileListingReceiver::State;

constexpr std::size_t messageSize = SystemLayout::messageSize;
// A payload of up to four full messages; longer announcements are refused.
constexpr std::uint64_t maximumPayload = 4 * messageSize;
// The length and up to four chunks, and a few messages after them.
constexpr std::size_t maxMessages = 8;
// Long enough never to run out while a run polls.
constexpr int lengthWaitSeconds = 3600;

const std::string_view separator("\xff\xff", 2);
constexpr char fillMarker = '\xfe';

std::string message(std::string_view text)
{
    std::string bytes;
    if (text.size() >= 2 && text[text.size() - 2] == fillMarker) {
        bytes.assign(text.substr(0, std::min(text.size() - 2, messageSize)));
        bytes.resize(messageSize, text.back());
    } else {
        bytes.assign(text.substr(0, std::min(text.size(), messageSize)));
    }
    return bytes;
}

std::vector<std::string> messagesOf(std::string_view input)
{
    std::vector<std::string> messages;
    while (messages.size() < maxMessages) {
        const std::size_t end = input.find(separator);
        messages.push_back(message(input.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        input.remove_prefix(end + separator.size());
    }
    return messages;
}

// What the receiver must make of the messages.
struct Expected
{
    State state = State::Failed;
    // Messages taken by the receiver.
    std::size_t taken = 0;
    bool lengthKnown = false;
    std::uint64_t expectedBytes = 0;
    std::uint64_t receivedBytes = 0;
    // The payload, once complete.
    std::string payload;
};

bool onlyZeroBytesFrom(const std::string& text, std::size_t from)
{
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                       [](char c) { return c == '\0'; });
}

// The length message: up to its first zero byte, decimal digits with white
// space (the C library's, in the "C" locale) before and after them, no more
// than the limit.
bool lengthOf(const std::string& text, std::uint64_t& length)
{
    const char* const whiteSpace = " \t\n\v\f\r";
    const std::string message = text.substr(0, text.find('\0'));
    length = 0;
    const std::size_t first = message.find_first_not_of(whiteSpace);
    if (first == std::string::npos)
        return false;
    const std::string digits = message.substr(first, message.find_last_not_of(whiteSpace) - first + 1);
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + static_cast<std::uint64_t>(c - '0');
        if (length > maximumPayload)
            return false;
    }
    return true;
}

// The rules of the transfer, applied to the messages one after the other.
// `brokenAtEnd`: after the last message the source is broken; otherwise it
// stays silent and the receiver keeps waiting.
Expected judge(const std::vector<std::string>& messages, bool brokenAtEnd)
{
    Expected expected;
    expected.state = State::WaitingForLength;
    for (const std::string& text : messages) {
        ++expected.taken;
        if (!expected.lengthKnown) {
            if (!lengthOf(text, expected.expectedBytes)) {
                expected.expectedBytes = 0;
                expected.state = State::Failed;
                return expected;
            }
            expected.lengthKnown = true;
            expected.state = State::ReceivingPayload;
            continue;
        }
        const std::uint64_t missing = expected.expectedBytes - expected.receivedBytes;
        const bool chunked = expected.expectedBytes > messageSize;
        if (text.size() >= missing) {
            // The last message: nothing but zero bytes after the payload.
            if (!onlyZeroBytesFrom(text, static_cast<std::size_t>(missing))) {
                expected.state = State::Failed;
                return expected;
            }
            expected.payload.append(text, 0, static_cast<std::size_t>(missing));
            expected.receivedBytes = expected.expectedBytes;
            expected.state = State::Complete;
            return expected;
        }
        // Short of the end: only a full chunk of a chunked transfer.
        if (!chunked || text.size() < messageSize) {
            expected.state = State::Failed;
            return expected;
        }
        expected.payload += text;
        expected.receivedBytes += text.size();
    }
    if (brokenAtEnd)
        expected.state = State::Failed;
    return expected;
}

struct Received
{
    State state = State::Failed;
    std::size_t taken = 0;
    std::uint64_t expectedBytes = 0;
    std::uint64_t receivedBytes = 0;
};

// Polls until the receiver stops waiting, or, when the source stays silent
// at the end, until it has taken every message.
Received receive(FileListingReceiver& receiver, const MemoryMessageSource& source, std::size_t sent,
                 bool brokenAtEnd)
{
    // Every turn asks for at least one message; one more finds the end.
    std::size_t turns = 0;
    while (receiver.pending() && (brokenAtEnd || source.pending() > 0)) {
        const std::uint64_t before = receiver.receivedBytes();
        receiver.poll(0);
        fuzzCheck(receiver.receivedBytes() >= before, "the bytes received never go back");
        fuzzCheck(receiver.receivedBytes() <= receiver.expectedBytes(),
                  "no more bytes are received than announced");
        fuzzCheck(++turns <= sent + 1, "every turn of polling takes a message");
    }
    Received received;
    received.state = receiver.state();
    received.taken = sent - source.pending();
    received.expectedBytes = receiver.expectedBytes();
    received.receivedBytes = receiver.receivedBytes();
    return received;
}

// Whether `listing` holds `lines`, line by line, byte for byte.
bool sameLines(const FileListing& listing, const std::vector<std::string>& lines)
{
    if (listing.size() != lines.size())
        return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (listing[i] != lines[i])
            return false;
    return true;
}

std::vector<std::string> linesOf(const FileListing& listing)
{
    std::vector<std::string> lines;
    lines.reserve(listing.size());
    for (std::size_t i = 0; i < listing.size(); ++i)
        lines.emplace_back(listing[i]);
    return lines;
}

const char* name(State state)
{
    switch (state) {
    case State::WaitingForLength:
        return "waiting for the length";
    case State::ReceivingPayload:
        return "receiving";
    case State::Complete:
        return "complete";
    case State::TimedOut:
        return "timed out";
    case State::Failed:
        return "failed";
    }
    return "?";
}

// A listing in chunks is decoded as its chunks arrive, so the receiver may
// give up before the framing decides: at the chunk where the payload stops
// being a listing. That is allowed only when the payload the framing takes
// (up to where it completes, fails or runs out) is indeed no listing: a complete one that does not decode, or
// a part that the bounded reader refuses before its end (read here in one piece, against the announced
// length).
bool refusedBeforeTheFraming(const Expected& expected, const Received& received)
{
    if (received.state != State::Failed || !expected.lengthKnown || expected.expectedBytes <= messageSize)
        return false;
    // Earlier than the framing, or where the framing would go on.
    const bool earlier =
        expected.state == State::Failed ? received.taken < expected.taken : received.taken <= expected.taken;
    if (!earlier)
        return false;
    FileListing lines;
    if (expected.state == State::Complete)
        return !ArchiveCodec::decode(expected.payload, lines);
    PayloadBuffer part(expected.payload.data(), expected.payload.size());
    return !ArchiveCodec::read(part, expected.expectedBytes, lines) &&
           part.position() < expected.payload.size();
}

void checkAgainst(const Expected& expected, const Received& received)
{
    if (refusedBeforeTheFraming(expected, received))
        return;
    if (received.state != expected.state) {
        std::fprintf(stderr, "receiver %s, rules %s\n", name(received.state), name(expected.state));
        fuzzCheck(false, "the receiver ends as the rules of the transfer say");
    }
    fuzzCheck(received.taken == expected.taken,
              "the receiver takes the messages up to the one that decides, and no more");
    // What the figures are after a failure is not said.
    if (received.state != State::Failed) {
        fuzzCheck(received.expectedBytes == expected.expectedBytes,
                  "the announced length is the length message");
        fuzzCheck(received.receivedBytes == expected.receivedBytes,
                  "the bytes received are the payload bytes of the messages taken");
    }
    fuzzCheck(received.state != State::Complete || received.receivedBytes == received.expectedBytes,
              "complete only when every announced byte is there");
    fuzzCheck(received.state != State::TimedOut, "messages that are there never time out");
}

// The messages the service sends for `payload`: its length, plain or between
// blanks, then the payload in full messages and a shorter last one, which
// may come as the whole zero-filled buffer.
std::deque<std::string> serviceMessages(const std::string& payload, bool paddedLength, bool zeroFilledLast)
{
    std::deque<std::string> messages{paddedLength ? " " + std::to_string(payload.size()) + "\n"
                                                  : std::to_string(payload.size())};
    for (std::size_t offset = 0; offset < payload.size(); offset += messageSize)
        messages.push_back(payload.substr(offset, messageSize));
    if (zeroFilledLast && messages.size() > 1)
        messages.back().resize(messageSize, '\0');
    return messages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SystemLayout::useMaximumPayloadForTests(maximumPayload);
    const std::vector<std::string> messages =
        messagesOf(std::string_view(reinterpret_cast<const char*>(data), size));

    // A service that ends: the receiver must stop waiting.
    const Expected expected = judge(messages, true);
    MemoryMessageSource source(std::deque<std::string>(messages.begin(), messages.end()));
    FileListingReceiver receiver(source, lengthWaitSeconds);
    const Received received = receive(receiver, source, messages.size(), true);
    fuzzCheck(!receiver.pending(), "nothing is pending once the source can give no more");
    checkAgainst(expected, received);

    // A service that goes silent instead: the same, or still waiting where
    // the broken one ran out.
    {
        MemoryMessageSource silent(std::deque<std::string>(messages.begin(), messages.end()),
                                   MemoryMessageSource::AtEnd::Silent);
        FileListingReceiver waiting(silent, lengthWaitSeconds);
        const Received held = receive(waiting, silent, messages.size(), false);
        checkAgainst(judge(messages, false), held);
        waiting.poll(0);
        fuzzCheck(waiting.state() == held.state && waiting.receivedBytes() == held.receivedBytes,
                  "a silent service changes nothing");
        if (waiting.pending())
            fuzzCheck(received.state == State::Failed && received.taken == messages.size(),
                      "a silent service keeps the receiver waiting only where a broken one ends it");
        else
            fuzzCheck(held.state == received.state && held.taken == received.taken &&
                          held.receivedBytes == received.receivedBytes,
                      "how the service ends changes nothing before the end");
    }

    FileListing lines;
    lines.append("left from before");
    const bool decoded = receiver.takeLines(lines);
    if (received.state != State::Complete) {
        fuzzCheck(!decoded && lines.empty(), "an incomplete listing gives no lines");
        return 0;
    }
    std::vector<std::string> whole{"left from before"};
    const bool wholeDecoded = ArchiveCodec::decode(expected.payload, whole);
    fuzzCheck(decoded == wholeDecoded, "a payload in chunks decodes as it does in one piece");
    fuzzCheck(sameLines(lines, whole), "a payload in chunks reads the lines it holds in one piece");
    if (!decoded) {
        fuzzCheck(lines.empty(), "a listing that does not decode gives no lines");
        return 0;
    }

    // The lines, written again and sent as a service sends them: the
    // archive closed or taken while it is still open (without its closing
    // line end), the length plain or between blanks, the last message as it
    // is or in a zero-filled buffer.
    const std::vector<std::string> written = linesOf(lines);
    const std::string encoded =
        (size & 2) != 0 ? hvsim::openArchiveText(written) : ArchiveCodec::encode(written);
    if (encoded.size() > maximumPayload)
        return 0;
    MemoryMessageSource again(serviceMessages(encoded, (size & 4) != 0, (size & 1) != 0));
    FileListingReceiver rereceiver(again, lengthWaitSeconds);
    while (rereceiver.pending())
        rereceiver.poll(0);
    fuzzCheck(rereceiver.state() == State::Complete, "the service's own transfer of a listing completes");
    fuzzCheck(rereceiver.expectedBytes() == encoded.size() && rereceiver.receivedBytes() == encoded.size(),
              "the service's own transfer announces and delivers the listing's size");
    FileListing reread;
    fuzzCheck(rereceiver.takeLines(reread), "a listing, written again and sent again, decodes");
    fuzzCheck(sameLines(reread, written), "a listing, written again and sent again, reads the same lines");
    return 0;
}
