#include "ExchangeLockHolder.h"

#include "SystemLayout.h"

namespace bip = boost::interprocess;

ExchangeLockHolder::ExchangeLockHolder()
    : mutex_(std::make_unique<bip::named_mutex>(bip::open_only, SystemLayout::mutexName().c_str()))
{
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
