#include "DialogLink.h"

#include "ClientSession.h"
#include "MessageChannel.h"
#include "ServiceOperations.h"

DialogLink::DialogLink(ServiceOperations& operations)
    : operations_(operations), queues_(std::make_shared<ServiceQueues>())
{
    std::string error;
    if (!queues_->openOnly(error))
        operations_.report_connect_failure(error);
}

DialogLink::~DialogLink() = default;

bool DialogLink::run(const std::function<void()>& exchange)
{
    ClientSession& session = operations_.session();
    if (QThread::currentThread() == session.exchangeThread())
        return session.run(exchange);
    requestGivenUp_ = false;
    if (!queues_->isOpen())
        return false;
    ServiceOperations::ExchangeLock lock(operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
    if (!lock)
        return false;
    lock.exchangeOver(queues_);
    // Under the lock, what waits for this manager is nobody's answer.
    try {
        ServiceQueues::drain(*queues_->receiveQueue());
    } catch (const boost::interprocess::interprocess_exception&) {
    }
    const MessageChannel link(queues_->receiveQueue(), queues_->sendQueue(), &session);
    if (!ServiceOperations::accepted(operations_.greet(link))) {
        // A greeting given up was a request too, but not the user's.
        return false;
    }
    const bool ran = session.run(exchange);
    requestGivenUp_ = !ran && session.exchangeGivenUp();
    return ran;
}

bool DialogLink::stopRequested() const
{
    return operations_.session().stopRequested();
}
