/*
 * Turns the list of rules into the texts of the Schedule table. One pass over the list writes the
 * cells row by row, after the column widths have been taken from the last rule; columns whose
 * values repeat go through a store of their own that hands out shared texts.
 */
#include "RuleCells.h"

#include "ArchiveCells.h"
#include "SharedCells.h"

TextTable RuleCells::table(const std::vector<global_rule_short>& rules)
{
    // The 15 columns must match the number of add() calls per rule below.
    TextTable out(15, static_cast<int>(rules.size()));
    // Must come before back(), which is undefined on an empty list.
    if (rules.empty())
        return out;
    // The fields are read in place: the getters return copies of the texts.
    const global_rule_short& last = rules.back();
    // With ids 7, 42 and 120 in that order the width is 3, and 7 gets two blanks in front, 42 one.
    const int idWidth = ArchiveCells::widthOf(last.id_);
    const int capacityWidth = ArchiveCells::widthOf(last.storage_capacity_);
    const int minuteWidth = ArchiveCells::widthOf(last.min_);
    const int hourWidth = ArchiveCells::widthOf(last.hour_);
    const int dayOfMonthWidth = ArchiveCells::widthOf(last.dom_);
    const int monthWidth = ArchiveCells::widthOf(last.mon_);
    const int dayOfWeekWidth = ArchiveCells::widthOf(last.dow_);
    // One store per column, since the key is the value alone while the text depends on the width:
    // 5 is one character at width 1 but has a blank in front at width 2.
    SharedCells<unsigned int> capacities;
    SharedCells<unsigned int> minutes;
    SharedCells<unsigned int> hours;
    SharedCells<unsigned int> daysOfMonth;
    SharedCells<unsigned int> months;
    SharedCells<unsigned int> daysOfWeek;
    SharedCells<std::string> resourceTypes;
    SharedCells<std::string> resources;
    SharedCells<std::string> backupTypes;
    SharedCells<std::string> cryptoAlgorithms;
    SharedCells<std::string> statuses;
    // The explicit reference return type avoids a copy of the text on each call.
    const auto number = [](SharedCells<unsigned int>& column, unsigned int value,
                           int width) -> const QString& {
        return column.cell(value, [&] { return ArchiveCells::padded(value, width); });
    };
    const auto shared = [](SharedCells<std::string>& column, const std::string& s) -> const QString& {
        return column.cell(s, [&] { return QString::fromStdString(s); });
    };
    for (const global_rule_short& r : rules) {
        // The order of these calls is the column order, the same as that of the headers. Id, name
        // and validity dates get a text of their own for each rule.
        out.add(ArchiveCells::padded(r.id_, idWidth));
        out.add(QString::fromStdString(r.name_));
        out.add(number(capacities, r.storage_capacity_, capacityWidth));
        out.add(number(minutes, r.min_, minuteWidth));
        out.add(number(hours, r.hour_, hourWidth));
        out.add(number(daysOfMonth, r.dom_, dayOfMonthWidth));
        out.add(number(months, r.mon_, monthWidth));
        out.add(number(daysOfWeek, r.dow_, dayOfWeekWidth));
        out.add(QString::fromStdString(r.validity_start_period_));
        out.add(QString::fromStdString(r.validity_end_period_));
        out.add(shared(resourceTypes, r.resource_type_));
        out.add(shared(resources, r.resource_));
        out.add(shared(backupTypes, r.backup_type_));
        out.add(shared(cryptoAlgorithms, r.crypto_algorithm_));
        out.add(shared(statuses, r.status_of_rule_));
        out.endRow();
    }
    return out;
}

QList<QStringList> RuleCells::rows(const std::vector<global_rule_short>& rules)
{
    // Built from table(), so both forms hold the same texts.
    return table(rules).toRows();
}
