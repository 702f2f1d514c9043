#pragma once

#include <chrono>
#include <string>

// Where the messages of a list come from, one at a time: the receive queue
// (MessageChannel), or memory (MemoryMessageSource) in tests and fuzz
// targets, so that what judges the messages can be driven without a queue.
//
// An implementation is only asked for the next message. It never blocks
// longer than `wait`; a message is handed over whole, as many bytes as were
// sent (not a zero-filled buffer).
class MessageSource
{
public:
    enum class Outcome
    {
        // `message` holds the next message.
        Message,
        // Nothing came within `wait`; more may come later.
        NothingYet,
        // Nothing can come any more (the queue cannot be read).
        Broken,
    };

    virtual ~MessageSource() = default;

    // Waits at most `wait` (zero: not at all) for the next message.
    virtual Outcome next(std::string& message, std::chrono::microseconds wait) = 0;
};
