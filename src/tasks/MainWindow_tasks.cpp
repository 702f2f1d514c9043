// The Tasks tab: the client's tasks in the backup server's queue, or, in
// autonomous mode, the client's own queue of autonomous tasks.

#include "MainWindow.h"

#include "ServiceRequests.h"
#include "TaskCells.h"
#include "ui_MainWindow.h"

#include <iostream>

void MainWindow::apply_tasks_tab(bool force, RefreshCycle::Result& result)
{
    if (autonomous_mode) {
        if (!result.autonomousTasks)
            return;
        report_autonomous_task_list(*result.autonomousTasks);
        loadAutonomousTasksTable(force);
        return;
    }
    if (!result.tasks)
        return;
    report_shown_list(*result.tasks, tasks);
    loadTasksTable(force);
}

void MainWindow::slotReloadTQ()
{
    // The list is asked for again and the table rebuilt, changed or not.
    reload_tables();
}

void MainWindow::loadTasksTable(bool force)
{
    if (!force) {
        if (TaskCells::sameSnapshot(tasks, task_rows))
            return;
        task_rows = TaskCells::snapshot<_task>(tasks);
    }
    tasks_model.clear();
    updateTranslations(&tasks_model, TQ_strings);
    if (tasks.empty())
        return;
    TaskCells::fill(tasks_model, tasks);
    ui->tableViewClientsTasks->resizeColumnsToContents();
}

void MainWindow::report_autonomous_task_list(RefreshCycle::Fetched<autonomous_task_short>& fetched)
{
    // A first reply that does not come is told in a dialog; a list that
    // breaks after its keyword is only logged, as it is asked for again a
    // second later. Either way the list shown stays.
    switch (fetched.result) {
    case MessageChannel::Result::Ok:
        autonomous_tasks = std::move(fetched.list);
        return;
    case MessageChannel::Result::UnexpectedReply:
        showError(QString::fromStdString(fetched.reply));
        return;
    case MessageChannel::Result::SendFailed:
        showExchangeFailure(fetched.result);
        return;
    case MessageChannel::Result::ReceiveFailed:
        // Either the first reply or the list did not come.
        if (fetched.reply.empty())
            showExchangeFailure(fetched.result);
        else
            std::cerr << receiveFailureSentence << std::endl;
        return;
    case MessageChannel::Result::Cancelled:
        return;
    default:
        std::cerr << receiveFailureSentence << std::endl;
        return;
    }
}

void MainWindow::loadAutonomousTasksTable(bool force)
{
    if (!force) {
        if (TaskCells::sameAutonomousSnapshot(autonomous_tasks, autonomous_task_rows))
            return;
        autonomous_task_rows = TaskCells::autonomousSnapshot<_a_task>(autonomous_tasks);
    }
    autonomous_tasks_model.clear();
    updateTranslations(&autonomous_tasks_model, AutoTQ_strings);
    if (autonomous_tasks.empty())
        return;
    TaskCells::fillAutonomous(autonomous_tasks_model, autonomous_tasks);
    ui->tableViewClientsTasks->resizeColumnsToContents();
}
