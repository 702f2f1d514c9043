/*
 * Gives a process one scratch directory, made when first asked for and removed at exit, and writes
 * and reads whole files by path.
 */
#include "FuzzScratch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace {

std::string makeDirectory()
{
    // A file is rewritten for every input: in memory when the machine has
    // such a place, so that the disk does not set the pace.
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string directory = base && *base ? base : "/tmp";
    if (!(base && *base) && ::access("/dev/shm", W_OK) == 0)
        directory = "/dev/shm";
    std::string pattern = directory + "/hvc-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch directory from " + pattern);
    // Static, so that the exit handler can use it without a capture; being constructed before the
    // handler is registered, it is destroyed only after the handler has run.
    static const std::string made = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(made, ignored);
    });
    return pattern;
}

} // namespace

const std::string& FuzzScratch::directory()
{
    static const std::string path = makeDirectory();
    return path;
}

bool FuzzScratch::write(const std::string& path, const void* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer, so a write that fails only then is still seen by fail().
    out.close();
    return !out.fail();
}

std::string FuzzScratch::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
