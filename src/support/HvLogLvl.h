#pragma once

#include <cstdint>
#include <map>
#include <string>

// Severity levels of log messages and the masks that select them. Levels and
// masks share one space of bit values; a message passes when its level has a
// bit in common with the process's mask.
namespace HvLogLvl {

enum Level : std::uint32_t
{
    Error = 1,
    Warning = 2,
    Info = 4,
    Debug = 8,
    Debug1 = 16,
    Debug2 = 32,
    Debug3 = 64,
    Debug4 = 128,
    FuncBase = 256,
    FuncDetail = 512,
    FuncCycle = 1024,
    FuncAny = 2048,
    Measure = 65536,
    SqlReq = 131072,
};

enum MaskLevel : std::uint32_t
{
    ErrorMask = 1,
    WarningMask = 3,
    InfoMask = 7,
    DebugMask = 15,
    Debug1Mask = 31,
    Debug2Mask = 63,
    Debug3Mask = 127,
    Debug4Mask = 255,
    FuncAll = 3840,
};

// Value to name. Where a mask has the value of a level the level's name
// holds it, so 1 is "Error" and "ErrorMask" has no entry.
extern const std::map<std::uint32_t, std::string> log_levels_info_;

// The name, or "Unknown".
std::string to_string(Level level);
// An exact, case-sensitive match of a name in the table sets `level`.
bool from_string(const std::string& name, Level& level);
// The mask that lets `level` and the levels above it through; a value that
// is not a single level is returned as it is.
Level get_mask(Level level);

} // namespace HvLogLvl
