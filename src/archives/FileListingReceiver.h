#pragma once

#include "MessageChannel.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

// Receives the answer to a file list request: a length message, then the
// listing as one text archive of strings, in one message or in chunks of a
// full message each. Listing a large archive can keep the service busy for
// minutes before the length message comes, so that wait has a limit of its
// own; after it every message gets the exchange deadline of its own. The
// caller polls, so that a window can stay alive (and be cancelled) meanwhile.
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
        // The length was not a number, a chunk was empty, or the queue
        // could not be read.
        Failed,
    };

    FileListingReceiver(const MessageChannel& channel, int lengthWaitSeconds);

    // Takes the messages that arrive within `milliseconds`, returning as soon
    // as the listing is complete or lost.
    State poll(int milliseconds);

    State state() const { return state_; }
    bool pending() const { return state_ == State::WaitingForLength || state_ == State::ReceivingPayload; }
    // The payload length announced (0 before the length message) and the
    // bytes received so far.
    unsigned long long expectedBytes() const { return expected_; }
    unsigned long long receivedBytes() const { return received_; }
    int elapsedSeconds() const;

    // Decodes the complete payload into `lines`, releasing it as it reads;
    // false (and `lines` empty) when it is not a text archive of strings.
    bool takeLines(std::vector<std::string>& lines);

private:
    using Clock = std::chrono::steady_clock;

    void take(std::string message);

    MessageChannel channel_;
    State state_ = State::WaitingForLength;
    Clock::time_point started_;
    Clock::time_point deadline_;
    unsigned long long expected_ = 0;
    unsigned long long received_ = 0;
    bool chunked_ = false;
    std::deque<std::string> chunks_;
};
