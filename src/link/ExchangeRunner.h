#pragma once

#include <functional>

// Where the blocking exchanges of a MessageChannel run. The window's code
// reads as one request after another, but a service that is slow or gone
// must not keep the window from repainting: a channel made with a runner
// hands each of its exchanges to it, and the runner carries it out on its
// own thread while the caller waits without blocking its event loop.
class ExchangeRunner
{
public:
    virtual ~ExchangeRunner() = default;

    // Runs `exchange` and returns once it is over: true when it ran to its
    // end, false when the user gave up waiting (it then either never ran,
    // or was told to stop and ended early; its results are failures).
    // Called from the runner's own thread, it runs `exchange` at once.
    virtual bool run(const std::function<void()>& exchange) = 0;

    // Whether the exchange under way has been told to stop: the waits of
    // the channel then end at once, as if the deadline had passed.
    virtual bool stopRequested() const = 0;

    // The last exchange that run() gave up had begun: its request may be
    // out, and its answer is still to come. An exchange given up before it
    // began (while waiting for its turn) sent nothing.
    virtual bool requestGivenUp() const { return false; }
};
