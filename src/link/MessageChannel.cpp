#include "MessageChannel.h"

#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cctype>
#include <cstring>
#include <vector>

namespace bip = boost::interprocess;

MessageChannel::MessageChannel(Queue* receiveQueue, Queue* sendQueue)
    : receive_(receiveQueue), send_(sendQueue)
{
}

MessageChannel::Deadline MessageChannel::newDeadline()
{
    return boost::posix_time::second_clock::universal_time() +
           boost::posix_time::seconds(SystemLayout::deadlineSeconds());
}

bool MessageChannel::send(const std::string& bytes, const Deadline& deadline) const
{
    if (!send_)
        return false;
    try {
        return send_->timed_send(bytes.data(), bytes.size(), 0, deadline);
    } catch (const bip::interprocess_exception&) {
        // A message longer than the queue allows: it cannot be sent.
        return false;
    }
}

bool MessageChannel::receiveMessage(std::string& message, const Deadline& deadline) const
{
    message.clear();
    if (!receive_)
        return false;
    std::vector<char> buffer(SystemLayout::messageSize, '\0');
    Queue::size_type received = 0;
    unsigned int priority = 0;
    try {
        if (!receive_->timed_receive(buffer.data(), buffer.size(), received, priority, deadline))
            return false;
    } catch (const bip::interprocess_exception&) {
        // The queue allows messages longer than our buffer.
        return false;
    }
    message.assign(buffer.data(), received);
    return true;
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
    reply.clear();
    if (!send(bytes, deadline))
        return Result::SendFailed;
    if (!receive(reply, deadline))
        return Result::ReceiveFailed;
    return Result::Ok;
}

bool MessageChannel::parseLength(const std::string& text, unsigned long long& length)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    const std::size_t digits = i;
    length = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const unsigned long long next = length * 10 + static_cast<unsigned long long>(text[i] - '0');
        if (next < length)
            return false;
        length = next;
    }
    return i > digits;
}

MessageChannel::Result MessageChannel::receivePayload(std::string& payload, const Deadline& deadline,
                                                      bool* lengthReceived) const
{
    payload.clear();
    if (lengthReceived)
        *lengthReceived = false;
    std::string lengthText;
    if (!receive(lengthText, deadline))
        return Result::ReceiveFailed;
    unsigned long long length = 0;
    if (!parseLength(lengthText, length))
        return Result::Malformed;
    if (lengthReceived)
        *lengthReceived = true;

    if (length <= SystemLayout::messageSize)
        return receiveMessage(payload, deadline) ? Result::Ok : Result::PayloadLost;

    // Every chunk but the last fills a whole message.
    std::string chunk;
    while (payload.size() < length) {
        if (!receiveMessage(chunk, deadline))
            return Result::ReceiveFailed;
        if (chunk.empty())
            return Result::Malformed;
        payload += chunk;
    }
    return Result::Ok;
}

bool MessageChannel::sendPieces(const std::string& text, const Deadline& deadline) const
{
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
