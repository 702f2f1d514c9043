#include "ColumnSort.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

std::vector<std::uint32_t>
ColumnSort::order(std::size_t count, const std::function<QVariant(std::size_t)>& key, Qt::SortOrder order)
{
    // QLocale() follows the interface language.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);

    // Each key is made once: a text's collation key costs more than many
    // comparisons of it.
    std::vector<qulonglong> numbers(count, 0);
    std::vector<std::optional<QCollatorSortKey>> texts(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QVariant k = key(i);
        if (k.userType() == QMetaType::ULongLong)
            numbers[i] = k.toULongLong();
        else
            texts[i] = collator.sortKey(k.toString());
    }
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const bool aText = texts[a].has_value();
        const bool bText = texts[b].has_value();
        if (aText != bText)
            return bText;
        if (!aText)
            return numbers[a] < numbers[b];
        return texts[a]->compare(*texts[b]) < 0;
    };

    std::vector<std::uint32_t> rows(count);
    std::iota(rows.begin(), rows.end(), 0U);
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(),
                         [&less](std::uint32_t a, std::uint32_t b) { return less(b, a); });
    return rows;
}
