#pragma once

#include "ArchiveCodec.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>

#include <string>

// Exchanges over an open connection: one request, its reply, and the list
// transfer (a length message followed by an archive in one message or in
// chunks of a full message each). The caller holds the exchange lock and
// tells the user what went wrong; nothing here shows anything.
class MessageChannel
{
public:
    using Queue = boost::interprocess::message_queue;
    using Deadline = boost::posix_time::ptime;

    enum class Result
    {
        Ok,
        SendFailed,
        ReceiveFailed,
        // The single message that should have carried a short payload did
        // not come; start-up treats this one as fatal.
        PayloadLost,
        // The length message was not a number, or the payload was not an
        // archive of the expected type.
        Malformed,
    };

    MessageChannel(Queue* receiveQueue, Queue* sendQueue);

    // UTC now, to the second, plus the exchange deadline.
    static Deadline newDeadline();

    // Sends `bytes` exactly as given; a request that ends in a zero byte
    // carries it in `bytes`.
    bool send(const std::string& bytes, const Deadline& deadline) const;
    // Receives one message and returns its text up to the first zero byte.
    bool receive(std::string& reply, const Deadline& deadline) const;
    // Receives one whole message; `message` keeps only the bytes received.
    bool receiveMessage(std::string& message, const Deadline& deadline) const;

    // Send then receive one reply.
    Result request(const std::string& bytes, std::string& reply, const Deadline& deadline) const;

    // Receives the length message and the payload it announces.
    Result receivePayload(std::string& payload, const Deadline& deadline) const;

    // Receives a payload and decodes it into `list`, which is left empty
    // unless everything arrived and decoded.
    template <class T> Result receiveList(T& list, const Deadline& deadline) const
    {
        list = T();
        std::string payload;
        const Result result = receivePayload(payload, deadline);
        if (result != Result::Ok)
            return result;
        return ArchiveCodec::decode(payload, list) ? Result::Ok : Result::Malformed;
    }

    // Sends a text that may exceed one message as consecutive pieces of a
    // full message each, the last holding the rest.
    bool sendPieces(const std::string& text, const Deadline& deadline) const;

    // True when the service has not taken an earlier message yet.
    bool sendQueueHoldsMessages() const;

    // Reads a length message: blanks, then decimal digits. False when there
    // are no digits.
    static bool parseLength(const std::string& text, unsigned long long& length);

private:
    Queue* receive_;
    Queue* send_;
};
