/*
 * Cuts one listing line into fields at single spaces without copying: the results are views into
 * the caller's bytes, good only as long as those are. One pass fills the whole row, while a single
 * column is reached by skipping the spaces before it; both must split alike.
 */
#include "FileListingLine.h"

namespace {

constexpr std::string_view diagnosticPrefix = "/bin/tar: ";

} // namespace

bool FileListingLine::isDiagnostic(std::string_view line)
{
    return line.substr(0, diagnosticPrefix.size()) == diagnosticPrefix;
}

std::array<std::string_view, FileListingLine::columnCount> FileListingLine::cells(std::string_view line)
{
    std::array<std::string_view, columnCount> result{};
    std::size_t start = 0;
    for (int column = 0; column < fileNameColumn; ++column) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos) {
            // The last field reached runs to the end of the line: "a b" gives "a", "b" and four
            // empty cells.
            result[static_cast<std::size_t>(column)] = line.substr(start);
            return result;
        }
        result[static_cast<std::size_t>(column)] = line.substr(start, space - start);
        start = space + 1;
    }
    // Everything after the fifth space, its own spaces included.
    result[fileNameColumn] = line.substr(start);
    return result;
}

std::string_view FileListingLine::cell(std::string_view line, int column)
{
    if (column < 0 || column >= columnCount)
        return {};
    std::size_t start = 0;
    for (int skipped = 0; skipped < column; ++skipped) {
        const std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            return {};
        // At most line.size(), which find and substr still accept.
        start = space + 1;
    }
    if (column == fileNameColumn)
        return line.substr(start);
    const std::size_t end = line.find(' ', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}
