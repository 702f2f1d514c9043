/*
 * Translates level and mask values to names and back through one table, and widens a single level
 * to the mask that includes it. The table is built during static initialization by pairing an
 * array of numbers with a string of names by position. Both lookups read that table, while
 * get_mask works on the array and the mask constants.
 */
#include "HvLogLvl.h"

#include <array>
#include <sstream>

namespace {

// The order must match `names` word for word, and levels must stay ahead of masks so that a shared
// value such as 1 gets the level's name.
constexpr std::array<std::uint32_t, 23> values{
    HvLogLvl::Error,      HvLogLvl::Warning,    HvLogLvl::Info,       HvLogLvl::Debug,
    HvLogLvl::Debug1,     HvLogLvl::Debug2,     HvLogLvl::Debug3,     HvLogLvl::Debug4,
    HvLogLvl::FuncBase,   HvLogLvl::FuncDetail, HvLogLvl::FuncCycle,  HvLogLvl::FuncAny,
    HvLogLvl::Measure,    HvLogLvl::SqlReq,     HvLogLvl::ErrorMask,  HvLogLvl::WarningMask,
    HvLogLvl::InfoMask,   HvLogLvl::DebugMask,  HvLogLvl::Debug1Mask, HvLogLvl::Debug2Mask,
    HvLogLvl::Debug3Mask, HvLogLvl::Debug4Mask, HvLogLvl::FuncAll};

// The fourteen single levels come first in `values`.
constexpr std::size_t singleLevels = 14;

const char names[] =
    "Error, Warning, Info, Debug, Debug1, Debug2, Debug3, Debug4, FuncBase, FuncDetail, FuncCycle, "
    "FuncAny, Measure, SqlReq, ErrorMask, WarningMask, InfoMask, DebugMask, Debug1Mask, Debug2Mask, "
    "Debug3Mask, Debug4Mask, FuncAll";

std::map<std::uint32_t, std::string> buildTable()
{
    std::map<std::uint32_t, std::string> table;
    std::istringstream words(names);
    std::string word;
    for (std::size_t i = 0; i < values.size() && words >> word; ++i) {
        if (!word.empty() && word.back() == ',')
            word.pop_back();
        table.emplace(values[i], word); // the first of a value keeps it
    }
    return table;
}

} // namespace

const std::map<std::uint32_t, std::string> HvLogLvl::log_levels_info_ = buildTable();

std::string HvLogLvl::to_string(Level level)
{
    const auto found = log_levels_info_.find(level);
    return found == log_levels_info_.end() ? std::string("Unknown") : found->second;
}

bool HvLogLvl::from_string(const std::string& name, Level& level)
{
    for (const auto& entry : log_levels_info_) {
        // Only names that won their value are found: "WarningMask" gives 3, while "ErrorMask"
        // matches nothing and leaves `level` untouched.
        if (entry.second == name) {
            level = static_cast<Level>(entry.first);
            return true;
        }
    }
    return false;
}

HvLogLvl::Level HvLogLvl::get_mask(Level level)
{
    bool single = false;
    for (std::size_t i = 0; i < singleLevels; ++i)
        single = single || values[i] == level;
    if (!single)
        return level;
    // Masks run from narrow to wide, so the first hit is the tightest: Info (4) misses 1 and 3 and
    // gets 7. FuncDetail (512) meets only FuncAll; Measure meets none and is returned as it is.
    for (const std::uint32_t mask : {ErrorMask, WarningMask, InfoMask, DebugMask, Debug1Mask, Debug2Mask,
                                     Debug3Mask, Debug4Mask, FuncAll}) {
        if ((mask & level) != 0)
            return static_cast<Level>(mask);
    }
    return level;
}
