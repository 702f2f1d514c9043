#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The exact bytes of every request the manager sends to the client service,
// built from their fields. A request that must carry its terminating zero
// byte has it in the returned string. Nothing here sends anything.
class ServiceRequests
{
public:
    // Greeting and start-up queries.
    static std::string greeting();
    static std::string activeModeStatus();
    // The only request sent with its terminating zero byte.
    static std::string moduleList();
    static std::string moduleArchivingSupport(const std::string& systemName);
    static std::string supportedCryptoAlgorithms();

    // The client password, as its hash.
    static std::string hasClientPassword();
    static std::string firstTimePassword(const std::string& hash);
    static std::string clientPassword(const std::string& hash);
    static std::string setNewClientPassword(const std::string& oldHash, const std::string& newHash);

    // Archives. `selector` is a module name or "all".
    static std::string archiveList(const std::string& selector = "all");
    // The ids from the full archive to the chosen one, in that order.
    static std::string restoreChain(const std::string& hash, const std::string& directory,
                                    const std::vector<std::string>& ids, bool deploy);
    static std::string restoreAutonomousArchive(const std::string& id, const std::string& directory);
    static std::string fileListOf(const std::string& id);
    // The head of a file restore; the names follow as a text archive of
    // `payloadLength` bytes.
    static std::string restoreFiles(const std::string& hash, const std::string& id,
                                    const std::string& directory, std::size_t payloadLength);
    static std::string restoreAutonomousFiles(const std::string& id, const std::string& directory,
                                              std::size_t payloadLength);

    // The autonomous queue and storage.
    static std::string autonomousQueueChanged();
    static std::string autonomousQueueInfo();
};
