#include "MessageChannel.h"

#include "ReplyFit.h"
#include "ServiceQueues.h"
#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace bip = boost::interprocess;


MessageChannel::MessageChannel(Queue* receiveQueue, Queue* sendQueue, ExchangeRunner* runner)
    : receive_(receiveQueue), send_(sendQueue), runner_(runner), stopper_(runner)
{
}

MessageChannel MessageChannel::direct() const
{
    MessageChannel channel(*this);
    channel.runner_ = nullptr;
    return channel;
}

MessageChannel::Deadline MessageChannel::newDeadline()
{
    return boost::posix_time::second_clock::universal_time() +
           boost::posix_time::seconds(SystemLayout::deadlineSeconds());
}

bool MessageChannel::send(const std::string& bytes, const Deadline& deadline) const
{
    if (runner_)
        return onRunner(false, [&](const MessageChannel& channel) { return channel.send(bytes, deadline); });
    return sendOne(bytes, deadline);
}

bool MessageChannel::sendOne(const std::string& bytes, const Deadline& deadline) const
{
    if (!send_)
        return false;
    failure_.clear();
    try {
        // The exchange lock is held, so nothing that waits in the receive
        // queue before a message goes out can answer it: it is the late
        // reply of an exchange that timed out, or the rest of a transfer
        // given up. Left there, it would be read as this message's answer.
        if (receive_ && receive_->get_num_msg() != 0)
            ServiceQueues::drain(*receive_);
        // A full queue is waited on until the deadline, or until the user
        // gives up.
        return ServiceQueues::sendUntil(*send_, bytes.data(), bytes.size(), deadline, [this] { return stopped(); });
    } catch (const bip::interprocess_exception& e) {
        // A message longer than the queue allows: it cannot be sent.
        failure_ = e.what();
        return false;
    }
}

// Without a deadline: only a message that is there already.
MessageSource::Outcome MessageChannel::receiveOne(std::string& message, const Deadline* deadline) const
{
    message.clear();
    if (!receive_)
        return Outcome::Broken;
    std::vector<char> buffer(SystemLayout::messageSize, '\0');
    Queue::size_type received = 0;
    unsigned int priority = 0;
    try {
        if (!deadline) {
            if (!receive_->try_receive(buffer.data(), buffer.size(), received, priority))
                return Outcome::NothingYet;
        } else if (!ServiceQueues::receiveUntil(*receive_, buffer.data(), buffer.size(), received, priority,
                                                 *deadline, [this] { return stopped(); })) {
            return Outcome::NothingYet;
        }
    } catch (const bip::interprocess_exception& e) {
        // The queue allows messages longer than our buffer.
        failure_ = e.what();
        return Outcome::Broken;
    }
    message.assign(buffer.data(), received);
    return Outcome::Message;
}

bool MessageChannel::receiveMessage(std::string& message, const Deadline& deadline) const
{
    if (runner_)
        return onRunner(
            false, [&](const MessageChannel& channel) { return channel.receiveMessage(message, deadline); });
    return receiveOne(message, &deadline) == Outcome::Message;
}

MessageSource::Outcome MessageChannel::next(std::string& message, std::chrono::microseconds wait)
{
    if (wait.count() <= 0)
        return receiveOne(message, nullptr);
    const Deadline deadline =
        boost::posix_time::microsec_clock::universal_time() + boost::posix_time::microseconds(wait.count());
    return receiveOne(message, &deadline);
}

bool MessageChannel::receive(std::string& reply, const Deadline& deadline) const
{
    if (!receiveMessage(reply, deadline))
        return false;
    const auto end = reply.find('\0');
    if (end != std::string::npos)
        reply.resize(end);
    return true;
}

MessageChannel::Result MessageChannel::request(const std::string& bytes, std::string& reply,
                                               const Deadline& deadline) const
{
    if (runner_)
        return onRunner(Result::Cancelled, [&](const MessageChannel& channel) {
            return channel.request(bytes, reply, deadline);
        });
    return exchange({bytes}, reply, deadline);
}

MessageChannel::Result MessageChannel::exchange(const std::vector<std::string>& messages, std::string& reply,
                                                const Deadline& deadline, std::size_t* sent) const
{
    if (runner_)
        return onRunner(Result::Cancelled, [&](const MessageChannel& channel) {
            return channel.exchange(messages, reply, deadline, sent);
        });
    reply.clear();
    if (sent)
        *sent = 0;
    if (messages.empty())
        return Result::SendFailed;
    if (!send(messages.front(), deadline))
        return stopped() ? Result::Cancelled : Result::SendFailed;
    if (sent)
        *sent = 1;
    // The request is out: its follow-up goes out whatever the user does,
    // within the deadline.
    MessageChannel unstoppable(*this);
    unstoppable.stopper_ = nullptr;
    for (std::size_t at = 1; at < messages.size(); ++at) {
        if (!unstoppable.send(messages[at], deadline)) {
            failure_ = unstoppable.failure_;
            return Result::SendFailed;
        }
        if (sent)
            *sent = at + 1;
    }
    if (!receiveAnswer(messages.front(), reply, deadline))
        return stopped() ? Result::Cancelled : Result::ReceiveFailed;
    return Result::Ok;
}

bool MessageChannel::receiveAnswer(const std::string& request, std::string& reply,
                                   const Deadline& deadline) const
{
    for (;;) {
        if (!receiveMessage(reply, deadline))
            return false;
        if (ReplyFit::fits(request, reply))
            break;
        ++stale_;
    }
    const auto end = reply.find('\0');
    if (end != std::string::npos)
        reply.resize(end);
    return true;
}

MessageChannel::Result MessageChannel::receivePayload(ListPayload& payload, const Deadline& deadline) const
{
    if (runner_)
        return onRunner(Result::Cancelled, [&](const MessageChannel& channel) {
            return channel.receivePayload(payload, deadline);
        });
    payload.reset();
    std::string message;
    if (!receiveMessage(message, deadline))
        return Result::ReceiveFailed;
    ListPayload::Step step = payload.takeLength(message);
    if (step == ListPayload::Step::NeedMore && !payload.isChunked()) {
        // A short payload comes in one message.
        if (!receiveMessage(message, deadline))
            return Result::PayloadLost;
        step = payload.takePiece(std::move(message));
    }
    while (step == ListPayload::Step::NeedMore) {
        // One deadline for the whole list: chunks that keep coming after it
        // do not keep the transfer alive.
        if (boost::posix_time::microsec_clock::universal_time() >= deadline ||
            !receiveMessage(message, deadline))
            return Result::ReceiveFailed;
        step = payload.takePiece(std::move(message));
    }
    return step == ListPayload::Step::Complete ? Result::Ok : Result::Malformed;
}

bool MessageChannel::sendPieces(const std::string& text, const Deadline& deadline) const
{
    if (runner_)
        return onRunner(false,
                        [&](const MessageChannel& channel) { return channel.sendPieces(text, deadline); });
    for (std::size_t offset = 0; offset < text.size(); offset += SystemLayout::messageSize) {
        if (!send(text.substr(offset, SystemLayout::messageSize), deadline))
            return false;
    }
    return true;
}

bool MessageChannel::sendQueueHoldsMessages() const
{
    return send_ && send_->get_num_msg() != 0;
}

bool MessageChannel::awaitSendQueueTaken(const Deadline& deadline) const
{
    if (!sendQueueHoldsMessages())
        return true;
    if (runner_)
        return onRunner(false,
                        [&](const MessageChannel& channel) { return channel.awaitSendQueueTaken(deadline); });
    // The queue tells nobody when it is read: it is looked at now and then.
    constexpr int lookMs = 20;
    while (sendQueueHoldsMessages()) {
        if (stopped() || boost::posix_time::microsec_clock::universal_time() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(lookMs));
    }
    return true;
}
