#pragma once

#include "SharedCell.h"

#include <cstddef>
#include <unordered_map>

// The cells of one column whose values repeat down the table, one per
// distinct value of type `Key`, made while a table is built and dropped
// with it. Up to `capacity` values are kept; past that a value is made
// anew for each cell, so that a column whose values hardly repeat costs a
// lookup per cell and no more memory.
template <class Key> class SharedCells
{
public:
    static constexpr std::size_t defaultCapacity = 1024;

    explicit SharedCells(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}

    // The cell of `key`; `makeText()` gives its text the first time. The
    // reference holds until the next call.
    template <class MakeText> SharedCell& cell(const Key& key, MakeText makeText)
    {
        const auto found = cells_.find(key);
        if (found != cells_.end())
            return found->second;
        if (cells_.size() < capacity_)
            return cells_.emplace(key, SharedCell(makeText())).first->second;
        once_ = SharedCell(makeText(), false);
        return once_;
    }

private:
    std::size_t capacity_;
    std::unordered_map<Key, SharedCell> cells_;
    SharedCell once_;
};
