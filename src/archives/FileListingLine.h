#pragma once

#include <array>
#include <string_view>

// One line of an archive's file listing as the client service sends it: the
// archiver's long format, "rights owner size date time name", with single
// spaces between the fields. Only the first five spaces separate fields, so a
// file name keeps the spaces it holds; two spaces in a row make an empty
// field and shift the rest one column to the right.
class FileListingLine
{
public:
    static constexpr int columnCount = 6;
    static constexpr int sizeColumn = 2;
    static constexpr int fileNameColumn = 5;

    // Lines of the archiver's own messages ("/bin/tar: ..."): not entries.
    static bool isDiagnostic(std::string_view line);

    // The six cells; those a short line does not reach are empty.
    static std::array<std::string_view, columnCount> cells(std::string_view line);
    // One of them; empty for a column out of range.
    static std::string_view cell(std::string_view line, int column);
    static std::string_view fileName(std::string_view line) { return cell(line, fileNameColumn); }
};
