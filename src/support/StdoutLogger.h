#pragma once

#include "HvLogger.h"

#include <ostream>

namespace HvDestination {

// The process's standard output stream, which the standard-output
// destination writes to.
std::ostream& hv_unicout();

// Writes messages to standard output as they are.
class StdoutLogger : public HvLogger
{
protected:
    int write_log_impl(const std::string& text) override;
};

} // namespace HvDestination
