/*
 * Serializes the writes to one destination and stamps each message before the subclass writes it.
 */
#include "HvLogger.h"

#include <ctime>

HvDestination::HvLogger::~HvLogger() = default;

int HvDestination::HvLogger::write_log(const std::string& text)
{
    // Held during the write, so write_log_impl must not call write_log on the same object.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!timestamp_)
        return write_log_impl(text);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[128] = {0};
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %X", &local);
    return write_log_impl("[" + std::string(stamp) + "] " + text);
}
