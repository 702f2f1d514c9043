#pragma once

#include <boost/interprocess/sync/named_mutex.hpp>

#include <memory>

// Holds the exchange lock the way another manager would, so that a test can
// call the main window's exchanges directly without its refresh cycle
// joining in from a dialog's event loop.
class ExchangeLockHolder
{
public:
    ExchangeLockHolder();
    ~ExchangeLockHolder();
    ExchangeLockHolder(const ExchangeLockHolder&) = delete;
    ExchangeLockHolder& operator=(const ExchangeLockHolder&) = delete;

    // Whether nobody holds the lock now (it is taken and given back at once).
    static bool lockIsFree();

private:
    std::unique_ptr<boost::interprocess::named_mutex> mutex_;
};
