#pragma once

#include "serialized_path.h"

#include <string>
#include <vector>

namespace hvsim {

// Lists the directories, files and block devices of this host for the
// client-side browser.
class HostBrowser
{
public:
    enum class Mode
    {
        Everything,
        DirectoriesOnly,
        // Directories (to walk through) and block devices.
        BlockDevices,
    };

    // Element 0 is the directory listed (no trailing "/" except for the
    // root), then ".." unless it is the root, then the names of its entries:
    // directories first, each group sorted by name. A path that names
    // something other than a directory lists the directory that holds it.
    // Returns false with `error` set when the path cannot be listed.
    static bool list(const std::string& path, Mode mode, std::vector<serialized_path>& entries,
                     std::string& error);
};

} // namespace hvsim
