/*
 * Builds one log message in a string stream and, when the object is destroyed, filters, formats
 * and writes it. The first construction in the process loads the settings, or stores defaults if
 * that fails. The destructor checks the level against the process mask, chooses the common
 * destinations by level, combines them with the message's own as the strategy says, and gives the
 * same text to each. The mask and the common destinations are static and so shared by all
 * messages.
 */
#include "HvLogStream.h"

#include "ConfigFile.h"
#include "HvDestination.h"
#include "SystemLayout.h"
#include "VariableAbsentException.h"
#include "WrongConfigException.h"

#include <boost/algorithm/string/trim_all.hpp>

#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>

std::uint32_t HvLogStream::global_log_level_ = HvLogLvl::InfoMask;
bool HvLogStream::m_logging_enabled = true;
bool HvLogStream::read_config_ = true;
std::string HvLogStream::tag_;
HvLogStream::SharedDestinations HvLogStream::default_loggers_;
std::vector<std::pair<std::uint32_t, HvLogStream::SharedDestinations>>
    HvLogStream::log_level_mask_default_loggers_;

namespace {

const char levelKey[] = "log_level";
const char maxSizeKey[] = "log_file_max_size";
const char maxRotateKey[] = "log_file_max_rotate";

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Null means more than no colour: formatted() then also leaves the white space alone.
const char* colourOf(HvLogLvl::Level level)
{
    switch (level) {
    case HvLogLvl::Error:
        return "\033[1;31m";
    case HvLogLvl::Warning:
        return "\033[1;33m";
    case HvLogLvl::Debug:
        return "\033[1;97m";
    default:
        return nullptr;
    }
}

} // namespace

std::string HvLogStream::config_path()
{
    return SystemLayout::path("etc/hv_logger.config");
}

HvLogStream::HvLogStream(HvLogLvl::Level level)
    : HvLogStream(level, HvDestinationStrategy::OwnOrDefault, Destination())
{
}

HvLogStream::HvLogStream(HvLogLvl::Level level, HvDestinationStrategy::destinationStrategy strategy,
                         Destination&& destination)
    : level_(level), strategy_(strategy)
{
    // Loading or setting properties elsewhere does not clear the flag, so the first message still
    // reads the file and replaces a mask assigned before it.
    if (read_config_) {
        if (!load_properties())
            set_properties(HvLogLvl::Info, 1, 10);
        read_config_ = false;
    }
    // A null destination is not stored, so an empty `destinations_` reliably means the message has
    // none of its own.
    if (destination)
        destinations_.push_back(std::move(destination));
    // With tag "app" and process id 42, an Info message begins "app[42] Info: ".
    if (!tag_.empty())
        text_ << tag_ << "[" << ::getpid() << "] ";
    text_ << HvLogLvl::to_string(level_) << ": ";
}

HvLogStream::~HvLogStream()
{
    // A destructor is noexcept by default, so an exception leaving it would end the process.
    try {
        // Under InfoMask (7) a Warning (2) shares a bit and passes, while a Debug (8) shares none
        // and is dropped.
        if (!m_logging_enabled || (level_ & global_log_level_) == 0)
            return;

        const SharedDestinations* byMask = nullptr;
        // The first entry that matches the level decides, so the order of entries matters. If its
        // list is empty the search still ends, and `default_loggers_` is used.
        for (const auto& entry : log_level_mask_default_loggers_) {
            if ((entry.first & level_) != 0) {
                if (!entry.second.empty())
                    byMask = &entry.second;
                break;
            }
        }
        // Standard output is the last resort; stored as the message's own destination, it is
        // reached under either strategy.
        if (destinations_.empty() && default_loggers_.empty() && !byMask)
            destinations_.push_back(HvDestination::Stdout());

        // Plain pointers suffice because `destinations_` and the static lists keep ownership
        // throughout the loop.
        std::vector<HvDestination::HvLogger*> targets;
        const SharedDestinations& common = byMask ? *byMask : default_loggers_;
        if (strategy_ == HvDestinationStrategy::Both) {
            for (const auto& d : common)
                targets.push_back(d.get());
            for (const auto& d : destinations_)
                targets.push_back(d.get());
        } else if (!destinations_.empty()) {
            for (const auto& d : destinations_)
                targets.push_back(d.get());
        } else {
            for (const auto& d : common)
                targets.push_back(d.get());
        }

        const std::string text = formatted();
        for (HvDestination::HvLogger* target : targets)
            target->write_log(text);
    } catch (const std::exception&) {
        // A message that cannot be written is lost; logging never throws.
    }
}

std::string HvLogStream::formatted() const
{
    const char* colour = colourOf(level_);
    if (!colour)
        return text_.str();
    // Each run of white space shrinks to its first character, so a message
    // stays one line unless it holds a line end of its own; every line is
    // coloured on its own.
    std::string flat = boost::algorithm::trim_all_copy_if(text_.str(), &isBlank);
    std::string text;
    text.reserve(flat.size() + 16);
    for (const char c : flat) {
        // Colour is reset before each line end and set again after it, so "a\nb" becomes two
        // separately coloured lines.
        if (c == '\n')
            text += std::string(" \033[0m\n") + colour;
        else
            text += c;
    }
    // Trimming removed any line end streamed last, such as std::endl, so exactly one is put back
    // here.
    return colour + text + " \033[0m\n";
}

bool HvLogStream::load_properties()
{
    std::string levelName;
    std::string maxSize;
    std::string maxRotate;
    try {
        const hv_config::ConfigFile config(config_path());
        // All three values are read before any is applied, so a missing key leaves the current
        // settings unchanged.
        levelName = config[levelKey];
        maxSize = config[maxSizeKey];
        maxRotate = config[maxRotateKey];
    } catch (const hv_config::WrongConfigException& e) {
        std::cerr << "Warning: HvLogStream config file is absent: " << e.what() << std::endl;
        return false;
    } catch (const hv_config::VariableAbsentException& e) {
        std::cerr << "Warning: HvLogStream config variable is absent: " << e.what() << std::endl;
        return false;
    }

    // An unknown name counts as Info. The match is case-sensitive, so "debug" also ends up as
    // Info.
    HvLogLvl::Level level = HvLogLvl::Info;
    if (!HvLogLvl::from_string(boost::algorithm::trim_all_copy_if(levelName, &isBlank), level))
        level = HvLogLvl::Info;
    // The file names one level but the filter needs a mask: Debug (8) becomes 15, which also
    // admits Error, Warning and Info.
    global_log_level_ = HvLogLvl::get_mask(level);
    // strtoul reads leading digits only: "10 Mb" gives 10, and text without a number gives 0.
    HvDestination::FileLogger::set_max_size(std::strtoul(maxSize.c_str(), nullptr, 10));
    HvDestination::FileLogger::set_max_rotate(std::strtoul(maxRotate.c_str(), nullptr, 10));
    return true;
}

void HvLogStream::set_properties(HvLogLvl::Level level, unsigned long maxSizeMb, unsigned long maxRotate)
{
    // The settings take effect in memory before the file is written, so they do not depend on the
    // save.
    global_log_level_ = HvLogLvl::get_mask(level);
    HvDestination::FileLogger::set_max_size(maxSizeMb);
    HvDestination::FileLogger::set_max_rotate(maxRotate);

    hv_config::ConfigFile config;
    config.addComment("Logging level: Error, Warning, Info, Debug, Debug1, Debug2, Debug3, Debug4");
    // The level's name is stored, not its mask; load_properties widens it again. A value without a
    // name is stored as "Unknown", which loads as Info.
    config.addVariable(levelKey, HvLogLvl::to_string(level));
    config.addComment("Maximum size of log file in Mb");
    config.addVariable(maxSizeKey, std::to_string(maxSizeMb));
    config.addComment("Number of stored log file rotations, log file itself is not included");
    config.addVariable(maxRotateKey, std::to_string(maxRotate));
    config.save(config_path());
}
