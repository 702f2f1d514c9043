#pragma once

#include "ExchangeRunner.h"
#include "ServiceQueues.h"

#include <memory>

class ServiceOperations;

// The connection of a dialog that asks the client service for something
// while it is open: its resource choosers, then its request. The dialog
// stays open as long as the user reads and types, and nobody else may wait
// that long for the exchange lock; so the lock is taken for each exchange
// only, with the greeting first, and given back after its answer. The
// queues stay open in between (no message moves on them without the lock),
// so the dialog's channels keep their queues.
//
// As the runner of the dialog's channels it puts each exchange between the
// lock and its release; a failure on the way (the lock given up, the
// greeting refused) has been told and the exchange does not run.
class DialogLink : public ExchangeRunner
{
public:
    using Queue = ServiceQueues::Queue;

    // Opens the queues; a failure is told, and the link is then false.
    explicit DialogLink(ServiceOperations& operations);
    ~DialogLink() override;
    DialogLink(const DialogLink&) = delete;
    DialogLink& operator=(const DialogLink&) = delete;

    explicit operator bool() const { return queues_->isOpen(); }
    Queue* receiveQueue() const { return queues_->receiveQueue(); }
    Queue* sendQueue() const { return queues_->sendQueue(); }

    // ExchangeRunner.
    bool run(const std::function<void()>& exchange) override;
    bool stopRequested() const override;
    bool requestGivenUp() const override { return requestGivenUp_; }

private:
    ServiceOperations& operations_;
    // Shared with the drain of an answer given up, which may outlive the
    // dialog.
    std::shared_ptr<ServiceQueues> queues_;
    bool requestGivenUp_ = false;
};
