#include "ServiceQueues.h"

#include "SystemLayout.h"

#include <algorithm>
#include <vector>

namespace bip = boost::interprocess;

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
    std::vector<char> buffer(std::max<std::size_t>(SystemLayout::messageSize, queue.get_max_msg_size()));
    Queue::size_type received = 0;
    unsigned int priority = 0;
    while (queue.get_num_msg() != 0) {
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
