#pragma once

#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_rule_short_req.h"
#include "global_task_short.h"
#include "hv_archive_short.h"
#include "hv_module.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hvsim {

// Everything the stand-in client service knows about its host, its backup
// server and its local store. Built in code by the tests, or read from a JSON
// file (ScenarioJson). The simulator changes it while it runs: new tasks,
// statuses, deleted archives, a password set for the first time.
class Scenario
{
public:
    enum class Mode
    {
        ClientServer,
        Autonomous,
    };

    Mode mode = Mode::ClientServer;
    // The manager version the service accepts; a greeting with any other
    // version gets the version verdict naming this one.
    std::string requiredVersion = "2.1.0";
    // Client-server mode only: whether the backup server can be reached.
    bool serverConnected = true;
    // The client password hash the backup server holds (compared as a plain
    // string); none until a first-time password is set.
    std::optional<std::string> passwordHash;

    // The backup modules; `archiving_supported` answers the archiving query.
    std::vector<hv_module> modules;
    // By module system name: the column headings and the rows ("|" between
    // cells) of the module's resources. A module without headings gets a
    // single "Resource" heading.
    std::map<std::string, std::vector<std::string>> moduleHeaderLabels;
    std::map<std::string, std::vector<std::string>> moduleResources;
    std::vector<std::string> cryptoAlgorithms;

    // Client-server mode: the repository and the server's task queue.
    std::vector<hv_archive_short> archives;
    std::vector<global_rule_short> rules;
    std::vector<global_task_short> tasks;
    // Autonomous mode: the local store and the local task queue.
    std::vector<autonomous_archive_short> autonomousArchives;
    std::vector<autonomous_task_short> autonomousTasks;
    // Bytes of the local store.
    unsigned long storageCapacity = 0;
    unsigned long storageFree = 0;
    // Seconds since the epoch of the last change of the autonomous queue or
    // archive list; 0 means "when the simulator starts".
    long long queueChangedAt = 0;

    // By archive id (decimal for repository archives, the id text for
    // autonomous ones): the archive's file listing, one `tar -tvf` line each.
    std::map<std::string, std::vector<std::string>> fileListings;
    // Archives without a listing of their own get a made-up one.
    bool synthesizeListings = false;

    // The client-side browser lists this host's own file system, except for
    // the paths named here (as the request names them): their listing is
    // sent as it stands, element 0 the directory listed, then its entries.
    // A host with drive letters lists its drive roots under "Logical
    // drives"; an empty listing is a path the client could not list.
    std::map<std::string, std::vector<std::string>> catalogs;

    // Requests for new rules received so far.
    std::vector<global_rule_short_req> ruleRequests;

    // Milliseconds between two steps of a task started by a request; a
    // negative value freezes such tasks in their first status.
    int taskStepMs = 1000;
    // Milliseconds until a deleted repository archive leaves the list.
    int deletionDelayMs = 2000;
    // Milliseconds the service takes before it answers a file listing request.
    int fileListingDelayMs = 0;

    // This host's node name, as archives made here carry it.
    static std::string localHostName();
    // "2026-12-01 02:00:05" for the local time now.
    static std::string timeText();
};

} // namespace hvsim
