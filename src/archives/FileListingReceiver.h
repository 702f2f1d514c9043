#pragma once

#include "FileListing.h"
#include "ListPayload.h"
#include "MessageSource.h"

#include <chrono>
#include <memory>
#include <string>

// Receives the answer to a file list request: a length message, then the
// listing as one text archive of strings, in one message or in chunks of a
// full message each, judged by ListPayload like every list. Listing a large
// archive can keep the service busy for minutes before the length message
// comes, so that wait has a limit of its own; after it every message gets
// the exchange deadline of its own. The caller polls, so that a window can
// stay alive (and be cancelled) meanwhile. The chunks are decoded into a
// FileListing as they arrive and released once read, so what is kept is
// the listing's lines in one copy, never the chunks.
//
// The messages come from a MessageSource: the receive queue in the manager,
// memory in tests and fuzz targets:
//
//     MemoryMessageSource source({"12345", chunk1, chunk2});
//     FileListingReceiver receiver(source, 60);
//     while (receiver.pending())
//         receiver.poll(0);
//     FileListing lines;
//     bool ok = receiver.state() == FileListingReceiver::State::Complete && receiver.takeLines(lines);
class FileListingReceiver
{
public:
    enum class State
    {
        WaitingForLength,
        ReceivingPayload,
        Complete,
        // The length message or a chunk did not come in time.
        TimedOut,
        // The length was not a length or above the limit, a message broke
        // the framing, or the source could not be read.
        Failed,
    };

    // `source` must outlive the receiver.
    FileListingReceiver(MessageSource& source, int lengthWaitSeconds);
    // Keeps `source` with it, for a receiver handed on to whoever sees the
    // transfer to its end.
    FileListingReceiver(std::unique_ptr<MessageSource> source, int lengthWaitSeconds);

    // Takes the messages that arrive within `milliseconds` and returns when
    // that time is up, or as soon as the listing is complete or lost, however
    // fast messages keep coming: the clock is read after every message. At
    // least one message is asked for, without waiting when `milliseconds`
    // is 0.
    State poll(int milliseconds);

    State state() const { return state_; }
    bool pending() const { return state_ == State::WaitingForLength || state_ == State::ReceivingPayload; }
    // The payload length announced (0 before the length message) and the
    // bytes received so far.
    unsigned long long expectedBytes() const { return payload_.expectedBytes(); }
    unsigned long long receivedBytes() const { return payload_.receivedBytes(); }
    int elapsedSeconds() const;

    // Hands over the lines of the complete payload, decoded while it
    // arrived (a payload of one message is decoded here); false (and
    // `lines` empty) when it is not a text archive of strings.
    bool takeLines(FileListing& lines);

    // The listing is no longer wanted: what is still to come of it is taken
    // and judged as before, to the end of the transfer, but not kept. Its
    // length is no longer waited for longer than any answer: whoever held
    // the lock for it lets go after the exchange deadline without a message.
    void discard();

private:
    using Clock = std::chrono::steady_clock;

    void take(std::string message);

    std::unique_ptr<MessageSource> ownedSource_;
    MessageSource& source_;
    State state_ = State::WaitingForLength;
    Clock::time_point started_;
    Clock::time_point deadline_;
    ListPayload payload_;
};
