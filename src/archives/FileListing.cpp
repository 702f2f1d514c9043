#include "FileListing.h"

#include "bounded_text_iarchive.h"

#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Makes the pages of `bytes` present at once, as writing to each would, with
// the bytes left as they are. A large block is filled a line after another;
// touched a page at a time it costs a page fault each (a listing of 77 MB,
// some 19,000 of them), which on a virtual machine costs about as much as
// reading the lines that fill the page. Kernels without the request (before
// Linux 5.14) refuse it, and the pages come as they are written.
void populate(char* bytes, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t from = (begin + page - 1) / page * page;
    const std::uintptr_t to = (begin + size) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}

} // namespace

FileListing::FileListing(FileListing&& other) noexcept
    : blocks_(std::move(other.blocks_)), ends_(std::move(other.ends_)), bytes_(std::exchange(other.bytes_, 0))
{
    other.clear();
}

FileListing& FileListing::operator=(FileListing&& other) noexcept
{
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        ends_ = std::move(other.ends_);
        bytes_ = std::exchange(other.bytes_, 0);
        other.clear();
    }
    return *this;
}

std::string_view FileListing::operator[](std::size_t i) const
{
    const Block& block = blockOf(i);
    const std::uint32_t begin = i == block.firstLine ? 0 : ends_[i - 1];
    return std::string_view(block.bytes.get() + begin, ends_[i] - begin);
}

const FileListing::Block& FileListing::blockOf(std::size_t line) const
{
    // The last block that begins at or before the line.
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), line,
                         [](std::size_t l, const Block& block) { return l < block.firstLine; });
    return *(after - 1);
}

void FileListing::append(std::string_view line)
{
    if (line.size() > maximumLineBytes)
        throw std::length_error("a file listing line longer than a block can hold");
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < line.size())
        startBlock(line.size());
    Block& block = blocks_.back();
    // A block left without a line by a failure here takes the next line:
    // its first line is still the number that line gets.
    ends_.push_back(block.used + static_cast<std::uint32_t>(line.size()));
    if (!line.empty())
        std::memcpy(block.bytes.get() + block.used, line.data(), line.size());
    block.used = ends_.back();
    bytes_ += line.size();
}

void FileListing::startBlock(std::size_t lineBytes)
{
    const std::size_t capacity = std::max(std::clamp(bytes_, firstBlockBytes, blockBytes), lineBytes);
    Block block;
    // Not zeroed: only the bytes of lines are ever read.
    block.bytes.reset(new char[capacity]);
    // A small block's pages come as they are written: it fills in no time,
    // if ever.
    if (capacity >= blockBytes)
        populate(block.bytes.get(), capacity);
    block.capacity = static_cast<std::uint32_t>(capacity);
    block.firstLine = ends_.size();
    blocks_.push_back(std::move(block));
}

void FileListing::clear()
{
    std::vector<Block>().swap(blocks_);
    std::vector<std::uint32_t>().swap(ends_);
    bytes_ = 0;
}

void FileListing::shrink_to_fit()
{
    if (!blocks_.empty() && blocks_.back().used < blocks_.back().capacity) {
        Block& last = blocks_.back();
        std::unique_ptr<char[]> trimmed(new char[last.used]);
        if (last.used > 0)
            std::memcpy(trimmed.get(), last.bytes.get(), last.used);
        last.bytes = std::move(trimmed);
        last.capacity = last.used;
    }
    blocks_.shrink_to_fit();
    ends_.shrink_to_fit();
}

// As bounded_text_iarchive reads a vector of strings (and Boost's vector
// serialization reads its count and item version), with the lines appended
// instead of built one string each.
void load(bounded_text_iarchive& archive, FileListing& listing, const unsigned int /*version*/)
{
    namespace bs = boost::serialization;
    const bs::library_version_type libraryVersion(archive.get_library_version());
    bs::item_version_type itemVersion(0);
    bs::collection_size_type count;
    archive.loadElementCount<std::string>(count);
    if (bs::library_version_type(3) < libraryVersion)
        archive >> bs::make_nvp("item_version", itemVersion);
    listing.clear();
    std::string line;
    for (std::size_t left = count; left > 0; --left) {
        archive >> bs::make_nvp("item", line);
        listing.append(line);
    }
    listing.shrink_to_fit();
}
