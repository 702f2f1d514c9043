#pragma once

#include "TextTable.h"
#include "global_rule_short.h"

#include <QList>
#include <QStringList>

#include <vector>

// The texts the Schedule table stores, row by row in column order, and the
// compact copy of a rule list that tells whether the table must be rebuilt.
class RuleCells
{
public:
    // One row per rule, in list order. The numbers are right-justified with
    // blanks to the width of the last rule's own value of their column, so
    // that the text order of a column is its numeric order; they are never
    // cut.
    static QList<QStringList> rows(const std::vector<global_rule_short>& rules);
    // The same texts as one table, as the window's model takes them: the
    // rebuild, made on the session's thread. Cells of equal value in the
    // columns whose values repeat (the schedule numbers, the storage
    // capacity, the resource type, the resource, the backup type, the crypto
    // algorithm, the status) share their text.
    static TextTable table(const std::vector<global_rule_short>& rules);

    // Per rule, in list order: id, storage capacity, minute, hour, day of
    // month, month, day of week, validity start, validity end, crypto
    // algorithm and status, given to `Row` in that order. The name, resource
    // type, resource and backup type are left out: a change of those alone
    // does not rebuild the table.
    template <class Row> static std::vector<Row> snapshot(const std::vector<global_rule_short>& rules)
    {
        std::vector<Row> rows;
        rows.reserve(rules.size());
        for (const global_rule_short& r : rules) {
            rows.push_back(Row{r.get_id(), r.get_storage_capacity(), r.get_min(), r.get_hour(), r.get_dom(),
                               r.get_mon(), r.get_dow(), r.get_validity_start_period(),
                               r.get_validity_end_period(), r.crypto_algorithm(), r.status_of_rule()});
        }
        return rows;
    }

    // Whether `rows`, a snapshot made as above, is the snapshot of `rules`:
    // the idle tick's test, made on the list in place, without a copy.
    template <class Row>
    static bool sameSnapshot(const std::vector<global_rule_short>& rules, const std::vector<Row>& rows)
    {
        if (rules.size() != rows.size())
            return false;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const global_rule_short& r = rules[i];
            const Row& w = rows[i];
            if (r.id_ != w.id || r.storage_capacity_ != w.storage_capacity || r.min_ != w.min ||
                r.hour_ != w.hour || r.dom_ != w.dom || r.mon_ != w.mon || r.dow_ != w.dow ||
                r.validity_start_period_ != w.validity_start || r.validity_end_period_ != w.validity_end ||
                r.crypto_algorithm_ != w.crypto_algorithm || r.status_of_rule_ != w.status_of_rule)
                return false;
        }
        return true;
    }
};
