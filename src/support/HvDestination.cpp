/*
 * Factories that hide the concrete logger classes behind an owning pointer to their base.
 */
#include "HvDestination.h"

std::unique_ptr<HvDestination::HvLogger> HvDestination::Stdout()
{
    return std::make_unique<StdoutLogger>();
}

std::unique_ptr<HvDestination::HvLogger> HvDestination::File(const std::string& path)
{
    return std::make_unique<FileLogger>(path);
}
