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

    // Opens both queues and drains the one from the service: a stale reply
    // of an interrupted exchange must not be taken for part of the next
    // exchange. What waits for the service is left to it: the end of the
    // exchange before, which a busy service has not read yet. On failure
    // both stay closed and `error` holds the reason.
    bool open(std::string& error);
    // Opens both queues and drains nothing: for a connection that stays
    // open while others hold the lock, and drains when it takes it.
    bool openOnly(std::string& error);
    // Returns false when the connection was not open.
    bool close();

    bool isOpen() const { return receive_ && send_; }
    // Service to manager.
    Queue* receiveQueue() const { return receive_.get(); }
    // Manager to service.
    Queue* sendQueue() const { return send_.get(); }

    // Discards every message waiting on `queue`.
    static void drain(Queue& queue);
    // Discards what waits on both queues, opened for it: the requests and
    // replies of a holder of the lock that died in the middle of an
    // exchange. False when they cannot be opened.
    static bool discardAbandoned();

private:
    std::unique_ptr<Queue> receive_;
    std::unique_ptr<Queue> send_;
};
