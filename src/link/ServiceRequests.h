#pragma once

#include "hv_archive_short.h"

#include <cstddef>
#include <string>
#include <vector>

class global_rule_short_req;
class hv_module_setting;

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

    // A module's resources, which only the client service can list: the
    // column headings and the rows, each answered as a list of texts.
    // `systemName` is UTF-8.
    static std::string moduleHeaderLabels(const std::string& systemName);
    static std::string moduleResourceList(const std::string& systemName);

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
    // Deletion and verification of an archive. A repository archive is named
    // by its id in plain decimal, whatever the padding of the table cell.
    static std::string deleteArchive(hv_archive_short::id_type id, const std::string& hash);
    static std::string deleteAutonomousArchive(const std::string& id);
    static std::string verifyArchive(hv_archive_short::id_type id);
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

    // The settings handed to a module along with a restore or an urgent
    // backup, as the message that follows the request: a text archive of the
    // list, without a terminating zero byte.
    static std::string moduleSettings(const std::vector<hv_module_setting>& settings);

    // An urgent backup of one resource by the module `systemName`, followed
    // by the module settings (moduleSettings) as a message of their own.
    // With `archiving` the resource is removed from the host once the backup
    // is done.
    static std::string urgentBackup(const std::string& systemName, const std::string& resource,
                                    const std::string& cipher, bool archiving);
    // What separates the fields of a request such as the urgent backup.
    static const char fieldSeparator[];
    // True when `field`, between two separators, would not read back as
    // that one field, whether the request is read from the left or from the
    // right: it holds the separator, or forms one with the separator before
    // or after it (it begins with "SEPARATE:" or ends with ":SEPARATE").
    // Such a field would change the request's meaning. Every field the user
    // chooses (a resource, a path, a directory) is refused by this one test
    // before it goes into a request.
    static bool fieldBreaksRequest(const std::string& field);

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
    // fieldSeparator, so a path for which fieldBreaksRequest holds must not
    // be sent.
    static std::string catalogListing(int mode, const std::string& path);
};
