#include "TaskCells.h"

#include "ArchiveCells.h"

QList<QStringList> TaskCells::rows(const std::vector<global_task_short>& tasks)
{
    QList<QStringList> rows;
    if (tasks.empty())
        return rows;
    const global_task_short& last = tasks.back();
    const int idWidth = ArchiveCells::widthOf(last.get_id());
    const int ruleWidth = ArchiveCells::widthOf(last.get_rule_id());
    const int strategyWidth = ArchiveCells::widthOf(last.get_strategy_id());
    const int repositoryWidth = ArchiveCells::widthOf(last.get_repository_id());
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    rows.reserve(static_cast<int>(tasks.size()));
    for (const global_task_short& t : tasks) {
        rows.append(QStringList{
            ArchiveCells::padded(t.get_id(), idWidth),
            text(t.get_task_type()),
            text(t.get_resource_type()),
            text(t.get_resource()),
            text(t.get_backup_type()),
            ArchiveCells::padded(t.get_rule_id(), ruleWidth),
            ArchiveCells::padded(t.get_strategy_id(), strategyWidth),
            ArchiveCells::padded(t.get_repository_id(), repositoryWidth),
            text(t.get_pool()),
            text(t.get_status()),
            text(t.get_created()),
        });
    }
    return rows;
}

QList<QStringList> TaskCells::autonomousRows(const std::vector<autonomous_task_short>& tasks)
{
    QList<QStringList> rows;
    if (tasks.empty())
        return rows;
    const autonomous_task_short& last = tasks.back();
    const int idWidth = ArchiveCells::widthOf(last.task_id());
    const int archiveIdWidth = QString::fromStdString(last.archive_id()).size();
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    rows.reserve(static_cast<int>(tasks.size()));
    for (const autonomous_task_short& t : tasks) {
        rows.append(QStringList{
            ArchiveCells::padded(t.task_id(), idWidth),
            text(t.task_type_str()),
            text(t.module()),
            text(t.resource()),
            text(t.backup_type_str()),
            text(t.status_str()),
            text(t.archive_id()).rightJustified(archiveIdWidth, QLatin1Char(' ')),
            text(t.created()),
            text(t.status_changed()),
            text(t.finished()),
            text(t.progress()),
            QString::number(t.priority()),
        });
    }
    return rows;
}
