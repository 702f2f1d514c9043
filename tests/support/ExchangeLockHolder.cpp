#include "ExchangeLockHolder.h"

#include "SystemLayout.h"

#include <QTest>

namespace bip = boost::interprocess;

ExchangeLockHolder::ExchangeLockHolder()
    : mutex_(std::make_unique<bip::named_mutex>(bip::open_only, SystemLayout::mutexName().c_str()))
{
    // A window's refresh under way holds it until its answer is shown, which
    // takes this thread's event loop: the lock is waited for with the loop
    // running.
    if (!QTest::qWaitFor([this] { return mutex_->try_lock(); }, 60000))
        mutex_->lock();
}

ExchangeLockHolder::~ExchangeLockHolder()
{
    mutex_->unlock();
}

bool ExchangeLockHolder::lockIsFree()
{
    bip::named_mutex mutex(bip::open_only, SystemLayout::mutexName().c_str());
    if (!mutex.try_lock())
        return false;
    mutex.unlock();
    return true;
}
