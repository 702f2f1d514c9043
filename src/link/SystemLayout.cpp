#include "SystemLayout.h"

namespace {

// useForTests fills the first three members by position, so their order has to stay root, suffix,
// deadline.
struct Layout
{
    std::string root = "/opt/halvane";
    std::string suffix;
    int deadline = 10;
    int listingWait = 15 * 60;
    int refreshInterval = 1000;
    // Widening before the shift matters: 4 << 30 is 4294967296, too large for a 32-bit int.
    std::uint64_t maximumPayload = std::uint64_t(4) << 30;
};

Layout& layout()
{
    static Layout instance;
    return instance;
}

} // namespace

std::string SystemLayout::mutexName()
{
    return "Halvane_HVC_mutex" + layout().suffix;
}

std::string SystemLayout::mutexFile()
{
    return "/dev/shm/sem." + mutexName();
}

std::string SystemLayout::lockHolderFile()
{
    return "/dev/shm/" + mutexName() + ".holder";
}

std::string SystemLayout::receiveQueueName()
{
    return "Halvane_client_to_HVCUM_MQ" + layout().suffix;
}

std::string SystemLayout::sendQueueName()
{
    return "Halvane_HVCUM_to_client_MQ" + layout().suffix;
}

int SystemLayout::deadlineSeconds()
{
    return layout().deadline;
}

int SystemLayout::refreshIntervalMs()
{
    return layout().refreshInterval;
}

int SystemLayout::listingWaitSeconds()
{
    return layout().listingWait;
}

std::uint64_t SystemLayout::maximumPayloadBytes()
{
    return layout().maximumPayload;
}

std::string SystemLayout::root()
{
    return layout().root;
}

std::string SystemLayout::path(const std::string& relative)
{
    return layout().root + "/" + relative;
}

void SystemLayout::useForTests(const std::string& rootDirectory, const std::string& suffix, int deadline)
{
    // Replaces the whole Layout, so the members not listed return to their defaults, such as 900
    // seconds for listingWait. Call this before the other test hooks.
    layout() = Layout{rootDirectory, suffix, deadline};
}

void SystemLayout::useListingWaitForTests(int seconds)
{
    layout().listingWait = seconds;
}

void SystemLayout::useMaximumPayloadForTests(std::uint64_t bytes)
{
    layout().maximumPayload = bytes;
}

void SystemLayout::useRefreshIntervalForTests(int milliseconds)
{
    layout().refreshInterval = milliseconds;
}
