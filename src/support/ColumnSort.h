#pragma once

#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// The order of the rows of a table sorted by one column, from the sort key
// of each cell: an unsigned number (qulonglong), which sorts by its value,
// or a text, which sorts by the collation of the interface language with
// case ignored and the digits inside it read as numbers. Numbers come
// before texts. Rows of equal keys keep their order, in both directions.
class ColumnSort
{
public:
    // The row to show at each position, of rows 0 to `count` - 1 whose
    // keys `key` gives.
    static std::vector<std::uint32_t>
    order(std::size_t count, const std::function<QVariant(std::size_t)>& key, Qt::SortOrder order);
};
