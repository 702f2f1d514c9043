#pragma once

#include "TextTable.h"
#include "autonomous_task_short.h"
#include "global_task_short.h"

#include <QList>
#include <QStringList>

#include <vector>

// The texts the Tasks table stores, row by row in column order, for the
// client's queue and for the autonomous queue, and the compact copies of
// both lists that tell whether the table must be rebuilt.
class TaskCells
{
public:
    // One row per task, in list order. Ids are right-justified with blanks to
    // the width of the last task's own value of their column, so that the
    // text order of a column is its numeric order; they are never cut. Every
    // other text is shown as the service delivered it.
    static QList<QStringList> rows(const std::vector<global_task_short>& tasks);
    // The same for the autonomous queue, with the codes of type, status and
    // backup type in words. The archive id is aligned to the length of the
    // last task's archive id; the priority is not aligned.
    static QList<QStringList> autonomousRows(const std::vector<autonomous_task_short>& tasks);

    // The same texts as one table, as the window's models take them: the
    // rebuild, made on the session's thread. Cells of equal value in the
    // columns whose values repeat (every column but the task id and the
    // dates) share their text.
    static TextTable table(const std::vector<global_task_short>& tasks);
    static TextTable autonomousTable(const std::vector<autonomous_task_short>& tasks);

    // Per task, in list order: its id and status text, given to `Row` in
    // that order. A change of any other field alone does not rebuild the
    // table.
    template <class Row> static std::vector<Row> snapshot(const std::vector<global_task_short>& tasks)
    {
        std::vector<Row> rows;
        rows.reserve(tasks.size());
        for (const global_task_short& t : tasks)
            rows.push_back(Row{t.get_id(), t.get_status()});
        return rows;
    }

    // Per autonomous task, in list order: its id, status code and progress
    // text, given to `Row` in that order; a task whose progress moves
    // rebuilds the table.
    template <class Row>
    static std::vector<Row> autonomousSnapshot(const std::vector<autonomous_task_short>& tasks)
    {
        std::vector<Row> rows;
        rows.reserve(tasks.size());
        for (const autonomous_task_short& t : tasks)
            rows.push_back(Row{t.task_id(), t.status(), t.progress()});
        return rows;
    }

    // Whether `rows`, a snapshot made as above, is the snapshot of `tasks`:
    // the idle tick's test, made on the list in place, without a copy.
    template <class Row>
    static bool sameSnapshot(const std::vector<global_task_short>& tasks, const std::vector<Row>& rows)
    {
        if (tasks.size() != rows.size())
            return false;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].id_ != rows[i].id || tasks[i].status_ != rows[i].status)
                return false;
        }
        return true;
    }
    template <class Row>
    static bool sameAutonomousSnapshot(const std::vector<autonomous_task_short>& tasks,
                                       const std::vector<Row>& rows)
    {
        if (tasks.size() != rows.size())
            return false;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            if (tasks[i].task_id_ != rows[i].id || tasks[i].status_ != rows[i].status ||
                tasks[i].progress_ != rows[i].progress)
                return false;
        }
        return true;
    }
};
