/*
 * Turns the path text into an absolute directory path, reads that directory once and returns its
 * names in sorted groups. Normalising comes first because the existence check, the fallback to the
 * parent and the returned first entry all use its result. The entries are cleared up front, so a
 * failed call leaves them empty.
 */
#include "HostBrowser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace hvsim {

namespace {

fs::path normalised(const std::string& text)
{
    std::string absolute = text.empty() || text.front() != '/' ? "/" + text : text;
    // Works on the text alone, without following links: "a/../b/" becomes "/b/", and the loop
    // below then drops the last slash but spares the root.
    fs::path path = fs::path(absolute).lexically_normal();
    std::string result = path.string();
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

} // namespace

bool HostBrowser::list(const std::string& pathText, Mode mode, std::vector<serialized_path>& entries,
                       std::string& error)
{
    entries.clear();
    fs::path directory = normalised(pathText);
    std::error_code code;
    if (!fs::exists(directory, code)) {
        error = "CATALOG DOES NOT EXIST: " + directory.string();
        return false;
    }
    if (!fs::is_directory(directory, code))
        directory = directory.has_parent_path() ? directory.parent_path() : fs::path("/");

    std::vector<std::string> directories;
    std::vector<std::string> others;
    // With this option a directory closed by permissions gives an empty walk instead of an error,
    // so the call still succeeds.
    fs::directory_iterator it(directory, fs::directory_options::skip_permission_denied, code);
    if (code) {
        error = "CAN'T READ CATALOG: " + directory.string() + ": " + code.message();
        return false;
    }
    for (; it != fs::directory_iterator(); it.increment(code)) {
        if (code)
            break;
        const std::string name = it->path().filename().string();
        std::error_code statusCode;
        // Follows links, so a link to a directory is grouped with the directories; a dangling link
        // is neither directory nor block device and is listed in Everything mode alone.
        const fs::file_status status = fs::status(it->path(), statusCode);
        if (fs::is_directory(status)) {
            directories.push_back(name);
        } else if (mode == Mode::Everything || (mode == Mode::BlockDevices && fs::is_block_file(status))) {
            others.push_back(name);
        }
    }
    std::sort(directories.begin(), directories.end());
    std::sort(others.begin(), others.end());

    entries.emplace_back(directory.string());
    if (directory != fs::path("/"))
        entries.emplace_back("..");
    for (const auto& name : directories)
        entries.emplace_back(name);
    for (const auto& name : others)
        entries.emplace_back(name);
    return true;
}

} // namespace hvsim
