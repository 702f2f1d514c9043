#include "FileListingReceiver.h"

#include "ArchiveCodec.h"
#include "PayloadBuffer.h"
#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>

namespace {

// A receive that gives up this much before its limit did not wait: the
// queue could not be read at all.
constexpr std::chrono::milliseconds earlyReturn(5);

} // namespace

FileListingReceiver::FileListingReceiver(const MessageChannel& channel, int lengthWaitSeconds)
    : channel_(channel), started_(Clock::now()), deadline_(started_ + std::chrono::seconds(lengthWaitSeconds))
{
}

int FileListingReceiver::elapsedSeconds() const
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count());
}

FileListingReceiver::State FileListingReceiver::poll(int milliseconds)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    while (pending()) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline_) {
            state_ = State::TimedOut;
            break;
        }
        const Clock::time_point limit = std::min(until, deadline_);
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(limit - now);
        const MessageChannel::Deadline absolute =
            boost::posix_time::microsec_clock::universal_time() +
            boost::posix_time::microseconds(std::max<long long>(0, wait.count()));
        std::string message;
        if (channel_.receiveMessage(message, absolute)) {
            take(std::move(message));
            continue;
        }
        const Clock::time_point after = Clock::now();
        if (after + earlyReturn < limit) {
            state_ = State::Failed;
            break;
        }
        if (after >= deadline_) {
            state_ = State::TimedOut;
            break;
        }
        if (after >= until)
            break;
    }
    return state_;
}

void FileListingReceiver::take(std::string message)
{
    const Clock::time_point now = Clock::now();
    if (state_ == State::WaitingForLength) {
        std::uint64_t length = 0;
        if (!ListPayload::parseLength(message.substr(0, message.find('\0')), length) ||
            length > SystemLayout::maximumPayloadBytes()) {
            state_ = State::Failed;
            return;
        }
        expected_ = length;
        // Up to one message's worth comes in one message; more in chunks of a
        // full message each, until their sizes add up to the length.
        chunked_ = length > SystemLayout::messageSize;
        state_ = State::ReceivingPayload;
        deadline_ = now + std::chrono::seconds(SystemLayout::deadlineSeconds());
        return;
    }
    if (chunked_ && message.empty()) {
        // It would never add up.
        state_ = State::Failed;
        return;
    }
    received_ += message.size();
    chunks_.push_back(std::move(message));
    if (!chunked_ || received_ >= expected_) {
        state_ = State::Complete;
        return;
    }
    deadline_ = now + std::chrono::seconds(SystemLayout::deadlineSeconds());
}

bool FileListingReceiver::takeLines(std::vector<std::string>& lines)
{
    lines.clear();
    if (state_ != State::Complete)
        return false;
    PayloadBuffer in(&chunks_);
    const bool decoded = ArchiveCodec::decode(in, lines);
    chunks_.clear();
    return decoded;
}
