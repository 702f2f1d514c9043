#include "LateReplyDrain.h"

#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>

LateReplyDrain::LateReplyDrain(ServiceQueues::Queue* queue, std::chrono::milliseconds quiet)
    : queue_(queue), quiet_(quiet), until_(Clock::now() + quiet)
{
    over_ = queue_ == nullptr;
    if (queue_)
        buffer_.resize(std::max<std::size_t>(SystemLayout::messageSize, queue_->get_max_msg_size()));
}

void LateReplyDrain::poll(int milliseconds)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    while (!over_) {
        const Clock::time_point now = Clock::now();
        if (now >= until_) {
            over_ = true;
            break;
        }
        const Clock::time_point limit = std::min(end, until_);
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(limit - now);
        ServiceQueues::Queue::size_type received = 0;
        unsigned int priority = 0;
        bool got = false;
        try {
            got = ServiceQueues::receiveUntil(*queue_, buffer_.data(), buffer_.size(), received, priority,
                                              boost::posix_time::microsec_clock::universal_time() +
                                                  boost::posix_time::microseconds(wait.count()));
        } catch (const boost::interprocess::interprocess_exception&) {
            // A queue that cannot be read any more brings nothing more.
            over_ = true;
            break;
        }
        if (got) {
            ++dropped_;
            // Whatever follows it belongs to the same answer.
            until_ = Clock::now() + quiet_;
        }
        if (Clock::now() >= end)
            break;
    }
}
