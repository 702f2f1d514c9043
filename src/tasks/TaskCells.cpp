/*
 * Builds the text tables for the two task queues. Both builders take the column widths from the
 * last task, then add the cells row by row, keeping one SharedCells per repeating column so that
 * equal values share their text. The row-list functions convert the finished tables, so both forms
 * hold the same texts.
 */
#include "TaskCells.h"

#include "ArchiveCells.h"
#include "SharedCells.h"

namespace {

const QString& shared(SharedCells<std::string>& column, const std::string& s)
{
    return column.cell(s, [&] { return QString::fromStdString(s); });
}

// The text is looked up by value alone, so a column must be given the same width on every call.
const QString& number(SharedCells<unsigned long>& column, unsigned long value, int width)
{
    return column.cell(value, [&] { return ArchiveCells::padded(value, width); });
}

} // namespace

TextTable TaskCells::table(const std::vector<global_task_short>& tasks)
{
    // The column count must match the add() calls made per task below, and their order is the
    // column order.
    TextTable out(11, static_cast<int>(tasks.size()));
    // back() needs at least one task, so an empty list leaves here with an empty table.
    if (tasks.empty())
        return out;
    // The fields are read in place: the getters return copies of the texts.
    const global_task_short& last = tasks.back();
    // If the last id is 120, the width is 3 and id 7 gets two blanks in front.
    const int idWidth = ArchiveCells::widthOf(last.id_);
    const int ruleWidth = ArchiveCells::widthOf(last.rule_id_);
    const int strategyWidth = ArchiveCells::widthOf(last.strategy_id_);
    const int repositoryWidth = ArchiveCells::widthOf(last.repository_id_);
    SharedCells<std::string> types;
    SharedCells<std::string> resourceTypes;
    SharedCells<std::string> resources;
    SharedCells<std::string> backupTypes;
    // Rules, strategies and repositories need separate stores: the same number, say 5, may be
    // padded to a different width in each.
    SharedCells<unsigned long> rules;
    SharedCells<unsigned long> strategies;
    SharedCells<unsigned long> repositories;
    SharedCells<std::string> pools;
    SharedCells<std::string> statuses;
    for (const global_task_short& t : tasks) {
        // Ids differ from task to task, so sharing would gain nothing here.
        out.add(ArchiveCells::padded(t.id_, idWidth));
        out.add(shared(types, t.task_type_));
        out.add(shared(resourceTypes, t.resource_type_));
        out.add(shared(resources, t.resource_));
        out.add(shared(backupTypes, t.backup_type_));
        out.add(number(rules, t.rule_id_, ruleWidth));
        out.add(number(strategies, t.strategy_id_, strategyWidth));
        out.add(number(repositories, t.repository_id_, repositoryWidth));
        out.add(shared(pools, t.pool_));
        out.add(shared(statuses, t.status_));
        out.add(QString::fromStdString(t.created_));
        out.endRow();
    }
    return out;
}

TextTable TaskCells::autonomousTable(const std::vector<autonomous_task_short>& tasks)
{
    TextTable out(12, static_cast<int>(tasks.size()));
    if (tasks.empty())
        return out;
    const autonomous_task_short& last = tasks.back();
    const int idWidth = ArchiveCells::widthOf(last.task_id_);
    // Archive ids are texts, so the width is a count of characters, not of digits.
    const int archiveIdWidth = QString::fromStdString(last.archive_id_).size();
    SharedCells<int> types;
    SharedCells<std::string> modules;
    SharedCells<std::string> resources;
    SharedCells<int> backupTypes;
    SharedCells<int> statuses;
    SharedCells<std::string> archiveIds;
    SharedCells<std::string> finished;
    SharedCells<std::string> progress;
    SharedCells<unsigned int> priorities;
    for (const autonomous_task_short& t : tasks) {
        out.add(ArchiveCells::padded(t.task_id_, idWidth));
        // Looked up by the code, while the cell shows the words for it; backup type and status
        // work the same way.
        out.add(types.cell(t.task_type_, [&] { return QString::fromStdString(t.task_type_str()); }));
        out.add(shared(modules, t.module_));
        out.add(shared(resources, t.resource_));
        out.add(
            backupTypes.cell(t.backup_type_, [&] { return QString::fromStdString(t.backup_type_str()); }));
        out.add(statuses.cell(t.status_, [&] { return QString::fromStdString(t.status_str()); }));
        // rightJustified() only adds blanks: at width 3, "42" gets one in front, and a longer id
        // stays whole.
        out.add(archiveIds.cell(t.archive_id_, [&] {
            return QString::fromStdString(t.archive_id_).rightJustified(archiveIdWidth, QLatin1Char(' '));
        }));
        out.add(QString::fromStdString(t.created_));
        out.add(QString::fromStdString(t.status_changed_));
        // Empty until the task ends.
        out.add(shared(finished, t.finished_));
        out.add(shared(progress, t.progress_));
        out.add(priorities.cell(t.priority_, [&] { return QString::number(t.priority_); }));
        out.endRow();
    }
    return out;
}

QList<QStringList> TaskCells::rows(const std::vector<global_task_short>& tasks)
{
    return table(tasks).toRows();
}

QList<QStringList> TaskCells::autonomousRows(const std::vector<autonomous_task_short>& tasks)
{
    // The table is a temporary, so the returned lists must not depend on it.
    return autonomousTable(tasks).toRows();
}
