#pragma once

#include <boost/interprocess/ipc/message_queue.hpp>

#include <memory>
#include <string>

// The connection to the client service: its two queues, opened (never
// created) for one operation or one refresh cycle and closed afterwards.
class ServiceQueues
{
public:
    using Queue = boost::interprocess::message_queue;

    // Opens both queues and drains them: a stale reply of an interrupted
    // exchange, or a request that the service never took, must not be taken
    // for part of the next exchange. On failure both stay closed and
    // `error` holds the reason.
    bool open(std::string& error);
    // Returns false when the connection was not open.
    bool close();

    bool isOpen() const { return receive_ && send_; }
    // Service to manager.
    Queue* receiveQueue() const { return receive_.get(); }
    // Manager to service.
    Queue* sendQueue() const { return send_.get(); }

    // Discards every message waiting on `queue`.
    static void drain(Queue& queue);

private:
    std::unique_ptr<Queue> receive_;
    std::unique_ptr<Queue> send_;
};
