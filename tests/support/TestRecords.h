#pragma once

#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"

#include <string>

// The records the tests give the stand-in service and the cell builders,
// with every column a user sees filled in. The parameters are what the tests
// vary; a test that needs another field otherwise sets it on the record it
// gets.
namespace TestRecords {

// The node name of this host, as uname(2) gives it: the client host name
// of this client's repository archives.
std::string thisHost();

// A repository archive of `host`: task id + 1000, named "archive <id>",
// /home from the filesystem module in pool-daily, sizes of id * 1000 and
// id * 2000 bytes, made 2026-12-01 02:00:05 with aes-256-cbc.
// `reference` 0 builds on nothing; status 3 is Verified.
hv_archive_short archive(hv_archive_short::id_type id, hv_archive_short::id_type reference = 0,
                         const std::string& type = "full", unsigned int status = 3,
                         const std::string& host = thisHost());
// An archive kept on this host in autonomous mode: /srv from the
// filesystem module, made 2026-12-02 03:00:00, 5 and 6 bytes.
autonomous_archive_short localArchive(const std::string& id, const std::string& type = "full");

// A rule of the global schedule named "Nightly <id>": an AES-256-CBC
// full backup of /home from the filesystem module at 02:`minute`, any
// day of the month, 100 of storage, valid through 2026, active. 999 is
// any month or day of the week.
global_rule_short rule(unsigned int id, unsigned int minute = 30, unsigned int month = 999,
                       unsigned int dayOfWeek = 999);

// A task of the client's queue: an incremental backup of /home from the
// filesystem module by rule `ruleId`, strategy 4, repository 9, into
// `pool`, made 2026-06-01 02:00:00.
global_task_short task(unsigned long id, const std::string& status = "New", unsigned long ruleId = 3,
                       const std::string& pool = "pool-daily");
// A task of the client's own queue in autonomous mode: of `type` (1 is
// an autonomous backup) with the status code `status` (3 is Execution),
// /srv from the filesystem module into archive 17, made 2026-06-01
// 02:00:00, changed five seconds later, not finished, at priority 2.
// Backup type 2 is incremental, 1 full.
autonomous_task_short localTask(unsigned long id, int status = 3, int type = 1,
                                const std::string& progress = "40%", int backupType = 2);

} // namespace TestRecords
