// The Tasks tab: the client's tasks in the backup server's queue, or, in
// autonomous mode, the client's own queue of autonomous tasks.

#include "MainWindow.h"

#include "ServiceRequests.h"
#include "TaskCells.h"
#include "ui_MainWindow.h"

#include <iostream>

void MainWindow::load_tasks_tab(bool force)
{
    if (autonomous_mode) {
        ask_autonomous_task_queue_info();
        loadAutonomousTasksTable(force);
        return;
    }
    ask_task_list();
    loadTasksTable(force);
}

void MainWindow::slotReloadTQ()
{
    // The list is asked for again and the table rebuilt, changed or not.
    load_tables(true);
}

std::size_t MainWindow::ask_task_list()
{
    return fetch_shown_list(ServiceRequests::taskList(), ServiceReplies::tasksKeyword, tasks);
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

std::size_t MainWindow::ask_autonomous_task_queue_info()
{
    // The same request as for the server's queue; in autonomous mode the
    // service answers with its own queue. A first reply that does not come
    // is told in a dialog; a list that breaks after its keyword is only
    // logged, as it is asked for again a second later.
    const MessageChannel link = channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    const MessageChannel::Result answered = link.request(ServiceRequests::taskList(), reply, deadline);
    if (answered != MessageChannel::Result::Ok) {
        showExchangeFailure(answered);
        return 0;
    }
    if (!ServiceReplies::startsWith(reply, ServiceReplies::autonomousTasksKeyword)) {
        showError(QString::fromStdString(reply));
        return 0;
    }
    std::vector<autonomous_task_short> fetched;
    if (link.receiveList(fetched, deadline) != MessageChannel::Result::Ok) {
        std::cerr << receiveFailureSentence << std::endl;
        return 0;
    }
    autonomous_tasks = std::move(fetched);
    return autonomous_tasks.size();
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
