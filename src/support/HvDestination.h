/*
 * Declares two factories that each give the caller a new, solely owned destination.
 */
#pragma once

#include "FileLogger.h"
#include "HvLogger.h"
#include "StdoutLogger.h"

#include <memory>
#include <string>

namespace HvDestination {

std::unique_ptr<HvLogger> Stdout();
std::unique_ptr<HvLogger> File(const std::string& path);

} // namespace HvDestination
