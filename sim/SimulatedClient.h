#pragma once

#include "ArchiveText.h"
#include "HostBrowser.h"
#include "Scenario.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace hvsim {

// What the client service does with a request, apart from the transport:
// it answers from the scenario, starts tasks, and lets time pass for them.
// Not thread-safe; ServiceSimulator serialises every call.
class SimulatedClient
{
public:
    using Clock = std::chrono::steady_clock;

    // What goes back to the manager.
    struct Reply
    {
        enum class Kind
        {
            None,
            Text,
            List,
        };
        Kind kind = Kind::None;
        // Text: the reply. List: the keyword message; empty for the lists
        // that start with their length message.
        std::string text;
        // List: the text archive.
        std::string payload;
        // List, not empty: the archive of its last element alone, and what
        // that element adds when written once more, so that a fault can
        // stream a list that never ends.
        std::string lastAlone;
        std::string lastAgain;
        // Milliseconds to wait before answering.
        int delayMs = 0;

        static Reply none() { return {}; }
        static Reply plain(std::string text) { return {Kind::Text, std::move(text), {}, {}, {}, 0}; }
        static Reply list(std::string keyword, std::string payload)
        {
            return {Kind::List, std::move(keyword), std::move(payload), {}, {}, 0};
        }
    };

    // The messages that belong to a request after its own.
    struct Following
    {
        enum class Kind
        {
            None,
            // One text archive (module settings, a rule request record).
            Archive,
            // An archive of `length` bytes in pieces of one message each; the
            // request ends with the length after its last ':'.
            Pieces,
        };
        Kind kind = Kind::None;
        unsigned long long length = 0;
    };

    explicit SimulatedClient(Scenario scenario);

    Scenario& scenario() { return scenario_; }
    const Scenario& scenario() const { return scenario_; }

    // What follows the request `text` (without its trailing zero byte).
    static Following followingOf(const std::string& text);

    // Answers a complete request. The command is the one whose prefix the
    // request begins with; an unknown command, a command of the other mode,
    // and in client-server mode without a backup server a command that needs
    // it, get their refusal and change nothing. A list's archive is written
    // as `archiveEnd` says.
    Reply handle(const std::string& text, const std::vector<std::string>& following,
                 ArchiveEnd archiveEnd = ArchiveEnd::Closed);

    // Moves the started tasks on; called often.
    void tick(Clock::time_point now);

    // Notes a change of the autonomous queue or archive list: its change
    // time becomes the current second.
    void markQueueChanged();

private:
    struct Job
    {
        bool autonomous = false;
        unsigned long taskId = 0;
        // Client-server: the status texts in order. Autonomous: ignored.
        std::vector<std::string> statuses;
        std::size_t step = 0;
        std::size_t steps = 0;
        Clock::time_point nextAt;
        std::function<void(Scenario&)> done;
    };

    using Messages = std::vector<std::string>;
    // A command's handler gets the text after the command's prefix and the
    // messages that followed the request.
    using Handler = Reply (SimulatedClient::*)(const std::string&, const Messages&);

    // The modes in which the service carries out a command.
    enum class Modes
    {
        Both,
        // Refused with "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE".
        ClientServerOnly,
        // Refused with "CLIENT AUTONOMOUS MODE IS NOT ACTIVE".
        AutonomousOnly,
    };

    // One command the service understands.
    struct Command
    {
        const char* prefix;
        Handler handler;
        Modes modes;
        // In client-server mode, refused while the backup server is out of
        // reach.
        bool needsServer;
        Following::Kind following;
    };

    // Every command, one row each.
    static const std::vector<Command>& commands();
    // The command whose prefix begins `text`, the longest such prefix where
    // several do; null for an unknown command.
    static const Command* commandFor(const std::string& text);

    Reply hello(const std::string& version, const Messages&);
    Reply activeMode(const std::string&, const Messages&);
    Reply moduleList(const std::string&, const Messages&);
    Reply archivingSupport(const std::string& systemName, const Messages&);
    Reply cryptoAlgorithms(const std::string&, const Messages&);
    Reply hasPassword(const std::string&, const Messages&);
    Reply firstTimePassword(const std::string& hash, const Messages&);
    Reply checkPassword(const std::string& hash, const Messages&);
    Reply changePassword(const std::string& fields, const Messages&);
    Reply archiveList(const std::string& selector, const Messages&);
    Reply restoreChain(const std::string& fields, const Messages& following);
    Reply restoreChainWithoutDeployment(const std::string& fields, const Messages& following);
    Reply restoreAutonomous(const std::string& fields, const Messages& following);
    Reply deleteArchive(const std::string& fields, const Messages&);
    Reply deleteAutonomousArchive(const std::string& id, const Messages&);
    Reply verifyArchive(const std::string& id, const Messages&);
    Reply fileList(const std::string& id, const Messages&);
    Reply restoreFiles(const std::string& fields, const Messages& following);
    Reply restoreAutonomousFiles(const std::string& fields, const Messages& following);
    Reply ruleList(const std::string&, const Messages&);
    Reply deleteRule(const std::string& id, const Messages&);
    Reply addRule(const std::string&, const Messages& following);
    Reply taskList(const std::string&, const Messages&);
    Reply queueChanged(const std::string&, const Messages&);
    Reply queueInfo(const std::string&, const Messages&);
    Reply moduleHeaderLabels(const std::string& fields, const Messages&);
    Reply moduleResources(const std::string& fields, const Messages&);
    Reply listEverything(const std::string& fields, const Messages&);
    Reply listDirectories(const std::string& fields, const Messages&);
    Reply listBlockDevices(const std::string& fields, const Messages&);
    Reply urgentBackup(const std::string& fields, const Messages& following);

    Reply addRestoreTask(const std::string& fields, const Messages& following, bool deploy);
    // A list reply: the keyword message and the list's archive, written as
    // the request being answered asks.
    template <class T> Reply listReply(const std::string& keyword, const T& list) const;
    Reply catalog(HostBrowser::Mode mode, const std::string& fields) const;
    bool autonomous() const { return scenario_.mode == Scenario::Mode::Autonomous; }
    bool passwordMatches(const std::string& hash) const;
    const hv_module* findModule(const std::string& name) const;
    hv_archive_short* findArchive(unsigned long id);
    autonomous_archive_short* findAutonomousArchive(const std::string& id);

    unsigned long nextTaskId() const;
    unsigned long nextAutonomousTaskId() const;
    global_task_short& addTask(const std::string& type, const std::string& resourceType,
                               const std::string& backupType, const std::string& resource,
                               const std::string& pool, unsigned long repositoryId,
                               std::vector<std::string> statuses, std::function<void(Scenario&)> done);
    autonomous_task_short& addAutonomousTask(int type, const std::string& module, const std::string& resource,
                                             int backupType, const std::string& archiveId,
                                             std::function<void(Scenario&)> done);
    void advance(Job& job);

    Scenario scenario_;
    // How the lists of the request being answered are written.
    ArchiveEnd archiveEnd_ = ArchiveEnd::Closed;
    std::vector<Job> jobs_;
    // Repository archives waiting to leave the list.
    std::vector<std::pair<unsigned long, Clock::time_point>> deletions_;
};

} // namespace hvsim
