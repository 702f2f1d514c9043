#pragma once

#include <boost/serialization/split_free.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

class bounded_text_iarchive;

// The lines of an archive's file listing, kept as one copy of their bytes.
// The listing of a whole system runs to millions of lines; a string each
// would cost its own allocation and bookkeeping, about as much again as the
// text. Here the lines lie one after the other in a few large blocks:
//
// - a block holds whole lines only; a line that does not fit in what is
//   left of the last block starts a new one;
// - blocks are blockBytes long, apart from the first few (a listing starts
//   with a small block, and each new block is as large as the listing so
//   far, up to blockBytes, so that a short listing stays small) and a line
//   longer than blockBytes, which gets a block of its own sized to it;
// - each line has the offset of its end within its block (32 bits), and
//   each block the number of its first line; a line begins where the one
//   before it in its block ends.
//
// Memory grows with the lines appended, a block at a time (a full-size
// block has its pages made present when it is started), never with a size
// announced ahead.
// A listing is moved, never copied: there is a single copy of its bytes.
//
// It is read from the archive the client service writes for a list of
// strings (a std::vector<std::string> through Boost's text_oarchive), with
// bounded_text_iarchive, exactly as a vector of strings is read: the count
// checked against the bytes left, each line's length against the payload.
//
//     FileListing lines;
//     bool ok = ArchiveCodec::decode(payload, lines);
//     std::string_view first = lines[0];
class FileListing
{
public:
    // The size of a full block.
    static constexpr std::size_t blockBytes = std::size_t(1) << 20;
    // The first block's size. A new block is as large as the lines before
    // it, within these two sizes.
    static constexpr std::size_t firstBlockBytes = 4096;
    // The longest line a block can address.
    static constexpr std::size_t maximumLineBytes = std::numeric_limits<std::uint32_t>::max();

    FileListing() = default;
    // The listing moved from is left empty.
    FileListing(FileListing&& other) noexcept;
    FileListing& operator=(FileListing&& other) noexcept;
    FileListing(const FileListing&) = delete;
    FileListing& operator=(const FileListing&) = delete;

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }

    // Line `i` (below size()); valid while the listing lives and is not
    // cleared. Finds the line's block among the blocks' first lines.
    std::string_view operator[](std::size_t i) const;

    // Calls visit(i, line) for the first `count` lines (all of them when
    // there are fewer), in order: a pass over the listing that goes from
    // block to block instead of finding each line's.
    template <class Visit> void forEach(std::size_t count, Visit&& visit) const
    {
        count = std::min(count, size());
        for (std::size_t b = 0; b < blocks_.size() && blocks_[b].firstLine < count; ++b) {
            const char* bytes = blocks_[b].bytes.get();
            const std::size_t last =
                b + 1 < blocks_.size() ? std::min(blocks_[b + 1].firstLine, count) : count;
            std::uint32_t begin = 0;
            for (std::size_t i = blocks_[b].firstLine; i < last; ++i) {
                visit(i, std::string_view(bytes + begin, ends_[i] - begin));
                begin = ends_[i];
            }
        }
    }

    // Adds a line after the last. Throws std::length_error for a line longer
    // than maximumLineBytes, std::bad_alloc when memory runs out.
    void append(std::string_view line);

    void clear();

    // Gives back what the last block and the table of line ends hold beyond
    // the lines: for a listing that is complete.
    void shrink_to_fit();

private:
    struct Block
    {
        std::unique_ptr<char[]> bytes;
        std::uint32_t capacity = 0;
        std::uint32_t used = 0;
        // The number of its first line.
        std::size_t firstLine = 0;
    };

    void startBlock(std::size_t lineBytes);
    const Block& blockOf(std::size_t line) const;

    std::vector<Block> blocks_;
    // Per line, where it ends within its block.
    std::vector<std::uint32_t> ends_;
    // The bytes of all lines.
    std::size_t bytes_ = 0;
};

// Read as a vector of strings is read by bounded_text_iarchive: the count
// and the item version, then the lines one by one through one string,
// appended as they come.
void load(bounded_text_iarchive& archive, FileListing& listing, unsigned int version);

template <class Archive> void serialize(Archive& archive, FileListing& listing, const unsigned int version)
{
    boost::serialization::split_free(archive, listing, version);
}
