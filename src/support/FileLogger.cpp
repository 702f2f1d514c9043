/*
 * Appends each message to the log by opening and closing the file anew, and rotates a file over
 * the limit before writing. Rotation renames the file with a time stamp, then lists the renamed
 * files oldest first and deletes those beyond the permitted count. The limits are static and so
 * shared by all loggers, while the path belongs to each.
 */
#include "FileLogger.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

unsigned long HvDestination::FileLogger::max_size_ = HvDestination::FileLogger::_MB;
unsigned long HvDestination::FileLogger::max_rotate_ = 10;

void HvDestination::FileLogger::set_max_size(unsigned long megabytes)
{
    // A number of megabytes whose product would overflow becomes the largest value instead of
    // wrapping round to a small limit.
    max_size_ = megabytes > ULONG_MAX / _MB ? ULONG_MAX : megabytes * _MB;
}

void HvDestination::FileLogger::set_max_rotate(unsigned long count)
{
    max_rotate_ = count;
}

bool HvDestination::FileLogger::is_file_max_size_reached() const
{
    std::error_code error;
    const auto size = fs::file_size(path_, error);
    // A size that can't be read counts as below the limit, so no rotation starts.
    return !error && size > max_size_;
}

int HvDestination::FileLogger::write_log_impl(const std::string& text)
{
    std::error_code error;
    bool created = !fs::exists(path_, error);
    // The size is tested before the write, so a message can carry the file past the limit; the
    // next call then rotates it.
    if (!created && is_file_max_size_reached()) {
        const int rotated = log_rotate();
        if (rotated != 0)
            return rotated;
        // log_rotate() also returns 0 when it left the file in place, so its existence is tested
        // again.
        created = !fs::exists(path_, error);
    }
    std::ofstream out(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out.is_open())
        return 1;
    out << text;
    out.close();
    if (created)
        change_file_access_mod();
    return out.fail() ? 1 : 0;
}

void HvDestination::FileLogger::change_file_access_mod()
{
    // Log files keep the mode the process creates files with.
}

int HvDestination::FileLogger::log_rotate()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // The fields are not padded: 5 March 2024, 09:07:02 gives the suffix ".2024-3-5H9-7-2".
    const std::string rotated = path_ + "." + std::to_string(t.tm_year + 1900) + "-" +
                                std::to_string(t.tm_mon + 1) + "-" + std::to_string(t.tm_mday) + "H" +
                                std::to_string(t.tm_hour) + "-" + std::to_string(t.tm_min) + "-" +
                                std::to_string(t.tm_sec);
    std::error_code error;
    // A second rotation within the same second would replace the first one
    // and lose its messages: the file then keeps growing until the next
    // second.
    if (fs::exists(rotated, error))
        return 0;
    fs::rename(path_, rotated, error);
    if (error)
        return error.value();

    const std::vector<std::string> files = get_files_by_mask();
    // The file just renamed is counted too. With 12 files and a limit of 10, the first 2 go; the
    // test keeps the unsigned subtraction from wrapping.
    if (files.size() > max_rotate_) {
        const std::size_t excess = files.size() - max_rotate_;
        for (std::size_t i = 0; i < excess; ++i)
            fs::remove(files[i], error);
    }
    return 0;
}

std::vector<std::string> HvDestination::FileLogger::get_files_by_mask() const
{
    const fs::path log(path_);
    fs::path directory = log.parent_path();
    // A bare file name has no parent path; its rotations lie in the working directory.
    if (directory.empty())
        directory = ".";
    std::regex mask;
    try {
        // The name goes in as it is: a dot in it matches any character.
        mask.assign(log.filename().string() +
                    "\\.([0-9]+)\\-([0-9]+)\\-([0-9]+)H([0-9]+)\\-([0-9]+)\\-([0-9]+)");
    } catch (const std::regex_error&) {
        // Without a usable pattern, the empty list makes log_rotate() delete nothing.
        return {};
    }

    struct Rotation
    {
        fs::file_time_type written;
        std::tuple<long, long, long, long, long, long> stamp;
        std::string path;
    };
    std::vector<Rotation> rotations;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const std::string name = it->path().filename().string();
        std::smatch match;
        // The whole name must match, so a rotation with a further suffix is left alone.
        if (!std::regex_match(name, match, mask))
            continue;
        const auto number = [&match](int i) { return std::strtol(match[i].str().c_str(), nullptr, 10); };
        std::error_code timeError;
        rotations.push_back({fs::last_write_time(it->path(), timeError),
                             {number(1), number(2), number(3), number(4), number(5), number(6)},
                             it->path().string()});
    }
    // By last write; rotations written within the same clock tick by the
    // time in their names.
    std::sort(rotations.begin(), rotations.end(), [](const Rotation& a, const Rotation& b) {
        // Stamps compare as numbers: as text, an unpadded "10" would come before "9".
        return std::tie(a.written, a.stamp) < std::tie(b.written, b.stamp);
    });
    std::vector<std::string> paths;
    paths.reserve(rotations.size());
    for (const Rotation& r : rotations)
        paths.push_back(r.path);
    return paths;
}
