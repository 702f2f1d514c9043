#pragma once

#include "ExchangeRunner.h"
#include "ListPayload.h"
#include "MessageSource.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>

#include <string>
#include <vector>

// Exchanges over an open connection: one request, its reply, and the list
// transfer (a length message followed by an archive in one message or in
// chunks of a full message each, judged by ListPayload). The caller holds
// the exchange lock and tells the user what went wrong; nothing here shows
// anything. As a MessageSource it hands out the messages of the receive
// queue one by one.
class MessageChannel : public MessageSource
{
public:
    using Queue = boost::interprocess::message_queue;
    using Deadline = boost::posix_time::ptime;

    enum class Result
    {
        Ok,
        SendFailed,
        // Nothing came before the deadline, or the queue could not be read.
        ReceiveFailed,
        // The single message that should have carried a short payload did
        // not come; start-up treats this one as fatal.
        PayloadLost,
        // The length message was not a length (ListPayload::parseLength) or
        // announced more than SystemLayout::maximumPayloadBytes(); a message
        // of the payload broke the framing (shorter than announced, bytes
        // beyond the announced length, a chunk short of a full message
        // before the end); or the payload was not an archive of the
        // expected type.
        Malformed,
        // The first reply did not begin with the keyword of the list.
        UnexpectedReply,
        // The user gave up waiting: nothing to tell.
        Cancelled,
    };

    MessageChannel(Queue* receiveQueue, Queue* sendQueue, ExchangeRunner* runner = nullptr);

    // UTC now, to the second, plus the exchange deadline.
    static Deadline newDeadline();

    // Sends `bytes` exactly as given; a request that ends in a zero byte
    // carries it in `bytes`. What waits in the receive queue before is
    // stale, and is discarded first.
    bool send(const std::string& bytes, const Deadline& deadline) const;
    // Receives one message and returns its text up to the first zero byte.
    bool receive(std::string& reply, const Deadline& deadline) const;
    // Receives one whole message; `message` keeps only the bytes received.
    bool receiveMessage(std::string& message, const Deadline& deadline) const;

    // MessageSource: the next message of the receive queue.
    Outcome next(std::string& message, std::chrono::microseconds wait) override;

    // Send then receive one reply.
    Result request(const std::string& bytes, std::string& reply, const Deadline& deadline) const;
    // Sends a request and the messages that follow it, then receives its
    // reply. Once the request is out, what follows it goes out too, even
    // when the user gives up meanwhile: a request without its follow-up
    // would take the next message of anyone as its own. A reply that
    // answers another request (ReplyFit), the late answer of an exchange
    // that ran out of time, is dropped and the wait goes on.
    // `sent`, when given, counts the messages that went out.
    Result exchange(const std::vector<std::string>& messages, std::string& reply, const Deadline& deadline,
                    std::size_t* sent = nullptr) const;

    // Receives the length message and the payload it announces into
    // `payload`, all before `deadline` (a stream of chunks that goes on past
    // it fails). `payload.lengthKnown()` tells whether an acceptable length
    // came.
    Result receivePayload(ListPayload& payload, const Deadline& deadline) const;

    // Receives a payload and decodes it into `list`. A list whose length
    // message never came, or was not acceptable, is left as it was; once the
    // length is known, a list that does not arrive whole, or does not
    // decode, is left empty. With a `comparison`, a payload byte for byte
    // its `shown` one is not decoded and leaves `list` as it was.
    template <class T>
    Result receiveList(T& list, const Deadline& deadline, bool* lengthKnown = nullptr,
                       ListPayload::Comparison* comparison = nullptr) const
    {
        if (runner_)
            return onRunner(Result::Cancelled, [&](const MessageChannel& channel) {
                return channel.receiveList(list, deadline, lengthKnown, comparison);
            });
        ListPayload payload;
        payload.decodeAsItArrives<T>();
        if (comparison) {
            payload.compareWith(comparison->shown);
            comparison->unchanged = false;
            comparison->received.reset();
        }
        const Result result = receivePayload(payload, deadline);
        if (lengthKnown)
            *lengthKnown = payload.lengthKnown();
        if (result == Result::Ok && payload.unchanged()) {
            comparison->unchanged = true;
            comparison->received = payload.takeBytes();
            return Result::Ok;
        }
        if (payload.lengthKnown())
            list = T();
        if (result != Result::Ok)
            return result;
        if (!payload.decode(list))
            return Result::Malformed;
        if (comparison)
            comparison->received = payload.takeBytes();
        return Result::Ok;
    }

    // The whole list transfer: the request, a reply that must begin with
    // `keyword` (the reply is kept for the caller's message when it does
    // not), the length message and the payload, all before one deadline.
    template <class T>
    Result fetchList(const std::string& request, const std::string& keyword, std::string& reply, T& list,
                     bool* lengthKnown = nullptr, ListPayload::Comparison* comparison = nullptr) const
    {
        if (runner_)
            return onRunner(Result::Cancelled, [&](const MessageChannel& channel) {
                return channel.fetchList(request, keyword, reply, list, lengthKnown, comparison);
            });
        if (lengthKnown)
            *lengthKnown = false;
        const Deadline deadline = newDeadline();
        const Result sent = this->request(request, reply, deadline);
        if (sent != Result::Ok)
            return sent;
        if (reply.compare(0, keyword.size(), keyword) != 0)
            return Result::UnexpectedReply;
        return receiveList(list, deadline, lengthKnown, comparison);
    }

    // Sends a text that may exceed one message as consecutive pieces of a
    // full message each, the last holding the rest.
    bool sendPieces(const std::string& text, const Deadline& deadline) const;

    // True when the service has not taken an earlier message yet.
    bool sendQueueHoldsMessages() const;
    // Waits until the service has taken what waits for it on the send
    // queue (the end of an exchange before this one); false when it still
    // holds messages at the deadline, or the user gave up.
    bool awaitSendQueueTaken(const Deadline& deadline) const;

    // The messages dropped so far as the answers of other requests.
    int staleDropped() const { return stale_; }

    // What the queue said when it refused the last message sent or
    // received (its exception's text); empty when the last send went out,
    // and stays empty when a wait simply ended with nothing.
    const std::string& failure() const { return failure_; }

    // Whether the user gave up the exchange that was under way.
    bool stopped() const { return stopper_ && stopper_->stopRequested(); }

private:
    Outcome receiveOne(std::string& message, const Deadline* deadline) const;
    // Receives the reply to `request`, dropping what answers another one.
    bool receiveAnswer(const std::string& request, std::string& reply, const Deadline& deadline) const;
    bool sendOne(const std::string& bytes, const Deadline& deadline) const;
    // This channel without its runner: the exchange itself, on the
    // runner's thread; it still stops when the runner says so.
    MessageChannel direct() const;
    // Runs `exchange` on the runner's thread over the direct channel and
    // keeps what its queue said; `cancelled` when the wait was given up.
    template <class R, class Exchange> R onRunner(R cancelled, Exchange&& exchange) const
    {
        R result = cancelled;
        const MessageChannel channel = direct();
        const bool ran = runner_->run([&] { result = exchange(channel); });
        failure_ = channel.failure_;
        stale_ = channel.stale_;
        return ran ? result : cancelled;
    }

    Queue* receive_;
    Queue* send_;
    ExchangeRunner* runner_ = nullptr;
    const ExchangeRunner* stopper_ = nullptr;
    mutable std::string failure_;
    mutable int stale_ = 0;
};
