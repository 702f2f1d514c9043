#pragma once

#include "ServiceQueues.h"

#include <chrono>
#include <vector>

// What is still to come of an exchange the user gave up after its request
// went out. The service answers it all the same, and the answer (a reply,
// or a list in several messages) must not be taken by whatever is asked
// next: so the manager keeps the lock and the connection, takes what comes
// and drops it, until the queue has been quiet for the exchange deadline.
// The caller polls, so that the window stays alive meanwhile.
class LateReplyDrain
{
public:
    // `queue` (service to manager) must outlive the drain.
    LateReplyDrain(ServiceQueues::Queue* queue, std::chrono::milliseconds quiet);

    // Takes and drops what arrives within `milliseconds`.
    void poll(int milliseconds);
    bool pending() const { return !over_; }
    // The messages dropped so far.
    int dropped() const { return dropped_; }

private:
    using Clock = std::chrono::steady_clock;

    ServiceQueues::Queue* queue_;
    std::chrono::milliseconds quiet_;
    Clock::time_point until_;
    bool over_ = false;
    int dropped_ = 0;
    std::vector<char> buffer_;
};
