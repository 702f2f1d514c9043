#pragma once

#include <cstddef>
#include <string>
#include <vector>

class global_rule_short_req;

// The exact bytes of every request the manager sends to the client service,
// built from their fields. A request that must carry its terminating zero
// byte has it in the returned string. Nothing here sends anything.
class ServiceRequests
{
public:
    // Greeting and start-up queries.
    static std::string greeting();
    static std::string activeModeStatus();
    // Sent with its terminating zero byte.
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

    // The rules of the global schedule that concern this client. The list
    // request and the keyword of a new rule carry their terminating zero
    // byte; the deletion does not.
    static std::string ruleList();
    static std::string deleteRule(unsigned int id);
    // Followed by the record of the wanted rule (ruleRequestRecord) as a
    // message of its own.
    static std::string addRule();
    // The text archive of a global_rule_short_req, as one message without a
    // terminating zero byte.
    static std::string ruleRequestRecord(const global_rule_short_req& rule);

    // The task queue, with its terminating zero byte. The same request
    // fetches the autonomous queue when the client works in autonomous mode.
    static std::string taskList();

    // The autonomous queue and storage.
    static std::string autonomousQueueChanged();
    static std::string autonomousQueueInfo();

    // The client-side browser. Browse modes: everything (17 or 1), only
    // directories (16), directories and block devices (256).
    static constexpr int browseEverything = 17;
    static constexpr int browseAll = 1;
    static constexpr int browseDirectories = 16;
    static constexpr int browseBlockDevices = 256;
    // The listing of `path` on the client host in the browse mode `mode`;
    // an unknown mode has no request word. The service splits its fields at
    // catalogSeparator, so a path holding it must not be sent (see
    // catalogPathAcceptable).
    static std::string catalogListing(int mode, const std::string& path);
    static bool catalogPathAcceptable(const std::string& path);
    static const char* const catalogSeparator;
};
