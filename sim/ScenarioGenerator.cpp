/*
 * Builds lists of archives, tasks, rules and file listings by arithmetic on the element's index,
 * with no random source, so for the same arguments on one host a longer list starts with the
 * elements of a shorter one. Each list function that takes modules picks one through moduleAt, a
 * resource through resourceOf and its times through dateText. Remainders by different divisors
 * make the fields vary at different periods. Nothing that changes is shared between calls; the
 * static tables are only read.
 */
#include "ScenarioGenerator.h"

#include <array>
#include <ctime>

namespace hvsim {

namespace {

// Wraps the index round the list: with three modules, index 7 gives modules[1]. An empty list
// gives the static fallback, which also avoids a remainder by zero. The reference points into the
// caller's vector or at that static, so it must not outlive the vector.
const hv_module& moduleAt(const std::vector<hv_module>& modules, std::size_t i)
{
    static const hv_module fallback = [] {
        hv_module module;
        module.name = "File system";
        module.system_name = "filesystem";
        module.filesystem = true;
        module.default_resource = "/home";
        return module;
    }();
    return modules.empty() ? fallback : modules[i % modules.size()];
}

// The block device name is tested before the filesystem flag, so it wins if a module has both. A
// module of neither kind gets the same text for each index.
std::string resourceOf(const hv_module& module, std::size_t i)
{
    static const std::array<const char*, 5> paths{"/home", "/etc", "/srv/projects", "/var/www", "/opt/tools"};
    if (module.system_name == "block_devices")
        return i % 2 ? "/dev/vdb" : "/dev/vda";
    if (module.filesystem)
        return paths[i % paths.size()];
    return module.default_resource.empty() ? module.system_name : module.default_resource;
}

// 3725 seconds give "01:02:05". Hours wrap at 100, which holds each part to two digits and the
// text well inside the buffer.
std::string hms(unsigned long seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02lu:%02lu:%02lu", seconds / 3600 % 100, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

} // namespace

std::string ScenarioGenerator::dateText(unsigned long hours)
{
    // 2026-01-01 00:00:00 UTC.
    const std::time_t start = 1767225600;
    // Hour 26 gives "2026-01-02 02:00:00". The time is broken down as UTC, so the result doesn't
    // depend on the time zone of the host.
    const std::time_t when = start + static_cast<std::time_t>(hours) * 3600;
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::vector<hv_archive_short> ScenarioGenerator::archives(std::size_t count,
                                                          const std::vector<hv_module>& modules)
{
    static const std::array<const char*, 5> kinds{"full", "incremental", "incremental", "differential",
                                                  "incremental"};
    const std::string host = Scenario::localHostName();
    std::vector<hv_archive_short> list;
    list.reserve(count);
    unsigned long full = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // The chain number stays the same for five archives in a row. Module, resource, host and
        // pool are derived from it, so an archive and the one it refers to agree in all four.
        const std::size_t chain = i / kinds.size();
        const hv_module& module = moduleAt(modules, chain);
        hv_archive_short a;
        a.id_ = i + 1;
        a.task_id_ = 5000 + i + 1;
        // Chains 9, 19, 29 and so on come from the other host; the first of them holds ids 46 to
        // 50.
        a.client_hostname_ = chain % 10 == 9 ? "ws-build-02" : host;
        a.backup_type_ = kinds[i % kinds.size()];
        // Must run before the reference is worked out, as a differential reads it. Index 0 is a
        // full archive, so the value is set before its first use.
        if (a.backup_type_ == "full")
            full = a.id_;
        // An incremental refers to the archive just before it, a differential to the full one of
        // its chain. Ids 6 to 10 thus get the references 0, 6, 7, 6 and 9.
        a.reference_id_ = a.backup_type_ == "full" ? 0 : a.backup_type_ == "differential" ? full : a.id_ - 1;
        a.resource_type_ = module.name;
        a.resource_ = resourceOf(module, chain);
        a.name_ = a.client_hostname_ + "-" + module.system_name + "-" + std::to_string(a.id_);
        a.pool_ = chain % 3 == 0 ? "pool-monthly" : "pool-daily";
        // The varying part stays below 100000000, so a full archive is larger than any other kind
        // in the list. Index 1 gives 150007919.
        a.archive_size_ =
            (a.backup_type_ == "full" ? 4000000000UL : 150000000UL) + (i * 7919UL) % 100000000UL;
        a.snapshot_size_ = a.archive_size_ + a.archive_size_ / 3;
        a.created_ = dateText(i * 6 + 2);
        a.creation_duration_ = hms(60 + (i * 37) % 3000);
        a.transmission_duration_ = hms(30 + (i * 53) % 1500);
        a.crypt_duration_ = hms(5 + (i * 11) % 300);
        a.crypt_algorithm_ = i % 4 == 3 ? "nocrypt" : "AES-256-CBC";
        a.digitally_signed_ = i % 3 != 1;
        a.verification_status_ = static_cast<unsigned int>(i % 7 + 1);
        list.push_back(std::move(a));
    }
    return list;
}

// Works like archives() with chains of four and ids held as text. Ids "5" to "8" get the
// references "", "5", "6" and "5"; the index itself serves as the previous archive's id because
// ids run one ahead of it.
std::vector<autonomous_archive_short>
ScenarioGenerator::autonomousArchives(std::size_t count, const std::vector<hv_module>& modules)
{
    static const std::array<const char*, 4> kinds{"full", "incremental", "incremental", "differential"};
    std::vector<autonomous_archive_short> list;
    list.reserve(count);
    std::size_t full = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t chain = i / kinds.size();
        const hv_module& module = moduleAt(modules, chain);
        autonomous_archive_short a;
        a.id_ = std::to_string(i + 1);
        a.created_ = dateText(i * 6 + 2);
        a.backup_type_ = kinds[i % kinds.size()];
        if (a.backup_type_ == "full")
            full = i + 1;
        a.resource_ = resourceOf(module, chain);
        a.reference_ = a.backup_type_ == "full"           ? ""
                       : a.backup_type_ == "differential" ? std::to_string(full)
                                                          : std::to_string(i);
        a.module_ = module.name;
        a.crypto_algorithm_ = crypto_algorithm(i % 3);
        a.archive_size_ = (a.backup_type_ == "full" ? 3000000000UL : 90000000UL) + (i * 7919UL) % 50000000UL;
        a.snapshot_size_ = a.archive_size_ + a.archive_size_ / 4;
        list.push_back(std::move(a));
    }
    return list;
}

std::vector<global_task_short> ScenarioGenerator::tasks(std::size_t count,
                                                        const std::vector<hv_module>& modules)
{
    // Twelve statuses against three types: twelve is a multiple of three, so a status comes with
    // the same type each time it recurs, "New" with "backup" for instance. Changing the length of
    // either table changes those pairs.
    static const std::array<const char*, 12> statuses{"New",   "Assigned",  "At_Client",    "Execution",
                                                      "Done",  "Broken",    "Killed",       "Suspended",
                                                      "Error", "Restarted", "Transmission", "Start_Transfer"};
    static const std::array<const char*, 3> types{"backup", "restore", "verification"};
    static const std::array<const char*, 3> backupTypes{"full", "incremental", "differential"};
    std::vector<global_task_short> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const hv_module& module = moduleAt(modules, i);
        global_task_short t;
        t.id_ = 7000 + i + 1;
        t.task_type_ = types[i % types.size()];
        t.resource_type_ = module.name;
        t.backup_type_ = backupTypes[i % backupTypes.size()];
        t.resource_ = resourceOf(module, i);
        // Only backups carry a rule and a strategy, only the other types a repository archive.
        // Index 3 is a backup with rule 4 and strategy 4; index 4 is a restore with neither and
        // repository id 5.
        t.rule_id_ = t.task_type_ == std::string("backup") ? i % 20 + 1 : 0;
        t.strategy_id_ = t.rule_id_ ? i % 5 + 1 : 0;
        t.pool_ = i % 3 == 0 ? "pool-monthly" : "pool-daily";
        t.status_ = statuses[i % statuses.size()];
        t.created_ = dateText(i * 2 + 1);
        t.repository_id_ = t.task_type_ == std::string("backup") ? 0 : i % 500 + 1;
        list.push_back(std::move(t));
    }
    return list;
}

std::vector<autonomous_task_short> ScenarioGenerator::autonomousTasks(std::size_t count,
                                                                      const std::vector<hv_module>& modules)
{
    std::vector<autonomous_task_short> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const hv_module& module = moduleAt(modules, i);
        autonomous_task_short t;
        t.task_id_ = i + 1;
        t.module_ = module.name;
        t.resource_ = resourceOf(module, i);
        t.task_type_ = static_cast<int>(i % 4 + 1);
        t.status_ = static_cast<int>(i % 8 + 1);
        // Zero stands for no backup type. Index 4 has type 1, status 5 and backup type 2.
        t.backup_type_ = t.task_type_ == 1 ? static_cast<int>(i % 3 + 1) : 0;
        t.archive_id_ = std::to_string(i % 300 + 1);
        t.created_ = dateText(i * 2 + 1);
        t.status_changed_ = dateText(i * 2 + 2);
        t.finished_ = t.status_ == 4 ? dateText(i * 2 + 2) : "";
        // The remainder keeps status 3 below "100%", which is left to status 4. Index 2 has status
        // 3 and shows "26%".
        t.progress_ = t.status_ == 3 ? std::to_string(i * 13 % 100) + "%" : t.status_ == 4 ? "100%" : "";
        t.priority_ = static_cast<unsigned int>(i % 5 + 1);
        list.push_back(std::move(t));
    }
    return list;
}

std::vector<global_rule_short> ScenarioGenerator::rules(std::size_t count,
                                                        const std::vector<hv_module>& modules)
{
    static const std::array<const char*, 3> statuses{"run", "wait", "active"};
    static const std::array<const char*, 3> backupTypes{"full", "incremental", "differential"};
    std::vector<global_rule_short> list;
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const hv_module& module = moduleAt(modules, i);
        global_rule_short r;
        r.id_ = static_cast<unsigned int>(i + 1);
        r.name_ = "Rule " + std::to_string(i + 1) + " " + module.name;
        r.storage_capacity_ = static_cast<unsigned int>(50 + i % 20 * 25);
        r.min_ = static_cast<unsigned int>(i % 4 * 15);
        r.hour_ = i % 5 == 4 ? 999 : static_cast<unsigned int>(i % 24);
        // Day of month and day of week depend on different remainders by three, so no rule fixes
        // both. Days stop at 28, which exists in every month. Index 2 gives minute 30, hour 2, day
        // 3 and 999 for month and weekday.
        r.dom_ = i % 3 == 2 ? static_cast<unsigned int>(i % 28 + 1) : 999;
        r.mon_ = i % 7 == 6 ? static_cast<unsigned int>(i % 12 + 1) : 999;
        r.dow_ = i % 3 == 1 ? static_cast<unsigned int>(i % 8) : 999;
        // Each rule starts three days after the one before and lasts 365 days. "+00" matches the
        // UTC text of dateText: index 1 starts at "2026-01-04 00:00:00+00".
        r.validity_start_period_ = dateText(i * 24 * 3) + "+00";
        r.validity_end_period_ = dateText(i * 24 * 3 + 24 * 365) + "+00";
        r.resource_type_ = module.name;
        r.resource_ = resourceOf(module, i);
        r.backup_type_ = backupTypes[i % backupTypes.size()];
        r.crypto_algorithm_ = i % 4 == 3 ? "nocrypt" : "AES-256-CBC";
        r.status_of_rule_ = statuses[i % statuses.size()];
        list.push_back(std::move(r));
    }
    return list;
}

std::vector<std::string> ScenarioGenerator::listing(const std::string& resource, std::size_t count,
                                                    unsigned long seed)
{
    static const std::array<const char*, 8> names{"notes.txt", "report.odt",  "photo.jpg", "budget.ods",
                                                  "script.sh", "config.yaml", "data.csv",  "My notes.txt"};
    static const std::array<const char*, 4> owners{"root/root", "user1/user1", "user2/staff",
                                                   "backup/backup"};
    // Leading slashes go, as tar drops them from member names, and one is put at the end: "/etc"
    // becomes "etc/". An empty resource or "/" leaves nothing and falls back to "data/".
    std::string base = resource;
    while (!base.empty() && base.front() == '/')
        base.erase(base.begin());
    if (!base.empty() && base.back() != '/')
        base += '/';
    if (base.empty())
        base = "data/";

    std::vector<std::string> lines;
    lines.reserve(count);
    const std::size_t perDirectory = 25;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t directory = i / perDirectory;
        const std::string directoryName = base + "dir" + std::to_string(directory + 1) + "/";
        const std::string date = dateText(8000 + (seed * 31 + i) % 2000).substr(0, 16);
        // The directory's own line counts towards `count`. Thirty lines make dir1 with 24 files
        // and dir2 with 4.
        if (i % perDirectory == 0) {
            lines.push_back("drwxr-xr-x root/root 0 " + date + " " + directoryName);
            continue;
        }
        // Unsigned arithmetic may wrap for a large seed, which is well defined; the remainder
        // keeps sizes below 5000000.
        const unsigned long size = (seed * 2654435761UL + i * 40503UL) % 5000000UL;
        // The index in front keeps names distinct although the table repeats after eight.
        const std::string name = std::to_string(i) + "-" + names[(seed + i) % names.size()];
        lines.push_back(std::string(i % 9 == 4 ? "-rwxr-xr-x " : "-rw-r--r-- ") +
                        owners[(seed + i) % owners.size()] + " " + std::to_string(size) + " " + date + " " +
                        directoryName + name);
    }
    return lines;
}

} // namespace hvsim
