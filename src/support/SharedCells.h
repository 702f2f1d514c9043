#pragma once

#include <QString>

#include <cstddef>
#include <unordered_map>

// The texts of one column whose values repeat down the table, one per
// distinct value of type `Key`, made while a table is built and dropped
// with it. Every cell of a value shares its text (QString is implicitly
// shared), where a text made for each cell would allocate its data anew.
// Up to `capacity` values are kept; past that a text is made anew for each
// cell, so that a column whose values hardly repeat costs a lookup per
// cell and no more memory.
template <class Key> class SharedCells
{
public:
    static constexpr std::size_t defaultCapacity = 1024;

    explicit SharedCells(std::size_t capacity = defaultCapacity) : capacity_(capacity) {}

    // The text of `key`; `makeText()` gives it the first time. The
    // reference holds until the next call.
    template <class MakeText> const QString& cell(const Key& key, MakeText makeText)
    {
        const auto found = cells_.find(key);
        if (found != cells_.end())
            return found->second;
        if (cells_.size() < capacity_)
            return cells_.emplace(key, makeText()).first->second;
        once_ = makeText();
        return once_;
    }

private:
    std::size_t capacity_;
    std::unordered_map<Key, QString> cells_;
    QString once_;
};
