#include "TasksPage.h"

#include "ServiceWords.h"

#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceReplies.h"
#include "TaskCells.h"
#include "ui_TasksPage.h"

#include <QtGlobal>

#include <iostream>

const std::array<const char*, 11> TasksPage::TQ_strings{
    QT_TRANSLATE_NOOP("TasksPage", "Id"),
    QT_TRANSLATE_NOOP("TasksPage", "Type"),
    QT_TRANSLATE_NOOP("TasksPage", "Resource type"),
    QT_TRANSLATE_NOOP("TasksPage", "Resource"),
    QT_TRANSLATE_NOOP("TasksPage", "Backup type"),
    QT_TRANSLATE_NOOP("TasksPage", "Rule ID"),
    QT_TRANSLATE_NOOP("TasksPage", "Strategy ID"),
    QT_TRANSLATE_NOOP("TasksPage", "Repository ID"),
    QT_TRANSLATE_NOOP("TasksPage", "Pool"),
    QT_TRANSLATE_NOOP("TasksPage", "Status"),
    QT_TRANSLATE_NOOP("TasksPage", "Created"),
};

const std::array<const char*, 12> TasksPage::AutoTQ_strings{
    QT_TRANSLATE_NOOP("TasksPage", "Id"),
    QT_TRANSLATE_NOOP("TasksPage", "Type"),
    QT_TRANSLATE_NOOP("TasksPage", "Module"),
    QT_TRANSLATE_NOOP("TasksPage", "Resource"),
    QT_TRANSLATE_NOOP("TasksPage", "Backup type"),
    QT_TRANSLATE_NOOP("TasksPage", "Status"),
    QT_TRANSLATE_NOOP("TasksPage", "Archive ID"),
    QT_TRANSLATE_NOOP("TasksPage", "Created"),
    QT_TRANSLATE_NOOP("TasksPage", "Status changed"),
    QT_TRANSLATE_NOOP("TasksPage", "Finished"),
    QT_TRANSLATE_NOOP("TasksPage", "Progress"),
    QT_TRANSLATE_NOOP("TasksPage", "Priority"),
};

TasksPage::TasksPage(QWidget* parent) : TabPage(parent), ui(new Ui_TasksPage)
{
    ui->setupUi(this);
}

TasksPage::~TasksPage()
{
    delete ui;
}

void TasksPage::createViews()
{
    ui->tableViewClientsTasks->setModel(&tasks_model);
    commonViewSettings(ui->tableViewClientsTasks);
}

TabPage::ActionRow TasksPage::actionRow()
{
    ActionRow row;
    // The list is asked for again and the table rebuilt, changed or not.
    row.reload.handler = [this] { emit reloadRequested(); };
    return row;
}

void TasksPage::applyMode()
{
    ui->tableViewClientsTasks->setModel(
        capabilities_->autonomous() ? static_cast<TextTableModel*>(&autonomous_tasks_model) : &tasks_model);
}

void TasksPage::modeSwitched()
{
    autonomous_tasks_model.clear();
    autonomous_task_rows.reset();
    autonomous_tasks.clear();
    autonomous_tasks_payload.reset();
    // The service keeps another queue now: the tasks followed are not in it.
    const int before = follower.running();
    report_ended(follower.abandon(), before);
}

// A cleared table forgets what it showed, so that the same list, once it
// comes again, fills it; the list goes too, so that a list from before an
// outage does not come back as current when the first fetch after it fails.
void TasksPage::clearLists()
{
    tasks_model.clear();
    task_rows.reset();
    tasks.clear();
    tasks_payload.reset();
}

void TasksPage::retranslateHeaders()
{
    setHeaders(&tasks_model, TQ_strings);
    setHeaders(&autonomous_tasks_model, AutoTQ_strings);
    // The words and headers of the other language have other widths.
    ui->tableViewClientsTasks->resizeColumnsToContents();
}

void TasksPage::preparePlan(RefreshCycle::Plan& plan) const
{
    // A table behind its list is made anew from the list that comes, on the
    // session's thread.
    if (capabilities_->autonomous()) {
        plan.shownPayload = table_outdated ? nullptr : autonomous_tasks_payload;
        plan.prepareTable = [shown = autonomous_task_rows,
                             rebuild = plan.rebuild](RefreshCycle::Result& result) {
            if (RefreshCycle::changed(result.autonomousTasks))
                result.prepared = prepareAutonomousTable(result.autonomousTasks->list, shown, rebuild);
        };
        return;
    }
    plan.shownPayload = table_outdated ? nullptr : tasks_payload;
    plan.prepareTable = [shown = task_rows, rebuild = plan.rebuild](RefreshCycle::Result& result) {
        if (RefreshCycle::changed(result.tasks))
            result.prepared = prepareTable(result.tasks->list, shown, rebuild);
    };
}

void TasksPage::applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
{
    (void)plan;
    // The same bytes as the list shown: nothing to compare. Every other list
    // that came whole is one the tasks followed are looked up in.
    if (capabilities_->autonomous()) {
        if (!result.autonomousTasks)
            return;
        const bool changed = report_autonomous_task_list(*result.autonomousTasks);
        if (changed && result.autonomousTasks->result == MessageChannel::Result::Ok)
            feed_follower();
        if (changed || force || table_outdated)
            loadAutonomousTasksTable(force, result.prepared);
        table_outdated = false;
        return;
    }
    if (!result.tasks)
        return;
    const bool changed = operations_->reportShownList(*result.tasks, tasks, tasks_payload);
    if (changed && result.tasks->result == MessageChannel::Result::Ok)
        feed_follower();
    if (changed || force || table_outdated)
        loadTasksTable(force, result.prepared);
    table_outdated = false;
}

void TasksPage::follow(TaskFollower::Operation operation, const QString& resource, const QString& reply)
{
    const int before = follower.running();
    follower.started(operation, resource.toStdString(), ServiceReplies::taskIds(reply.toStdString()),
                     TaskFollower::Clock::now());
    report_ended({}, before);
}

void TasksPage::prepareFollowing(RefreshCycle::Plan& plan) const
{
    if (!follower.following())
        return;
    plan.followTasks = true;
    plan.followedPayload = capabilities_->autonomous() ? autonomous_tasks_payload : tasks_payload;
}

void TasksPage::applyFollowing(RefreshCycle::Result& result)
{
    // A list that did not come says nothing of the tasks, and is not told:
    // the user did not ask for it, and the tab in front tells what fails.
    // One that came is the list of this page from now on; its table is
    // made when the tab is in front.
    bool changed = false;
    if (capabilities_->autonomous()) {
        changed =
            result.followedAutonomousTasks &&
            result.followedAutonomousTasks->result == MessageChannel::Result::Ok &&
            RefreshCycle::adopt(*result.followedAutonomousTasks, autonomous_tasks, autonomous_tasks_payload);
    } else {
        changed = result.followedTasks && result.followedTasks->result == MessageChannel::Result::Ok &&
                  RefreshCycle::adopt(*result.followedTasks, tasks, tasks_payload);
    }
    if (!changed)
        return;
    table_outdated = true;
    feed_follower();
}

void TasksPage::feed_follower()
{
    const int before = follower.running();
    const std::vector<TaskFollower::Row> rows =
        capabilities_->autonomous() ? TaskFollower::rows(autonomous_tasks) : TaskFollower::rows(tasks);
    report_ended(follower.listCame(rows, TaskFollower::Clock::now()), before);
}

void TasksPage::report_ended(const std::vector<TaskFollower::Ended>& ended, int countBefore)
{
    for (const TaskFollower::Ended& task : ended)
        emit taskEnded(endedTitle(task), endedText(task), task.outcome != TaskFollower::Outcome::Done);
    if (follower.running() != countBefore)
        emit followedTasksChanged(follower.running());
}

QString TasksPage::endedTitle(const TaskFollower::Ended& ended)
{
    switch (ended.outcome) {
    case TaskFollower::Outcome::Done:
        return tr("Task done");
    case TaskFollower::Outcome::Failed:
        return tr("Task failed");
    case TaskFollower::Outcome::LeftQueue:
        break;
    }
    return tr("Task left the queue");
}

QString TasksPage::endedText(const TaskFollower::Ended& ended)
{
    QString operation;
    switch (ended.operation) {
    case TaskFollower::Operation::UrgentBackup:
        operation = tr("urgent backup");
        break;
    case TaskFollower::Operation::Restore:
        operation = tr("restore");
        break;
    case TaskFollower::Operation::FileRestore:
        operation = tr("file restore");
        break;
    case TaskFollower::Operation::Verification:
        operation = tr("verification");
        break;
    }
    const QString id = QString::number(ended.id);
    const QString resource = QString::fromStdString(ended.resource);
    switch (ended.outcome) {
    case TaskFollower::Outcome::Done:
        return tr("Task %1 (%2 of %3) is done.").arg(id, operation, resource);
    case TaskFollower::Outcome::Failed:
        return tr("Task %1 (%2 of %3) ended with the status \"%4\".")
            .arg(id, operation, resource, ServiceWords::shown(QString::fromStdString(ended.status)));
    case TaskFollower::Outcome::LeftQueue:
        break;
    }
    return tr("Task %1 (%2 of %3) is no longer in the task queue; how it ended is not known.")
        .arg(id, operation, resource);
}

PreparedTable<TasksPage::_task> TasksPage::prepareTable(const std::vector<global_task_short>& tasks,
                                                        PreparedTable<_task>::Snapshot shown, bool rebuild)
{
    return PreparedTable<_task>::make(
        tasks, std::move(shown), rebuild,
        [](const std::vector<global_task_short>& list, const std::vector<_task>& rows) {
            return TaskCells::sameSnapshot(list, rows);
        },
        [](const std::vector<global_task_short>& list) { return TaskCells::snapshot<_task>(list); },
        [](const std::vector<global_task_short>& list) { return TaskCells::table(list); });
}

PreparedTable<TasksPage::_a_task>
TasksPage::prepareAutonomousTable(const std::vector<autonomous_task_short>& tasks,
                                  PreparedTable<_a_task>::Snapshot shown, bool rebuild)
{
    return PreparedTable<_a_task>::make(
        tasks, std::move(shown), rebuild,
        [](const std::vector<autonomous_task_short>& list, const std::vector<_a_task>& rows) {
            return TaskCells::sameAutonomousSnapshot(list, rows);
        },
        [](const std::vector<autonomous_task_short>& list) {
            return TaskCells::autonomousSnapshot<_a_task>(list);
        },
        [](const std::vector<autonomous_task_short>& list) { return TaskCells::autonomousTable(list); });
}

void TasksPage::loadTasksTable(bool force, std::any& prepared)
{
    // Made on the session's thread, or here when nothing was prepared for
    // the table shown.
    if (!PreparedTable<_task>::show(prepared, task_rows, tasks_model,
                                    [&] { return prepareTable(tasks, task_rows, force); }))
        return;
    setHeaders(&tasks_model, TQ_strings);
    if (!tasks.empty())
        ui->tableViewClientsTasks->resizeColumnsToContents();
}

bool TasksPage::report_autonomous_task_list(RefreshCycle::Fetched<autonomous_task_short>& fetched)
{
    // A first reply that does not come is told in a dialog; a list that
    // breaks after its keyword is only logged, as it is asked for again a
    // second later. Either way the list shown stays.
    switch (fetched.result) {
    case MessageChannel::Result::Ok:
        return RefreshCycle::adopt(fetched, autonomous_tasks, autonomous_tasks_payload);
    case MessageChannel::Result::UnexpectedReply:
        operations_->showError(QString::fromStdString(fetched.reply));
        return true;
    case MessageChannel::Result::SendFailed:
        operations_->showExchangeFailure(fetched.result);
        return true;
    case MessageChannel::Result::ReceiveFailed:
        // Either the first reply or the list did not come.
        if (fetched.reply.empty())
            operations_->showExchangeFailure(fetched.result);
        else
            std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        return true;
    case MessageChannel::Result::Cancelled:
        return true;
    default:
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        return true;
    }
}

void TasksPage::loadAutonomousTasksTable(bool force, std::any& prepared)
{
    // Made on the session's thread, or here when nothing was prepared for
    // the table shown.
    if (!PreparedTable<_a_task>::show(prepared, autonomous_task_rows, autonomous_tasks_model, [&] {
            return prepareAutonomousTable(autonomous_tasks, autonomous_task_rows, force);
        }))
        return;
    setHeaders(&autonomous_tasks_model, AutoTQ_strings);
    if (!autonomous_tasks.empty())
        ui->tableViewClientsTasks->resizeColumnsToContents();
}
