#include "ServiceQueues.h"

#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace bip = boost::interprocess;

namespace {

constexpr std::chrono::microseconds firstPause{50};
constexpr std::chrono::microseconds longestPause{2000};

// Looks until `attempt` succeeds, the time is up, or `stop` says so.
template <class Attempt>
bool pollUntil(Attempt&& attempt, const boost::posix_time::ptime& until, const std::function<bool()>& stop)
{
    std::chrono::microseconds pause = firstPause;
    for (;;) {
        if (attempt())
            return true;
        const boost::posix_time::ptime now = boost::posix_time::microsec_clock::universal_time();
        if (now >= until || (stop && stop()))
            return false;
        const std::chrono::microseconds left((until - now).total_microseconds());
        std::this_thread::sleep_for(std::min(pause, left));
        pause = std::min(pause * 2, longestPause);
    }
}

} // namespace

bool ServiceQueues::open(std::string& error)
{
    if (!openOnly(error))
        return false;
    try {
        drain(*receive_);
        return true;
    } catch (const bip::interprocess_exception& e) {
        error = e.what();
        close();
        return false;
    }
}

bool ServiceQueues::openOnly(std::string& error)
{
    try {
        receive_ = std::make_unique<Queue>(bip::open_only, SystemLayout::receiveQueueName().c_str());
        send_ = std::make_unique<Queue>(bip::open_only, SystemLayout::sendQueueName().c_str());
        return true;
    } catch (const bip::interprocess_exception& e) {
        error = e.what();
        close();
        return false;
    }
}

bool ServiceQueues::close()
{
    const bool wasOpen = receive_ != nullptr;
    receive_.reset();
    send_.reset();
    return wasOpen;
}

void ServiceQueues::drain(Queue& queue)
{
    // Boost refuses to receive into a buffer smaller than the queue's maximum message size, so the
    // larger of the two sizes is taken.
    std::vector<char> buffer(std::max<std::size_t>(SystemLayout::messageSize, queue.get_max_msg_size()));
    Queue::size_type received = 0;
    unsigned int priority = 0;
    while (queue.get_num_msg() != 0) {
        // Another process may empty the queue after the count was read; try_receive() then returns
        // false instead of blocking.
        if (!queue.try_receive(buffer.data(), buffer.size(), received, priority))
            break;
    }
}

bool ServiceQueues::discardAbandoned()
{
    ServiceQueues queues;
    std::string error;
    if (!queues.open(error))
        return false;
    drain(*queues.send_);
    return true;
}

bool ServiceQueues::receiveUntil(Queue& queue, void* buffer, std::size_t size, Queue::size_type& received,
                                 unsigned int& priority, const boost::posix_time::ptime& until,
                                 const std::function<bool()>& stop)
{
    return pollUntil([&] { return queue.try_receive(buffer, size, received, priority); }, until, stop);
}

bool ServiceQueues::sendUntil(Queue& queue, const void* data, std::size_t size, const boost::posix_time::ptime& until,
                              const std::function<bool()>& stop)
{
    return pollUntil([&] { return queue.try_send(data, size, 0); }, until, stop);
}
