// One line of an archive's file listing, split into its cells as the file
// list dialog shows them: the whole input is the line, whatever bytes it
// holds. The cells are the line's own text between its first five spaces, so
// joined with single spaces they give the line back.

#include "FileListingLine.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const auto cells = FileListingLine::cells(line);
    for (int column = 0; column < FileListingLine::columnCount; ++column)
        fuzzCheck(FileListingLine::cell(line, column) == cells[static_cast<std::size_t>(column)],
                  "a cell read alone is the cell of the whole split");
    fuzzCheck(FileListingLine::cell(line, -1).empty(), "a column before the first is empty");
    fuzzCheck(FileListingLine::cell(line, FileListingLine::columnCount).empty(),
              "a column after the last is empty");
    fuzzCheck(FileListingLine::fileName(line) == cells[FileListingLine::fileNameColumn],
              "the file name is the last cell");

    const auto spaces = static_cast<std::size_t>(std::count(line.begin(), line.end(), ' '));
    const std::size_t reached = std::min<std::size_t>(spaces, FileListingLine::fileNameColumn) + 1;
    std::string joined;
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const bool inside = cells[column].empty() ||
                            (cells[column].data() >= line.data() &&
                             cells[column].data() + cells[column].size() <= line.data() + line.size());
        fuzzCheck(inside, "a cell is a piece of the line");
        if (column < reached) {
            if (column > 0)
                joined += ' ';
            joined.append(cells[column]);
        } else {
            fuzzCheck(cells[column].empty(), "a column the line does not reach is empty");
        }
    }
    fuzzCheck(joined == line, "the cells joined by single spaces are the line");
    for (std::size_t column = 0; column < FileListingLine::fileNameColumn; ++column)
        fuzzCheck(cells[column].find(' ') == std::string_view::npos, "a cell before the name holds no space");

    fuzzCheck(FileListingLine::isDiagnostic(line) == (line.substr(0, 10) == "/bin/tar: "),
              "an archiver's message is a line that begins with its name");
    return 0;
}
