/*
 * Answers request texts from a Scenario held in memory, and sends or receives nothing itself.
 * handle() finds the command with the longest matching prefix, checks mode and server connection,
 * and passes the rest of the text to a handler, which returns a Reply. Handlers that start work
 * add a task to the scenario and a Job beside it; tick() moves the task through its statuses and
 * applies the job's effect at the end. The caller asks followingOf() which messages to collect
 * before it calls handle(). There is no lock here, so calls from several threads must be
 * serialised by the owner.
 */
#include "SimulatedClient.h"

#include "EndlessPayload.h"

#include "ArchiveCodec.h"
#include "HostBrowser.h"
#include "ScenarioGenerator.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <sstream>

namespace hvsim {

namespace {

// These replies are sent from several places, and the handshake uses the same wording as the
// refusals in handle().
const char* const autonomousActive = "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE";
const char* const noServer = "NO CONNECTION WITH HALVANE SERVER";
const char* const notAutonomous = "CLIENT AUTONOMOUS MODE IS NOT ACTIVE";
const char* const moduleNotSupported = "MODULE NOT SUPPORTED BY CLIENT";

// compare() shortens its range to the text's end, so a text shorter than the prefix is simply
// unequal.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The text must already have matched the prefix: substr() throws when the text is shorter.
std::string after(const std::string& text, const char* prefix)
{
    return text.substr(std::strlen(prefix));
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Covers empty and all-blank text, where there is no first or last character to cut at.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A decimal number with blanks around it and nothing else.
bool number(const std::string& text, unsigned long& value)
{
    const std::string digits = trimmed(text);
    // The largest number of 19 digits is below 2^64, so stoul() cannot overflow where unsigned
    // long has 64 bits. Signs are refused, "-1" as well as "+1", and `value` is left alone on
    // failure.
    if (digits.empty() || digits.size() > 19 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    value = std::stoul(digits);
    return true;
}

// Keeps empty fields: "a::b" split at ":" gives "a", "" and "b". Text without the separator gives
// one field, even when it is empty, so callers may use front() unchecked. The separator must not
// be empty.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        if (at == std::string::npos) {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// Puts a payload back together that was sent in several messages; the cuts fall anywhere, so no
// separator is added.
std::string joined(const std::vector<std::string>& pieces)
{
    std::string whole;
    for (const auto& piece : pieces)
        whole += piece;
    return whole;
}

// The settings must come as exactly one archive that decodes. Their values are not used further.
bool settingsValid(const std::vector<std::string>& following)
{
    std::vector<hv_module_setting> settings;
    return following.size() == 1 && ArchiveCodec::decode(following.front(), settings);
}

// Autonomous tasks hold the backup type as a number while archives hold it as text. Text that is
// not listed gives 0.
int backupTypeCode(const std::string& text)
{
    if (text == "full")
        return 1;
    if (text == "incremental")
        return 2;
    if (text == "differential")
        return 3;
    return 0;
}

} // namespace

SimulatedClient::SimulatedClient(Scenario scenario) : scenario_(std::move(scenario))
{
    // Zero stands for a time that was not given; a scenario that sets one keeps it.
    if (scenario_.queueChangedAt == 0)
        markQueueChanged();
}

// Builds the keyword and the encoded list, ended the way handle() was told for this request. For a
// list with elements it also fills lastAlone and lastAgain, from which the simulator continues an
// endless stream; an empty list has no last element to repeat.
template <class T>
SimulatedClient::Reply SimulatedClient::listReply(const std::string& keyword, const T& list) const
{
    Reply reply = Reply::list(keyword, archiveText(list, archiveEnd_));
    if (!list.empty())
        EndlessPayload::lastElementOf(list, reply.lastAlone, reply.lastAgain);
    return reply;
}

SimulatedClient::Reply SimulatedClient::catalog(HostBrowser::Mode mode, const std::string& fields) const
{
    // The fields may end in ":SEPARATE:plain" and may have a part before '@'.
    // "x@/etc:SEPARATE:plain" is first cut to "x@/etc" and then to the path "/etc". The first '@'
    // counts, so a path may hold more of them.
    std::string location = fields;
    const std::string suffix = ":SEPARATE:plain";
    if (location.size() >= suffix.size() &&
        location.compare(location.size() - suffix.size(), suffix.size(), suffix) == 0)
        location.resize(location.size() - suffix.size());
    const auto at = location.find('@');
    const std::string path = at == std::string::npos ? location : location.substr(at + 1);
    std::vector<serialized_path> entries;
    // A catalog written in the scenario wins over the HostBrowser and is returned whole, whatever
    // the mode asks for.
    const auto given = scenario_.catalogs.find(path);
    if (given != scenario_.catalogs.end()) {
        for (const auto& entry : given->second)
            entries.emplace_back(entry);
        return listReply("LOOK CATALOG", entries);
    }
    std::string error;
    // A failed listing is answered with the browser's error text in place of a list.
    if (!HostBrowser::list(path, mode, entries, error))
        return Reply::plain(error);
    return listReply("LOOK CATALOG", entries);
}

// The table is the one place that ties a command to its handler, its modes and its extra messages.
// The order of rows has no effect, since commandFor() looks for the longest prefix. A colon or
// blank at the end of a prefix belongs to it and is cut off with it, so handlers receive just the
// fields.
const std::vector<SimulatedClient::Command>& SimulatedClient::commands()
{
    using C = SimulatedClient;
    const Modes both = Modes::Both;
    const Modes clientServer = Modes::ClientServerOnly;
    const Modes local = Modes::AutonomousOnly;
    const Following::Kind none = Following::Kind::None;
    const Following::Kind archive = Following::Kind::Archive;
    const Following::Kind pieces = Following::Kind::Pieces;
    // Prefix, handler, modes, needs the backup server, what follows.
    static const std::vector<Command> table{
        {"HELLO:", &C::hello, both, false, none},
        {"GET ACTIVE MODE STATUS", &C::activeMode, both, false, none},
        {"GET MODULE LIST", &C::moduleList, both, false, none},
        {"DOES MODULE SUPPORT ARCHIVING:", &C::archivingSupport, both, false, none},
        {"GET SUPPORTED CRYPTO ALGORITHMS", &C::cryptoAlgorithms, both, false, none},
        {"DOES SERVER HAVE CLIENT PASSWORD?", &C::hasPassword, both, true, none},
        {"CLIENT FIRST TIME PASSWORD:", &C::firstTimePassword, both, true, none},
        {"CLIENT PASSWORD:", &C::checkPassword, both, true, none},
        {"SET NEW CLIENT PASSWORD:", &C::changePassword, both, true, none},
        {"GET ARCHIVE LIST:", &C::archiveList, both, true, none},
        {"RESTORE ARCHIVES CHAIN:", &C::restoreChain, clientServer, true, archive},
        {"RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:", &C::restoreChainWithoutDeployment, clientServer, true,
         archive},
        {"RESTORE AUTONOMOUS ARCHIVE:", &C::restoreAutonomous, local, false, archive},
        {"DELETE ARCHIVE ID:", &C::deleteArchive, clientServer, true, none},
        {"DELETE AUTONOMOUS ARCHIVE ID:", &C::deleteAutonomousArchive, local, false, none},
        {"VERIFY RECORD ID:", &C::verifyArchive, clientServer, true, none},
        {"GET FILE LIST OF RECORD IF:", &C::fileList, both, false, none},
        {"RESTORE FILES FROM RECORD ID:", &C::restoreFiles, clientServer, true, pieces},
        {"RESTORE FILES FROM AUTONOMOUS ARCHIVE:", &C::restoreAutonomousFiles, local, false, pieces},
        {"GET RULE LIST", &C::ruleList, clientServer, true, none},
        {"DELETE RULE ID:", &C::deleteRule, clientServer, true, none},
        {"ADD NEW RULE IN GS", &C::addRule, clientServer, true, archive},
        {"GET TASK LIST", &C::taskList, both, true, none},
        {"WHEN AUTONOMOUS QUEUE CHANGED", &C::queueChanged, both, false, none},
        {"GET AUTONOMOUS QUEUE INFO", &C::queueInfo, both, false, none},
        {"GET MODULE HEADER LABELS:", &C::moduleHeaderLabels, both, false, none},
        {"GET MODULE RESOURCE LIST:", &C::moduleResources, both, false, none},
        {"LS ", &C::listEverything, both, false, none},
        {"DIRLS ", &C::listDirectories, both, false, none},
        {"BLOCK_DEVICES_LS ", &C::listBlockDevices, both, false, none},
        {"URGENT BACKUP:", &C::urgentBackup, both, true, archive},
    };
    return table;
}

// Returns null when no prefix matches. The longest match wins, so a command may be added whose
// prefix begins with that of another.
const SimulatedClient::Command* SimulatedClient::commandFor(const std::string& text)
{
    const Command* found = nullptr;
    for (const auto& command : commands()) {
        if (startsWith(text, command.prefix) &&
            (!found || std::strlen(command.prefix) > std::strlen(found->prefix)))
            found = &command;
    }
    return found;
}

SimulatedClient::Following SimulatedClient::followingOf(const std::string& text)
{
    const Command* command = commandFor(text);
    if (!command)
        return {};
    // The length stands after the last colon: "RESTORE FILES FROM AUTONOMOUS ARCHIVE:7:/srv:5000"
    // announces 5000 bytes. These prefixes end in a colon themselves, so rfind() finds one. With a
    // length of zero or one that is no number nothing is waited for, and the handler refuses the
    // request.
    if (command->following == Following::Kind::Pieces) {
        unsigned long length = 0;
        const auto colon = text.rfind(':');
        if (number(text.substr(colon + 1), length) && length > 0)
            return {Following::Kind::Pieces, length};
        return {};
    }
    return {command->following, 0};
}

void SimulatedClient::markQueueChanged()
{
    // The second the change happened in, as the client service stamps it: a
    // manager that read the queue earlier within the same second gets the
    // same time for the change as for its read.
    scenario_.queueChangedAt = static_cast<long long>(std::time(nullptr));
}

SimulatedClient::Reply SimulatedClient::handle(const std::string& text,
                                               const std::vector<std::string>& following,
                                               ArchiveEnd archiveEnd)
{
    // Must be set before the handler runs, because listReply() reads it.
    archiveEnd_ = archiveEnd;
    const Command* command = commandFor(text);
    if (!command)
        return Reply::plain("UNKNOWN COMMAND");
    // The mode is checked before the connection, so a command of the wrong mode is refused for its
    // mode even without a server.
    if (autonomous() && command->modes == Modes::ClientServerOnly)
        return Reply::plain(autonomousActive);
    if (!autonomous() && command->modes == Modes::AutonomousOnly)
        return Reply::plain(notAutonomous);
    // In autonomous mode the server is not needed: "GET TASK LIST" is then answered from the
    // autonomous tasks although its row asks for the server.
    if (!autonomous() && !scenario_.serverConnected && command->needsServer)
        return Reply::plain(noServer);
    // The handler gets the text without the prefix; for "HELLO:2" that is "2".
    return (this->*command->handler)(after(text, command->prefix), following);
}

// ---------------------------------------------------------------- handshake

SimulatedClient::Reply SimulatedClient::hello(const std::string& version, const std::vector<std::string>&)
{
    // The version is compared first and as a whole, so a mismatch hides the mode and the
    // connection. The command's row does not ask for the server, or handle() would answer before
    // this comparison.
    if (version != scenario_.requiredVersion)
        return Reply::plain("WRONG UTILITY VERSION. CLIENT VERSION:" + scenario_.requiredVersion);
    if (autonomous())
        return Reply::plain(autonomousActive);
    if (!scenario_.serverConnected)
        return Reply::plain(noServer);
    return Reply::plain("ok");
}

SimulatedClient::Reply SimulatedClient::activeMode(const std::string&, const std::vector<std::string>&)
{
    return Reply::plain(autonomous() ? autonomousActive : "CLIENT AUTONOMOUS MODE DISABLED");
}

SimulatedClient::Reply SimulatedClient::moduleList(const std::string&, const std::vector<std::string>&)
{
    return listReply("FOUND MODULES: " + std::to_string(scenario_.modules.size()), scenario_.modules);
}

SimulatedClient::Reply SimulatedClient::archivingSupport(const std::string& systemName,
                                                         const std::vector<std::string>&)
{
    // An unknown module gets the same answer as one that cannot archive.
    const hv_module* module = findModule(systemName);
    return Reply::plain(module && module->archiving_supported ? "MODULE SUPPORTS ARCHIVING"
                                                              : "MODULE DOESNT SUPPORT ARCHIVING");
}

SimulatedClient::Reply SimulatedClient::cryptoAlgorithms(const std::string&, const std::vector<std::string>&)
{
    // An empty keyword means that the reply starts with its length message.
    return listReply("", scenario_.cryptoAlgorithms);
}

// ---------------------------------------------------------------- password

bool SimulatedClient::passwordMatches(const std::string& hash) const
{
    // Without a stored password no hash matches, not even an empty one. The text is compared
    // exactly as sent; nothing is hashed here.
    return scenario_.passwordHash && *scenario_.passwordHash == hash;
}

SimulatedClient::Reply SimulatedClient::hasPassword(const std::string&, const std::vector<std::string>&)
{
    return Reply::plain(scenario_.passwordHash ? "SERVER HAS CLIENT PASSWORD"
                                               : "SERVER HASN'T CLIENT PASSWORD");
}

SimulatedClient::Reply SimulatedClient::firstTimePassword(const std::string& hash,
                                                          const std::vector<std::string>&)
{
    // Works once: when a password exists, changePassword() is the way to replace it. Both refusals
    // leave the scenario as it was.
    if (scenario_.passwordHash)
        return Reply::plain("SERVER ALREADY HAS CLIENT PASSWORD. FIRST TIME PASSWORD NOT SET");
    if (hash.empty())
        return Reply::plain("EMPTY CLIENT PASSWORD. FIRST TIME PASSWORD NOT SET");
    scenario_.passwordHash = hash;
    return Reply::plain("SERVER SET FIRST TIME PASSWORD SUCCESSFULLY");
}

SimulatedClient::Reply SimulatedClient::checkPassword(const std::string& hash,
                                                      const std::vector<std::string>&)
{
    if (!scenario_.passwordHash)
        return Reply::plain("SERVER HASN'T CLIENT PASSWORD");
    return Reply::plain(passwordMatches(hash) ? "PASSWORD OK" : "WRONG PASSWORD");
}

SimulatedClient::Reply SimulatedClient::changePassword(const std::string& fields,
                                                       const std::vector<std::string>&)
{
    // The fields are the current hash and the new one, "old:PWD_SEPARATE:new". The form is checked
    // before the password, so a missing or empty new hash is refused whether or not the old one is
    // right.
    const auto parts = split(fields, ":PWD_SEPARATE:");
    if (parts.size() != 2 || parts[1].empty())
        return Reply::plain("WRONG REQUEST. CLIENT PASSWORD NOT CHANGED");
    if (!passwordMatches(parts[0]))
        return Reply::plain("WRONG CURRENT PASSWORD. CLIENT PASSWORD NOT CHANGED");
    scenario_.passwordHash = parts[1];
    return Reply::plain("CLIENT PASSWORD CHANGED SUCCESSFULLY");
}

// ---------------------------------------------------------------- archives

const hv_module* SimulatedClient::findModule(const std::string& name) const
{
    for (const auto& module : scenario_.modules) {
        if (module.system_name == name || module.name == name)
            return &module;
    }
    return nullptr;
}

// The pointer leads into scenario_.archives, so it must not be kept across an insertion or removal
// there.
hv_archive_short* SimulatedClient::findArchive(unsigned long id)
{
    for (auto& archive : scenario_.archives) {
        if (archive.id_ == id)
            return &archive;
    }
    return nullptr;
}

// These ids are text and are compared exactly: "07" does not find "7". Callers trim blanks first.
autonomous_archive_short* SimulatedClient::findAutonomousArchive(const std::string& id)
{
    for (auto& archive : scenario_.autonomousArchives) {
        if (archive.id_ == id)
            return &archive;
    }
    return nullptr;
}

SimulatedClient::Reply SimulatedClient::archiveList(const std::string& selector,
                                                    const std::vector<std::string>&)
{
    // Null stands for all modules. A selector that names no module is refused, while a known
    // module without archives gets an empty list.
    const hv_module* module = nullptr;
    if (selector != "all") {
        module = findModule(selector);
        if (!module)
            return Reply::plain(moduleNotSupported);
    }
    if (autonomous()) {
        std::vector<autonomous_archive_short> list;
        for (const auto& archive : scenario_.autonomousArchives) {
            // Archives carry the module's `name`, so the comparison uses that even when the
            // request gave the system name.
            if (!module || archive.module_ == module->name)
                list.push_back(archive);
        }
        // The number in the keyword counts the filtered list, so it agrees with the elements that
        // follow.
        return listReply("FOUND AUTONOMOUS ARCHIVES: " + std::to_string(list.size()), list);
    }
    std::vector<hv_archive_short> list;
    for (const auto& archive : scenario_.archives) {
        if (!module || archive.resource_type_ == module->name)
            list.push_back(archive);
    }
    return listReply("FOUND ARCHIVES: " + std::to_string(list.size()), list);
}

SimulatedClient::Reply SimulatedClient::restoreChain(const std::string& fields,
                                                     const std::vector<std::string>& following)
{
    return addRestoreTask(fields, following, true);
}

SimulatedClient::Reply
SimulatedClient::restoreChainWithoutDeployment(const std::string& fields,
                                               const std::vector<std::string>& following)
{
    return addRestoreTask(fields, following, false);
}

// Serves both client-server restores; `deploy` changes nothing but the task type. The checks run
// in the order settings, form, password, directory and ids, and no task is added unless all of
// them pass.
SimulatedClient::Reply SimulatedClient::addRestoreTask(const std::string& fields,
                                                       const std::vector<std::string>& following, bool deploy)
{
    if (!settingsValid(following))
        return Reply::plain("WRONG MODULE SETTINGS. RESTORE REJECTED");
    // The form is hash, ":PWD_SEPARATE:", directory, ":SEPARATE:", ids. The ids are looked for
    // from the end, so the directory may hold ":SEPARATE:" itself.
    const auto separator = fields.find(":PWD_SEPARATE:");
    const auto idsAt = fields.rfind(":SEPARATE:");
    if (separator == std::string::npos || idsAt == std::string::npos || idsAt < separator)
        return Reply::plain("WRONG RESTORE REQUEST");
    const std::string hash = fields.substr(0, separator);
    // The separators are 14 and 10 characters long. In "h:PWD_SEPARATE:/srv:SEPARATE:3 5" they
    // start at 1 and 19, so the directory is the 19 - 1 - 14 = 4 characters from 15, and the ids
    // start at 29.
    const std::string directory = fields.substr(separator + 14, idsAt - separator - 14);
    if (!passwordMatches(hash))
        return Reply::plain("WRONG PASSWORD. RESTORE REJECTED");
    if (directory.empty())
        return Reply::plain("EMPTY TARGET DIRECTORY. RESTORE REJECTED");

    // The ids are separated by blanks. One that is no number or is not found refuses the whole
    // chain and is named in the answer.
    std::istringstream idStream(fields.substr(idsAt + 10));
    std::vector<unsigned long> ids;
    for (std::string word; idStream >> word;) {
        unsigned long id = 0;
        if (!number(word, id) || !findArchive(id))
            return Reply::plain("ARCHIVE ID NOT FOUND: " + word);
        ids.push_back(id);
    }
    if (ids.empty())
        return Reply::plain("NO ARCHIVES TO RESTORE");

    // The task describes the last archive of the chain, and its id becomes the task's repository
    // id.
    const hv_archive_short archive = *findArchive(ids.back());
    const auto& task =
        addTask(deploy ? "restore" : "restore without deployment", archive.resource_type_,
                archive.backup_type_, archive.resource_, archive.pool_, archive.id_,
                {"New", "Assigned", "Start_Transfer", "At_Client", "Execution", "Done"}, nullptr);
    return Reply::plain("RESTORE TASK ADDED TO QUEUE. TASK ID: " + std::to_string(task.id_));
}

SimulatedClient::Reply SimulatedClient::restoreAutonomous(const std::string& fields,
                                                          const std::vector<std::string>& following)
{
    if (!settingsValid(following))
        return Reply::plain("WRONG MODULE SETTINGS. RESTORE REJECTED");
    const auto parts = split(fields, ":SEPARATE:");
    // Three fields are the least: id, directory and a last one that is required but not read.
    if (parts.size() < 3)
        return Reply::plain("WRONG RESTORE REQUEST");
    const std::string id = trimmed(parts.front());
    std::string directory = parts[1];
    // Joins a directory that held the separator: the fields "5", "/a", "b" and "x" give
    // "/a:SEPARATE:b". The loop stops before the last field.
    for (std::size_t i = 2; i + 1 < parts.size(); ++i)
        directory += ":SEPARATE:" + parts[i];
    const autonomous_archive_short* archive = findAutonomousArchive(id);
    if (!archive)
        return Reply::plain("AUTONOMOUS ARCHIVE NOT FOUND: " + id);
    if (directory.empty())
        return Reply::plain("EMPTY TARGET DIRECTORY. RESTORE REJECTED");
    // Autonomous tasks use number codes for their type: 1 for a backup, 2 for a restore, 3 for a
    // deletion and 4 for a restore of single files. The null function means that finishing changes
    // nothing but the task.
    const auto& task = addAutonomousTask(2, archive->module_, archive->resource_,
                                         backupTypeCode(archive->backup_type_), archive->id_, nullptr);
    return Reply::plain("AUTONOMOUS RESTORE TASK ADDED TO QUEUE. TASK ID: " + std::to_string(task.task_id_));
}

SimulatedClient::Reply SimulatedClient::deleteArchive(const std::string& fields,
                                                      const std::vector<std::string>&)
{
    // Here the id comes first and the hash second, the reverse of the restore requests.
    const auto parts = split(fields, ":PWD_SEPARATE:");
    unsigned long id = 0;
    if (parts.size() != 2 || !number(parts[0], id))
        return Reply::plain("WRONG DELETE REQUEST");
    if (!passwordMatches(parts[1]))
        return Reply::plain("WRONG PASSWORD. ARCHIVE NOT DELETED");
    if (!findArchive(id))
        return Reply::plain("ARCHIVE ID NOT FOUND: " + std::to_string(id));
    // A repeated request is accepted but adds no second entry, so the first one's due time stands.
    const bool pending =
        std::any_of(deletions_.begin(), deletions_.end(), [&](const auto& d) { return d.first == id; });
    // The archive stays in the list until tick() finds the time reached. A negative delay counts
    // as zero.
    if (!pending)
        deletions_.emplace_back(id, Clock::now() +
                                        std::chrono::milliseconds(std::max(0, scenario_.deletionDelayMs)));
    return Reply::plain("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW");
}

SimulatedClient::Reply SimulatedClient::deleteAutonomousArchive(const std::string& idText,
                                                                const std::vector<std::string>&)
{
    const std::string id = trimmed(idText);
    const autonomous_archive_short* archive = findAutonomousArchive(id);
    if (!archive)
        return Reply::plain("AUTONOMOUS ARCHIVE NOT FOUND: " + id);
    // The archive goes when the task is done, not now. The function runs much later, so it holds
    // the id by value and searches again; if the archive has vanished meanwhile, it changes
    // nothing.
    addAutonomousTask(3, archive->module_, archive->resource_, 0, id, [id](Scenario& s) {
        auto& list = s.autonomousArchives;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.id_ == id; });
        if (it == list.end())
            return;
        // The freed space may not exceed the capacity: with 95 of 100 free, deleting an archive of
        // size 10 gives 100.
        s.storageFree = std::min(s.storageCapacity, s.storageFree + it->archive_size_);
        list.erase(it);
    });
    return Reply::plain("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW");
}

SimulatedClient::Reply SimulatedClient::verifyArchive(const std::string& idText,
                                                      const std::vector<std::string>&)
{
    unsigned long id = 0;
    if (!number(idText, id))
        return Reply::plain("WRONG VERIFY REQUEST");
    const hv_archive_short* archive = findArchive(id);
    if (!archive)
        return Reply::plain("ARCHIVE ID NOT FOUND: " + std::to_string(id));
    // The result is written when the task is done. If the archive is deleted before that, the loop
    // finds no match and the task still ends normally.
    addTask("verification", archive->resource_type_, archive->backup_type_, archive->resource_,
            archive->pool_, id, {"New", "Assigned", "Execution", "Done"}, [id](Scenario& s) {
                for (auto& a : s.archives) {
                    // A broken chain stays broken whatever its own check says.
                    if (a.id_ == id && a.verification_status_ != 7)
                        a.verification_status_ = 3;
                }
            });
    return Reply::plain("VERIFY TASK ADDED TO QUEUE");
}

SimulatedClient::Reply SimulatedClient::fileList(const std::string& idText, const std::vector<std::string>&)
{
    const std::string id = trimmed(idText);
    std::vector<std::string> lines;
    // A listing given in the scenario wins, even an empty one. Otherwise one is made up when
    // synthesizeListings is set, and an id without an archive gets an empty list instead of a
    // refusal.
    const auto found = scenario_.fileListings.find(id);
    if (found != scenario_.fileListings.end()) {
        lines = found->second;
    } else if (scenario_.synthesizeListings) {
        // Client-server archives have numeric ids and autonomous ones text ids, so the search
        // differs by mode.
        unsigned long number_ = 0;
        std::string resource;
        if (autonomous()) {
            for (const auto& a : scenario_.autonomousArchives) {
                if (a.id_ == id)
                    resource = a.resource_;
            }
        } else if (number(id, number_)) {
            for (const auto& a : scenario_.archives) {
                if (a.id_ == number_)
                    resource = a.resource_;
            }
        }
        // The last argument depends on the id alone, so within one run of the program a repeated
        // request passes the same values to the generator.
        if (!resource.empty())
            lines = ScenarioGenerator::listing(resource, 40, std::hash<std::string>()(id) % 1000);
    }
    Reply reply = listReply("", lines);
    // Nothing waits here. The simulator sleeps for this time after it has released its lock.
    reply.delayMs = std::max(0, scenario_.fileListingDelayMs);
    return reply;
}

SimulatedClient::Reply SimulatedClient::restoreFiles(const std::string& fields,
                                                     const std::vector<std::string>& following)
{
    const auto separator = fields.find(":PWD_SEPARATE:");
    if (separator == std::string::npos)
        return Reply::plain("WRONG RESTORE REQUEST");
    // The password is checked before the remaining fields are read, so a wrong one hides mistakes
    // in them.
    if (!passwordMatches(fields.substr(0, separator)))
        return Reply::plain("WRONG PASSWORD. RESTORE REJECTED");
    // Archive id, target directory (which may hold colons), payload length.
    const std::string rest = fields.substr(separator + 14);
    // The outer two colons are the limits: "7:/srv/a:b:120" gives id 7, directory "/srv/a:b" and
    // length 120. With a single colon both positions are equal and a field is missing.
    const auto firstColon = rest.find(':');
    const auto lastColon = rest.rfind(':');
    unsigned long id = 0;
    unsigned long length = 0;
    if (firstColon == std::string::npos || firstColon == lastColon ||
        !number(rest.substr(0, firstColon), id) || !number(rest.substr(lastColon + 1), length))
        return Reply::plain("WRONG RESTORE REQUEST");
    const std::string directory = rest.substr(firstColon + 1, lastColon - firstColon - 1);
    const hv_archive_short* archive = findArchive(id);
    if (!archive)
        return Reply::plain("ARCHIVE ID NOT FOUND: " + std::to_string(id));
    std::vector<std::string> files;
    // The pieces may add up to more than the announced length; the bytes beyond it are cut off
    // before decoding. Fewer bytes, an archive that does not decode and an empty list are refused
    // alike.
    const std::string payload = joined(following);
    if (payload.size() < length || !ArchiveCodec::decode(payload.substr(0, length), files) || files.empty())
        return Reply::plain("WRONG FILE LIST. RESTORE REJECTED");
    if (directory.empty())
        return Reply::plain("EMPTY TARGET DIRECTORY. RESTORE REJECTED");
    const auto& task =
        addTask("restore files", archive->resource_type_, archive->backup_type_, archive->resource_,
                archive->pool_, id, {"New", "Assigned", "At_Client", "Execution", "Done"}, nullptr);
    return Reply::plain("RESTORE FILES TASK ADDED TO QUEUE. TASK ID: " + std::to_string(task.id_) +
                        ". FILES: " + std::to_string(files.size()));
}

SimulatedClient::Reply SimulatedClient::restoreAutonomousFiles(const std::string& fields,
                                                               const std::vector<std::string>& following)
{
    // The same form as in restoreFiles(), but without a password and with a text id: "7:/srv:120".
    const auto firstColon = fields.find(':');
    const auto lastColon = fields.rfind(':');
    unsigned long length = 0;
    if (firstColon == std::string::npos || firstColon == lastColon ||
        !number(fields.substr(lastColon + 1), length))
        return Reply::plain("WRONG RESTORE REQUEST");
    const std::string id = trimmed(fields.substr(0, firstColon));
    const std::string directory = fields.substr(firstColon + 1, lastColon - firstColon - 1);
    const autonomous_archive_short* archive = findAutonomousArchive(id);
    if (!archive)
        return Reply::plain("AUTONOMOUS ARCHIVE NOT FOUND: " + id);
    std::vector<std::string> files;
    const std::string payload = joined(following);
    if (payload.size() < length || !ArchiveCodec::decode(payload.substr(0, length), files) || files.empty())
        return Reply::plain("WRONG FILE LIST. RESTORE REJECTED");
    if (directory.empty())
        return Reply::plain("EMPTY TARGET DIRECTORY. RESTORE REJECTED");
    // The archive pointer stays valid here, because adding a task changes the task list and not
    // the archives.
    const auto& task = addAutonomousTask(4, archive->module_, archive->resource_,
                                         backupTypeCode(archive->backup_type_), id, nullptr);
    return Reply::plain("GRANULAR RESTORE TASK ADDED TO QUEUE. TASK ID: " + std::to_string(task.task_id_) +
                        ". FILES: " + std::to_string(files.size()));
}

// ---------------------------------------------------------------- rules

SimulatedClient::Reply SimulatedClient::ruleList(const std::string&, const std::vector<std::string>&)
{
    return listReply("FOUND RULES: " + std::to_string(scenario_.rules.size()), scenario_.rules);
}

SimulatedClient::Reply SimulatedClient::deleteRule(const std::string& idText, const std::vector<std::string>&)
{
    unsigned long id = 0;
    if (!number(idText, id))
        return Reply::plain("WRONG DELETE RULE REQUEST");
    for (auto& rule : scenario_.rules) {
        if (rule.id_ == id) {
            // The rule stays in the list and is returned by later requests with this status;
            // nothing here removes it.
            rule.status_of_rule_ = "review";
            return Reply::plain("RULE TO DELETE UNDER REVIEW");
        }
    }
    return Reply::plain("RULE ID NOT FOUND: " + std::to_string(id));
}

SimulatedClient::Reply SimulatedClient::addRule(const std::string&, const std::vector<std::string>& following)
{
    global_rule_short_req request;
    bool decoded = false;
    // The rule must come as exactly one archive.
    if (following.size() == 1) {
        // Boost throws on a malformed archive, from the constructor for a bad header or from the
        // read. Both leave `decoded` false and end in the refusal below instead of leaving the
        // service thread.
        try {
            std::istringstream in(following.front());
            boost::archive::text_iarchive archive(in);
            archive >> request;
            decoded = true;
        } catch (const std::exception&) {
        }
    }
    if (!decoded)
        return Reply::plain("WRONG RULE REQUEST");
    // The request is kept apart from the rules, so "GET RULE LIST" does not show it.
    scenario_.ruleRequests.push_back(request);
    return Reply::plain("REQUEST TO ADD NEW RULE IS SENT TO HALVANE SERVER ADMINISTRATOR");
}

// ---------------------------------------------------------------- tasks

SimulatedClient::Reply SimulatedClient::taskList(const std::string&, const std::vector<std::string>&)
{
    // One command serves both modes; the keyword tells the manager which type of task the list
    // holds.
    if (autonomous())
        return listReply("FOUND AUTONOMOUS TASKS: " + std::to_string(scenario_.autonomousTasks.size()),
                         scenario_.autonomousTasks);
    return listReply("FOUND TASKS: " + std::to_string(scenario_.tasks.size()), scenario_.tasks);
}

SimulatedClient::Reply SimulatedClient::queueChanged(const std::string&, const std::vector<std::string>&)
{
    // The time is in whole seconds since 1970. A manager can compare it with an earlier answer to
    // see whether to read the lists again.
    return Reply::plain("AUTONOMOUS QUEUE WAS CHANGED AT: " + std::to_string(scenario_.queueChangedAt));
}

SimulatedClient::Reply SimulatedClient::queueInfo(const std::string&, const std::vector<std::string>&)
{
    // Capacity comes first and free space second: 1000 with 400 free ends in "1000:400".
    return Reply::plain("AUTONOMOUS QUEUE INFO:" + std::to_string(scenario_.storageCapacity) + ":" +
                        std::to_string(scenario_.storageFree));
}

// ---------------------------------------------------------------- resources

SimulatedClient::Reply SimulatedClient::moduleHeaderLabels(const std::string& fields,
                                                           const std::vector<std::string>&)
{
    // The module is the first field; fields after it are ignored.
    const hv_module* module = findModule(split(fields, ":SEPARATE:").front());
    if (!module)
        return Reply::plain(moduleNotSupported);
    // Labels are stored under the system name, whichever name the request used. A module without
    // an entry gets the single label "Resource".
    const auto found = scenario_.moduleHeaderLabels.find(module->system_name);
    const std::vector<std::string> labels =
        found != scenario_.moduleHeaderLabels.end() ? found->second : std::vector<std::string>{"Resource"};
    return listReply("LOOK MODULE HEADER LABELS", labels);
}

SimulatedClient::Reply SimulatedClient::moduleResources(const std::string& fields,
                                                        const std::vector<std::string>&)
{
    const hv_module* module = findModule(split(fields, ":SEPARATE:").front());
    if (!module)
        return Reply::plain(moduleNotSupported);
    const auto found = scenario_.moduleResources.find(module->system_name);
    // A known module without an entry gets an empty list; a refusal is kept for unknown modules.
    const std::vector<std::string> rows =
        found != scenario_.moduleResources.end() ? found->second : std::vector<std::string>{};
    return listReply("LOOK MODULE RESOURCE LIST", rows);
}

SimulatedClient::Reply SimulatedClient::listEverything(const std::string& fields,
                                                       const std::vector<std::string>&)
{
    // The three listing commands share catalog() and differ in the mode they pass.
    return catalog(HostBrowser::Mode::Everything, fields);
}

SimulatedClient::Reply SimulatedClient::listDirectories(const std::string& fields,
                                                        const std::vector<std::string>&)
{
    return catalog(HostBrowser::Mode::DirectoriesOnly, fields);
}

SimulatedClient::Reply SimulatedClient::listBlockDevices(const std::string& fields,
                                                         const std::vector<std::string>&)
{
    return catalog(HostBrowser::Mode::BlockDevices, fields);
}

SimulatedClient::Reply SimulatedClient::urgentBackup(const std::string& fields,
                                                     const std::vector<std::string>& following)
{
    if (!settingsValid(following))
        return Reply::plain("WRONG MODULE SETTINGS. URGENT BACKUP REJECTED");
    // The fields are module, resource, cipher, a fourth that must be present but is not read, and
    // optionally "ARCHIVING". Any other fifth field means no archiving.
    const auto parts = split(fields, ":SEPARATE:");
    if (parts.size() < 4)
        return Reply::plain("WRONG URGENT BACKUP REQUEST");
    const hv_module* found = findModule(parts[0]);
    if (!found)
        return Reply::plain(moduleNotSupported);
    // A copy, because the function stored in the job runs after this request, when the scenario's
    // module list may have changed.
    const hv_module module = *found;
    const std::string resource = parts[1];
    const std::string cipher = parts[2];
    const bool archiving = parts.size() > 4 && parts[4] == "ARCHIVING";
    if (resource.empty())
        return Reply::plain("EMPTY RESOURCE. URGENT BACKUP REJECTED");
    if (archiving && !module.archiving_supported)
        return Reply::plain("MODULE DOESNT SUPPORT ARCHIVING");
    const std::string suffix = archiving ? ". RESOURCE WILL BE ARCHIVED" : "";

    if (autonomous()) {
        // The effect needs the task's id, which exists only after the task is added. So the job
        // starts without one and gets it below; jobs_.back() is the job just added.
        auto& task = addAutonomousTask(1, module.name, resource, 1, "", nullptr);
        const unsigned long taskId = task.task_id_;
        jobs_.back().done = [taskId, module, resource](Scenario& s) {
            // The new archive's id is one above the largest numeric id: "3", "x" and "7" give 8,
            // and an empty list gives 1. It is chosen when the job finishes, so backups that end
            // one after the other get different ids.
            unsigned long next = 1;
            for (const auto& a : s.autonomousArchives) {
                unsigned long id = 0;
                if (number(a.id_, id))
                    next = std::max(next, id + 1);
            }
            autonomous_archive_short a;
            a.id_ = std::to_string(next);
            a.created_ = Scenario::timeText();
            a.backup_type_ = "full";
            a.resource_ = resource;
            a.module_ = module.name;
            // The size follows from the id and is therefore repeatable: id 8 gives 150000000 +
            // 63352 = 150063352. The remainder keeps the added part below 100000000.
            a.archive_size_ = 150000000UL + next * 7919UL % 100000000UL;
            a.snapshot_size_ = a.archive_size_ + a.archive_size_ / 4;
            // The sizes are unsigned, so taking away more than is left would wrap to a huge
            // number; the free space stops at zero.
            s.storageFree = s.storageFree > a.archive_size_ ? s.storageFree - a.archive_size_ : 0;
            s.autonomousArchives.push_back(a);
            // The task was added with an empty archive id and receives the real one now. If it has
            // been removed meanwhile, nothing matches.
            for (auto& t : s.autonomousTasks) {
                if (t.task_id_ == taskId)
                    t.archive_id_ = a.id_;
            }
        };
        return Reply::plain("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: " + std::to_string(taskId) + suffix);
    }

    // The repository id is 0 until the archive exists; the function below fills it in.
    const auto& task =
        addTask("urgent backup", module.name, "full", resource, "pool-daily", 0,
                {"New", "Assigned", "At_Client", "Execution", "Transmission", "Done"}, nullptr);
    const unsigned long taskId = task.id_;
    jobs_.back().done = [taskId, module, resource, cipher](Scenario& s) {
        // The same choice of id as in autonomous mode, but these ids are numbers already.
        unsigned long next = 1;
        for (const auto& a : s.archives)
            next = std::max(next, a.id_ + 1);
        hv_archive_short a;
        a.id_ = next;
        a.task_id_ = taskId;
        a.client_hostname_ = Scenario::localHostName();
        // Host, module and id make the name, so two archives of one module differ at least in the
        // id.
        a.name_ = a.client_hostname_ + "-" + module.system_name + "-" + std::to_string(next);
        a.resource_type_ = module.name;
        a.resource_ = resource;
        a.backup_type_ = "full";
        a.pool_ = "pool-daily";
        a.archive_size_ = 150000000UL + next * 7919UL % 100000000UL;
        a.snapshot_size_ = a.archive_size_ + a.archive_size_ / 3;
        a.created_ = Scenario::timeText();
        a.creation_duration_ = "00:00:04";
        a.transmission_duration_ = "00:00:02";
        // Time for encryption is shown only when a cipher was used; "nocrypt" and an empty cipher
        // count as none.
        a.crypt_duration_ = cipher == "nocrypt" || cipher.empty() ? "00:00:00" : "00:00:01";
        a.crypt_algorithm_ = cipher;
        a.verification_status_ = 1;
        s.archives.push_back(a);
        // Links the task to its archive, which did not exist when the task was added.
        for (auto& t : s.tasks) {
            if (t.id_ == taskId)
                t.repository_id_ = next;
        }
    };
    return Reply::plain("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: " + std::to_string(taskId) + suffix);
}

// ---------------------------------------------------------------- time

unsigned long SimulatedClient::nextTaskId() const
{
    unsigned long next = 1;
    for (const auto& task : scenario_.tasks)
        next = std::max(next, task.id_ + 1);
    return next;
}

// Autonomous tasks are numbered separately, so both lists may hold the same id. That is why a Job
// also notes which list it belongs to.
unsigned long SimulatedClient::nextAutonomousTaskId() const
{
    unsigned long next = 1;
    for (const auto& task : scenario_.autonomousTasks)
        next = std::max(next, task.task_id_ + 1);
    return next;
}

// Adds the task in its first status and a job that carries it through the others. `statuses` must
// not be empty, and `done` may be null. The returned reference leads into scenario_.tasks and ends
// with the next change of that list.
global_task_short& SimulatedClient::addTask(const std::string& type, const std::string& resourceType,
                                            const std::string& backupType, const std::string& resource,
                                            const std::string& pool, unsigned long repositoryId,
                                            std::vector<std::string> statuses,
                                            std::function<void(Scenario&)> done)
{
    global_task_short task;
    task.id_ = nextTaskId();
    task.task_type_ = type;
    task.resource_type_ = resourceType;
    task.backup_type_ = backupType;
    task.resource_ = resource;
    task.pool_ = pool;
    task.status_ = statuses.front();
    task.created_ = Scenario::timeText();
    task.repository_id_ = repositoryId;
    scenario_.tasks.push_back(task);

    Job job;
    job.taskId = task.id_;
    // The first status is already showing, so six statuses need five steps. The size must be taken
    // before the vector is moved on the next line.
    job.steps = statuses.size() - 1;
    job.statuses = std::move(statuses);
    // The time from which the first step is counted; it falls due one taskStepMs later.
    job.nextAt = Clock::now();
    job.done = std::move(done);
    jobs_.push_back(std::move(job));
    return scenario_.tasks.back();
}

// The counterpart of addTask() for the autonomous queue, with fixed steps in place of a list of
// statuses. Adding the task also changes the queue's time, so that a manager watching it sees the
// new task.
autonomous_task_short& SimulatedClient::addAutonomousTask(int type, const std::string& module,
                                                          const std::string& resource, int backupType,
                                                          const std::string& archiveId,
                                                          std::function<void(Scenario&)> done)
{
    autonomous_task_short task;
    task.task_id_ = nextAutonomousTaskId();
    task.module_ = module;
    task.resource_ = resource;
    task.task_type_ = type;
    task.status_ = 1;
    task.backup_type_ = backupType;
    task.archive_id_ = archiveId;
    task.created_ = Scenario::timeText();
    task.status_changed_ = task.created_;
    // Backups get priority 1 and the other types 5.
    task.priority_ = type == 1 ? 1 : 5;
    scenario_.autonomousTasks.push_back(task);
    markQueueChanged();

    Job job;
    job.autonomous = true;
    job.taskId = task.task_id_;
    // New, Checked, four steps of execution, Done.
    job.steps = 6;
    job.nextAt = Clock::now();
    job.done = std::move(done);
    jobs_.push_back(std::move(job));
    return scenario_.autonomousTasks.back();
}

// Moves one job a single step on and writes the result into its task. The caller must make sure
// that a step is left, since the step number indexes the statuses and the progress texts.
void SimulatedClient::advance(Job& job)
{
    ++job.step;
    if (!job.autonomous) {
        for (auto& task : scenario_.tasks) {
            if (task.id_ == job.taskId)
                task.status_ = job.statuses[job.step];
        }
        return;
    }
    // Indexed by the step. Steps 0 and 1 have no progress yet, steps 2 to 5 show 0% to 75%, and
    // step 6 shows 100%.
    static const char* const progress[] = {"", "", "0%", "25%", "50%", "75%", "100%"};
    for (auto& task : scenario_.autonomousTasks) {
        if (task.task_id_ != job.taskId)
            continue;
        // Step 1 gives status 2, steps 2 to 5 give 3, and step 6, the last, gives 4.
        const int status = job.step == 1 ? 2 : job.step < job.steps ? 3 : 4;
        // Going from 25% to 50% keeps status 3 and so keeps its time; the queue's own change time
        // below moves with each step.
        if (status != task.status_)
            task.status_changed_ = Scenario::timeText();
        task.status_ = status;
        task.progress_ = progress[job.step];
        if (status == 4)
            task.finished_ = task.status_changed_;
    }
    markQueueChanged();
}

// Brings all jobs and deletions up to `now`. It does nothing on its own clock, so progress depends
// on regular calls, and a late call catches up.
void SimulatedClient::tick(Clock::time_point now)
{
    const int stepMs = scenario_.taskStepMs;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // A task can be taken out of the scenario from outside while its job is running. The job
        // is then dropped without running `done`, so its effect does not happen.
        const bool present =
            it->autonomous ? std::any_of(scenario_.autonomousTasks.begin(), scenario_.autonomousTasks.end(),
                                         [&](const auto& t) { return t.task_id_ == it->taskId; })
                           : std::any_of(scenario_.tasks.begin(), scenario_.tasks.end(),
                                         [&](const auto& t) { return t.id_ == it->taskId; });
        if (!present) {
            it = jobs_.erase(it);
            continue;
        }
        if (stepMs < 0) {
            // Frozen: the next step is due a whole step after the thaw.
            it->nextAt = now;
            ++it;
            continue;
        }
        // Several steps may be due at once. With 100 ms a step and 250 ms gone, two are taken and
        // 50 ms count towards the third, because nextAt moves by whole steps and not to `now`. A
        // step time of 0 finishes the job in one call.
        while (it->step < it->steps && now - it->nextAt >= std::chrono::milliseconds(stepMs)) {
            it->nextAt += std::chrono::milliseconds(stepMs);
            advance(*it);
        }
        if (it->step >= it->steps) {
            if (it->done) {
                // Runs after the task shows its last status. It receives just the scenario and
                // cannot reach jobs_, so the iterator stays valid.
                it->done(scenario_);
                // The effect may change the archives after the last step stamped the queue, so the
                // queue is stamped again.
                if (it->autonomous)
                    markQueueChanged();
            }
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }

    // Deletions run on their own due times and not on taskStepMs, so they go on while the tasks
    // are frozen.
    for (auto it = deletions_.begin(); it != deletions_.end();) {
        if (now < it->second) {
            ++it;
            continue;
        }
        const unsigned long id = it->first;
        auto& list = scenario_.archives;
        // If the archive has been removed in another way before, nothing is erased, and the entry
        // is still used up.
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& a) { return a.id_ == id; }),
                   list.end());
        // The archives built on it cannot be restored any more.
        for (auto& a : list) {
            if (a.reference_id_ == id)
                a.verification_status_ = 7;
        }
        it = deletions_.erase(it);
    }
}

} // namespace hvsim
