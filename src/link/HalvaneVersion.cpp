#include "HalvaneVersion.h"

namespace halvane {

const version version_current = {2, 1, 0};

// Built from version_current so that the two never disagree. The aggregate
// above is constant-initialised, so it is ready before this string is built.
const std::string version_current_string = std::to_string(version_current.major) + "." +
                                           std::to_string(version_current.minor) + "." +
                                           std::to_string(version_current.patch);

} // namespace halvane
