#pragma once

#include <cstdint>
#include <string>

// The fixed names the manager shares with the client service and the fixed
// places of its files. They live here and nowhere else. Tests point them at a
// temporary root, unique object names, a short deadline and a short refresh
// period; the product never changes them.
class SystemLayout
{
public:
    // Size of every message on both queues and of every receive buffer.
    static constexpr std::size_t messageSize = 102400;

    static std::string mutexName();
    // Where the system keeps the lock (a POSIX named semaphore): what an
    // administrator removes when its holder died holding it.
    static std::string mutexFile();
    // Which manager holds the exchange lock, while it holds it: so that a
    // lock left held by one that died can be told from one in use.
    static std::string lockHolderFile();
    // Service to manager.
    static std::string receiveQueueName();
    // Manager to service.
    static std::string sendQueueName();
    // Seconds an exchange may wait for the queues.
    static int deadlineSeconds();
    // Milliseconds between two refreshes of the tab in front: once a second.
    static int refreshIntervalMs();

    // Seconds the manager waits for the service to start sending an archive's
    // file listing: listing a large archive takes long, but a service that
    // never answers must not hold the window for ever.
    static int listingWaitSeconds();

    // The largest payload length a list may announce: 4 GiB. A longer one
    // fails the transfer before anything of it is received.
    static std::uint64_t maximumPayloadBytes();

    // The installation root, "/opt/halvane", and a path below it.
    static std::string root();
    static std::string path(const std::string& relative);

    // Test hook: `suffix` is appended to the three object names.
    static void useForTests(const std::string& rootDirectory, const std::string& suffix, int deadline);
    // Test hook: a shorter wait for a file listing (until the next
    // useForTests).
    static void useListingWaitForTests(int seconds);
    // Test hook: a lower limit of announced payload lengths (until the next
    // useForTests).
    static void useMaximumPayloadForTests(std::uint64_t bytes);
    // Test hook: a shorter refresh period, so that a test sees several
    // refreshes quickly (until the next useForTests).
    static void useRefreshIntervalForTests(int milliseconds);
};
