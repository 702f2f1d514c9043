#pragma once

#include "HvDestinationStrategy.h"
#include "HvLogLvl.h"
#include "HvLogger.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// One log message: created with its level, written with <<, and sent when
// it goes out of scope.
//
//     HvLogStream(HvLogLvl::Info) << "Execute OS command: " << line << std::endl;
//
// The first message of the process reads the logger settings file (level
// mask, log file size and rotations) and writes it with defaults when it is
// missing or incomplete.
class HvLogStream
{
public:
    using Destination = std::unique_ptr<HvDestination::HvLogger>;
    using SharedDestinations = std::vector<std::shared_ptr<HvDestination::HvLogger>>;

    explicit HvLogStream(HvLogLvl::Level level);
    HvLogStream(HvLogLvl::Level level, HvDestinationStrategy::destinationStrategy strategy,
                Destination&& destination);
    ~HvLogStream();
    HvLogStream(const HvLogStream&) = delete;
    HvLogStream& operator=(const HvLogStream&) = delete;

    template <class T> HvLogStream& operator<<(const T& value)
    {
        text_ << value;
        return *this;
    }
    HvLogStream& operator<<(std::ostream& (*manipulator)(std::ostream&))
    {
        text_ << manipulator;
        return *this;
    }
    HvLogStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&))
    {
        text_ << manipulator;
        return *this;
    }

    // Reads the settings file; false (with a warning on standard error) when
    // it or one of its keys is missing.
    static bool load_properties();
    // Applies the settings and writes them as the settings file.
    static void set_properties(HvLogLvl::Level level, unsigned long maxSizeMb, unsigned long maxRotate);
    // The settings file, under the installation root.
    static std::string config_path();

    // Messages whose level has no bit in common with this are dropped.
    static std::uint32_t global_log_level_;
    static bool m_logging_enabled;
    // The settings file is still to be read.
    static bool read_config_;
    // When not empty, every message begins with the tag and the process id.
    static std::string tag_;
    // Destinations for every message, and destinations by level mask.
    static SharedDestinations default_loggers_;
    static std::vector<std::pair<std::uint32_t, SharedDestinations>> log_level_mask_default_loggers_;

private:
    // The message as it is written: coloured and flattened for the severe
    // levels, as built for the others.
    std::string formatted() const;

    std::ostringstream text_;
    HvLogLvl::Level level_;
    std::vector<Destination> destinations_;
    HvDestinationStrategy::destinationStrategy strategy_;
};
