/*
 * Builds sample records for tests, filling them with fixed values except where the caller's
 * arguments come in. Fixed dates and names let a test write its expected texts as literals, and
 * the ids tell the records of one list apart. The functions keep no state, so equal arguments give
 * equal records.
 */
#include "TestRecords.h"

#include <sys/utsname.h>

namespace TestRecords {

std::string thisHost()
{
    struct utsname names
    {
    };
    // When uname fails the caller gets an empty name, not an error.
    if (uname(&names) != 0)
        return std::string();
    return names.nodename;
}

// Several fields are derived from the id, so a mixed-up row or column shows: id 7 gives task 1007,
// the name "archive 7", archive size 7000 and snapshot size 14000.
hv_archive_short archive(hv_archive_short::id_type id, hv_archive_short::id_type reference,
                         const std::string& type, unsigned int status, const std::string& host)
{
    hv_archive_short a;
    a.id_ = id;
    a.task_id_ = id + 1000;
    a.client_hostname_ = host;
    a.name_ = "archive " + std::to_string(id);
    a.reference_id_ = reference;
    a.resource_type_ = "filesystem";
    a.resource_ = "/home";
    a.backup_type_ = type;
    a.pool_ = "pool-daily";
    a.archive_size_ = id * 1000;
    a.snapshot_size_ = id * 2000;
    a.created_ = "2026-12-01 02:00:05";
    a.crypt_algorithm_ = "aes-256-cbc";
    a.verification_status_ = status;
    return a;
}

// Unlike in archive(), the id is a string and the sizes are the same for every record, so only id
// and type differ.
autonomous_archive_short localArchive(const std::string& id, const std::string& type)
{
    autonomous_archive_short a;
    a.id_ = id;
    a.module_ = "filesystem";
    a.resource_ = "/srv";
    a.backup_type_ = type;
    a.created_ = "2026-12-02 03:00:00";
    a.archive_size_ = 5;
    a.snapshot_size_ = 6;
    return a;
}

// Only the minute, month and day of week of the schedule vary; the hour stays 2 and dom_ stays 999
// in every rule.
global_rule_short rule(unsigned int id, unsigned int minute, unsigned int month, unsigned int dayOfWeek)
{
    global_rule_short r;
    r.id_ = id;
    r.name_ = "Nightly " + std::to_string(id);
    r.storage_capacity_ = 100;
    r.min_ = minute;
    r.hour_ = 2;
    r.dom_ = 999;
    r.mon_ = month;
    r.dow_ = dayOfWeek;
    r.validity_start_period_ = "2026-01-01 00:00:00+03";
    r.validity_end_period_ = "2027-01-01 00:00:00+03";
    r.resource_type_ = "filesystem";
    r.resource_ = "/home";
    r.backup_type_ = "full";
    // Upper case here, while archive() writes its algorithm in lower case; expected texts must
    // follow each.
    r.crypto_algorithm_ = "AES-256-CBC";
    r.status_of_rule_ = "active";
    return r;
}

global_task_short task(unsigned long id, const std::string& status, unsigned long ruleId,
                       const std::string& pool)
{
    global_task_short t;
    t.id_ = id;
    t.task_type_ = "backup";
    t.resource_type_ = "filesystem";
    t.backup_type_ = "incremental";
    t.resource_ = "/home";
    t.rule_id_ = ruleId;
    t.strategy_id_ = 4;
    t.pool_ = pool;
    t.status_ = status;
    t.created_ = "2026-06-01 02:00:00";
    t.repository_id_ = 9;
    return t;
}

// Status, type and backup type are numbers here, where task() takes or sets strings. The first two
// are neighbouring ints, so the compiler does not notice when a call swaps them.
autonomous_task_short localTask(unsigned long id, int status, int type, const std::string& progress,
                                int backupType)
{
    autonomous_task_short t;
    t.task_id_ = id;
    t.module_ = "filesystem";
    t.resource_ = "/srv";
    t.task_type_ = type;
    t.status_ = status;
    t.backup_type_ = backupType;
    // The same archive for every task, whatever its id.
    t.archive_id_ = "17";
    t.created_ = "2026-06-01 02:00:00";
    t.status_changed_ = "2026-06-01 02:00:05";
    t.finished_ = "";
    t.progress_ = progress;
    t.priority_ = 2;
    return t;
}

} // namespace TestRecords
