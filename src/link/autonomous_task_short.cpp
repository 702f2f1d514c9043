/*
 * Turns the numeric codes of a task into texts through one table per code, all looked up by the
 * same bounds-checked helper.
 */
#include "autonomous_task_short.h"

#include <array>

namespace {

template <std::size_t N>
std::string codeText(const std::array<const char*, N>& texts, int code, const char* otherwise)
{
    // Codes count from 1: with four texts, code 4 reads index 3, while 0 and 5 fall through to the
    // fallback. Testing for at least 1 first keeps negative codes away from the unsigned cast.
    if (code >= 1 && static_cast<std::size_t>(code) <= N)
        return texts[static_cast<std::size_t>(code) - 1];
    return otherwise;
}

} // namespace

std::string autonomous_task_short::task_type_str() const
{
    static const std::array<const char*, 4> texts{"Autonomous backup", "Autonomous restore", "Delete",
                                                  "Granular autonomous restore"};
    return codeText(texts, task_type_, "Wrong");
}

std::string autonomous_task_short::status_str() const
{
    // The size must match the number of texts, because a missing one would be a null pointer.
    static const std::array<const char*, 8> texts{"New",    "Checked",   "Execution", "Done",
                                                  "Broken", "Suspended", "Error",     "Restarted"};
    return codeText(texts, status_, "Wrong status");
}

std::string autonomous_task_short::backup_type_str() const
{
    static const std::array<const char*, 3> texts{"full", "incremental", "differential"};
    return codeText(texts, backup_type_, "-");
}
