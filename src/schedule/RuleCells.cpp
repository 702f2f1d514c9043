#include "RuleCells.h"

#include "ArchiveCells.h"

QList<QStringList> RuleCells::rows(const std::vector<global_rule_short>& rules)
{
    QList<QStringList> rows;
    if (rules.empty())
        return rows;
    const global_rule_short& last = rules.back();
    const int idWidth = ArchiveCells::widthOf(last.get_id());
    const int capacityWidth = ArchiveCells::widthOf(last.get_storage_capacity());
    const int minuteWidth = ArchiveCells::widthOf(last.get_min());
    const int hourWidth = ArchiveCells::widthOf(last.get_hour());
    const int dayOfMonthWidth = ArchiveCells::widthOf(last.get_dom());
    const int monthWidth = ArchiveCells::widthOf(last.get_mon());
    const int dayOfWeekWidth = ArchiveCells::widthOf(last.get_dow());
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    rows.reserve(static_cast<int>(rules.size()));
    for (const global_rule_short& r : rules) {
        rows.append(QStringList{
            ArchiveCells::padded(r.get_id(), idWidth),
            text(r.get_name()),
            ArchiveCells::padded(r.get_storage_capacity(), capacityWidth),
            ArchiveCells::padded(r.get_min(), minuteWidth),
            ArchiveCells::padded(r.get_hour(), hourWidth),
            ArchiveCells::padded(r.get_dom(), dayOfMonthWidth),
            ArchiveCells::padded(r.get_mon(), monthWidth),
            ArchiveCells::padded(r.get_dow(), dayOfWeekWidth),
            text(r.get_validity_start_period()),
            text(r.get_validity_end_period()),
            text(r.resource_type()),
            text(r.resource()),
            text(r.backup_type()),
            text(r.crypto_algorithm()),
            text(r.status_of_rule()),
        });
    }
    return rows;
}
