#pragma once

#include <mutex>
#include <string>

namespace HvDestination {

// Where a formatted log message goes: the destination stamps it with the
// local date and time and writes it.
class HvLogger
{
public:
    HvLogger() = default;
    virtual ~HvLogger();
    HvLogger(const HvLogger&) = delete;
    HvLogger& operator=(const HvLogger&) = delete;

    // Prefixes "[date time] " and writes; 0 when written.
    int write_log(const std::string& text);

protected:
    virtual int write_log_impl(const std::string& text) = 0;

private:
    std::mutex mutex_;
    bool timestamp_ = true;
};

} // namespace HvDestination
