#pragma once

#include "Scenario.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hvsim {

// Long made-up lists, for benchmarks and for the listings of archives that
// have none of their own. The same arguments always give the same lists.
class ScenarioGenerator
{
public:
    // Chains of a full archive, incrementals and a differential, over every
    // verification status, one in ten from another host. Ids start at 1.
    static std::vector<hv_archive_short> archives(std::size_t count, const std::vector<hv_module>& modules);
    static std::vector<autonomous_archive_short> autonomousArchives(std::size_t count,
                                                                    const std::vector<hv_module>& modules);
    // Tasks in every status of the server's queue.
    static std::vector<global_task_short> tasks(std::size_t count, const std::vector<hv_module>& modules);
    // Tasks of every type and status code, with progress texts.
    static std::vector<autonomous_task_short> autonomousTasks(std::size_t count,
                                                              const std::vector<hv_module>& modules);
    // Rules, some with "any" (999) schedule fields.
    static std::vector<global_rule_short> rules(std::size_t count, const std::vector<hv_module>& modules);

    // `count` lines of a `tar -tvf` listing of files below `resource`, e.g.
    // "-rw-r--r-- root/root 1234 2026-11-30 22:10 home/user1/notes.txt";
    // some names hold blanks.
    static std::vector<std::string> listing(const std::string& resource, std::size_t count,
                                            unsigned long seed);

    // "2026-01-01 00:00:00" plus `hours`.
    static std::string dateText(unsigned long hours);
};

} // namespace hvsim
