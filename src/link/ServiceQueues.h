#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>

#include <functional>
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

    // Receive and send that wait until `until` (UTC) or until `stop` says
    // so, without ever sleeping in the queue's condition variables: a
    // process killed while it waits in one leaves it unusable for good (the
    // next to signal it, the service among them, blocks for ever). The
    // queue is looked at instead, a little less often the longer nothing
    // comes, and at least every 2 ms. Queue errors are thrown as by the
    // queue.
    static bool receiveUntil(Queue& queue, void* buffer, std::size_t size, Queue::size_type& received,
                             unsigned int& priority, const boost::posix_time::ptime& until,
                             const std::function<bool()>& stop = {});
    static bool sendUntil(Queue& queue, const void* data, std::size_t size, const boost::posix_time::ptime& until,
                          const std::function<bool()>& stop = {});
    // Discards what waits on both queues, opened for it: the requests and
    // replies of a holder of the lock that died in the middle of an
    // exchange. False when they cannot be opened.
    static bool discardAbandoned();

private:
    std::unique_ptr<Queue> receive_;
    std::unique_ptr<Queue> send_;
};
