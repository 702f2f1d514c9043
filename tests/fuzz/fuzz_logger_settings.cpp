// The logger's settings file, read as the first message of a process reads
// it (HvLogStream::load_properties), from a scratch installation root whose
// settings file holds the input. Reading only reads: the file stays as it
// was and nothing else appears under the root. A file that is read sets a
// mask that some level leads to and a size limit in whole megabytes; one that
// is refused changes nothing.

#include "ConfigFile.h"
#include "FileLogger.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "HvLogLvl.h"
#include "HvLogStream.h"
#include "SystemLayout.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A value no level leads to, to see whether a refused file changed the mask.
constexpr std::uint32_t untouched = 0x80000000u;

std::set<std::uint32_t> masks()
{
    std::set<std::uint32_t> result;
    for (const auto& entry : HvLogLvl::log_levels_info_)
        result.insert(HvLogLvl::get_mask(static_cast<HvLogLvl::Level>(entry.first)));
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string root = FuzzScratch::directory() + "/root";
    fs::create_directories(root + "/etc");
    SystemLayout::useForTests(root, "-fuzz", 1);
    // The warnings about a missing file or key: one per input is only noise.
    std::cerr.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::set<std::uint32_t> validMasks = masks();
    const std::string path = HvLogStream::config_path();
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzzCheck(FuzzScratch::write(path, data, size), "the settings file is written");

    HvLogStream::global_log_level_ = untouched;
    HvDestination::FileLogger::set_max_size(3);
    HvDestination::FileLogger::set_max_rotate(3);
    const bool read = HvLogStream::load_properties();

    fuzzCheck(FuzzScratch::read(path) == input, "reading leaves the settings file as it was");
    std::size_t entries = 0;
    for (const auto& entry : fs::recursive_directory_iterator(SystemLayout::root())) {
        (void)entry;
        ++entries;
    }
    fuzzCheck(entries == 2, "reading makes no file under the root");

    const hv_config::ConfigFile config(path);
    bool complete = true;
    for (const char* key : {"log_level", "log_file_max_size", "log_file_max_rotate"}) {
        try {
            (void)config[key];
        } catch (const std::exception&) {
            complete = false;
        }
    }
    fuzzCheck(read == complete, "a file is read exactly when it holds the three settings");
    if (!read) {
        fuzzCheck(HvLogStream::global_log_level_ == untouched &&
                      HvDestination::FileLogger::max_size() == 3 * HvDestination::FileLogger::_MB &&
                      HvDestination::FileLogger::max_rotate() == 3,
                  "a refused file changes no setting");
        return 0;
    }
    fuzzCheck(validMasks.count(HvLogStream::global_log_level_) == 1, "the mask is one that a level leads to");
    const unsigned long maxSize = HvDestination::FileLogger::max_size();
    fuzzCheck(maxSize == ULONG_MAX || maxSize % HvDestination::FileLogger::_MB == 0,
              "the size limit is in whole megabytes, or as large as it gets");
    return 0;
}
