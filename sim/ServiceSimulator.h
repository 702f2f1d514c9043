#pragma once

#include "Fault.h"
#include "RecordedRequest.h"
#include "Scenario.h"

#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace hvsim {

class SimulatedClient;

// A stand-in for the Halvane client service, in-process: it creates the
// exchange lock and the two queues under the names of SystemLayout, reads
// the manager's requests on a thread of its own and answers them from a
// scenario. Tests record what the manager sent, make it misbehave, and
// change or read its data while it runs. Every method is thread-safe.
//
//     SystemLayout::useForTests(root, suffix, 2);
//     hvsim::Scenario scenario;
//     scenario.passwordHash = hash;
//     hvsim::ServiceSimulator service(scenario);
//     service.start();
//     service.setFault("GET RULE LIST", hvsim::Fault::noReply(1));
//     ... drive the manager ...
//     QVERIFY(service.waitForRequests(3, 5000));
//     QCOMPARE(service.requests()[2].text(), "GET RULE LIST");
class ServiceSimulator
{
public:
    // Which system objects start() creates.
    enum class Objects
    {
        // The exchange lock and both queues: a working service.
        All,
        // Only the exchange lock: the queues cannot be opened.
        MutexOnly,
        // Nothing: the service is not installed.
        None,
    };

    explicit ServiceSimulator(Scenario scenario = Scenario(), Objects objects = Objects::All);
    // Stops and removes the objects.
    ~ServiceSimulator();
    ServiceSimulator(const ServiceSimulator&) = delete;
    ServiceSimulator& operator=(const ServiceSimulator&) = delete;

    // Removes stale objects of the same names, creates its own and starts
    // answering. False (with errorText()) when the objects cannot be made.
    // After stop() it starts again with new objects, as a restarted service
    // would; the data, the faults and the recorded requests stay.
    bool start();
    // Stops answering and removes the objects. Safe to call twice.
    void stop();
    bool running() const;
    std::string errorText() const;

    // Every complete request received so far, in order.
    std::vector<RecordedRequest> requests() const;
    // Their texts, without trailing zero bytes.
    std::vector<std::string> requestTexts() const;
    // Waits until at least `count` requests were received.
    bool waitForRequests(std::size_t count, int timeoutMs) const;
    void clearRequests();

    // Makes requests that begin with `prefix` misbehave (the longest
    // matching prefix wins). A fault set again for the same prefix replaces
    // the earlier one.
    void setFault(const std::string& prefix, const Fault& fault);
    void clearFault(const std::string& prefix);
    // How many more requests the fault set for `prefix` takes (0: none is
    // set any more).
    int faultsLeft(const std::string& prefix);
    void clearFaults();

    // How the service writes every list, whatever the faults say (the
    // faults ArchiveLeftOpen and PaddedLength do the same for one command):
    // the archive as its stream holds it while the archive is still open,
    // without the line end that closes it; the length message with white
    // space around its digits (" 2048\n" for 2048).
    void setArchivesLeftOpen(bool leftOpen);
    void setLengthsPadded(bool padded);

    // While held, requests stay in the manager-to-service queue unread;
    // returns once the service has stopped reading.
    void holdRequests(bool hold);
    // Puts a message into the manager-to-service queue, as if an earlier
    // manager had left it there (hold requests first, or it is answered).
    bool injectRequest(const std::string& bytes);
    // Puts a message into the service-to-manager queue: a stale reply.
    bool injectReply(const std::string& bytes);
    // Messages waiting in each queue.
    std::size_t pendingRequests() const;
    std::size_t pendingReplies() const;

    // What changeScenario does with the autonomous queue's change time.
    enum class QueueTime
    {
        // A change of the autonomous queue or archive list moves it to the
        // current second, unless `change` gave it another value.
        StampChanges,
        // It keeps whatever `change` left in it, even the value it had, so
        // that a change of the lists can carry any time at all.
        AsSet,
    };

    // A copy of the current data.
    Scenario scenario() const;
    // Changes the data. `change` runs under the simulator's lock: it must not
    // call the simulator.
    void changeScenario(const std::function<void(Scenario&)>& change,
                        QueueTime queueTime = QueueTime::StampChanges);
    std::optional<std::string> passwordHash() const;
    std::vector<global_task_short> tasks() const;
    std::vector<autonomous_task_short> autonomousTasks() const;

    // Called with the log line of each request (see RequestLog) on the
    // service thread; by default nothing is logged.
    void setLogger(std::function<void(const std::string&)> logger);

private:
    using Queue = boost::interprocess::message_queue;

    void run();
    void serve(std::string message);
    bool nextMessage(std::string& message, int timeoutMs);
    bool readFollowing(const std::string& text, RecordedRequest& request);
    std::optional<Fault> takeFault(const std::string& text);
    bool sendAll(const std::vector<std::string>& messages);
    void record(const RecordedRequest& request);
    void sleepUnlessStopping(int milliseconds);
    void removeObjects();

    const Objects objects_;
    std::string mutexName_;
    std::string requestQueueName_;
    std::string replyQueueName_;

    std::unique_ptr<boost::interprocess::named_mutex> mutex_;
    std::unique_ptr<boost::interprocess::message_queue> requestQueue_;
    std::unique_ptr<boost::interprocess::message_queue> replyQueue_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> holding_{false};
    // Set by the thread while it leaves the requests alone.
    std::atomic<bool> parked_{false};
    std::atomic<bool> started_{false};
    std::atomic<bool> archivesLeftOpen_{false};
    std::atomic<bool> lengthsPadded_{false};
    std::string error_;

    mutable std::mutex stateMutex_;
    std::unique_ptr<SimulatedClient> client_;
    std::map<std::string, Fault> faults_;
    std::function<void(const std::string&)> logger_;

    mutable std::mutex recordMutex_;
    mutable std::condition_variable recorded_;
    std::vector<RecordedRequest> requests_;

    // A message read while waiting for the rest of a request that turned
    // out to be the next request.
    std::deque<std::string> putBack_;
    // The service thread's receive buffer.
    std::vector<char> buffer_;
};

} // namespace hvsim
