#pragma once

#include <string>

namespace halvane {

// Version of the manager, compared by the client service when the manager
// greets it.
struct version
{
    unsigned int major, minor, patch;
};

extern const version version_current;
// The numbers of version_current joined by ".", such as "2.1.0".
extern const std::string version_current_string;

} // namespace halvane
