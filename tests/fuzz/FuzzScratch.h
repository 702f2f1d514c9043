#pragma once

#include <string>

// A directory of its own for a fuzz target's files, removed when the
// process ends. Under $TMPDIR, or else /dev/shm or /tmp.
class FuzzScratch
{
public:
    // The directory, made on first use.
    static const std::string& directory();
    // Replaces the file at `path` with `size` bytes from `data`; false when
    // it cannot be written.
    static bool write(const std::string& path, const void* data, std::size_t size);
    // The file's bytes; empty when it cannot be read.
    static std::string read(const std::string& path);
};
