#pragma once

#include "PreparedTable.h"
#include "TabPage.h"
#include "TaskFollower.h"
#include "autonomous_task_short.h"
#include "global_task_short.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_tasks_in_queue.h"

#include <any>
#include <array>
#include <string>
#include <vector>

class Ui_TasksPage;

// The Tasks tab: the client's tasks in the backup server's queue, or, in
// autonomous mode, the client's own queue of autonomous tasks.
class TasksPage : public TabPage
{
    Q_OBJECT

public:
    // Compact copies of the rows the table shows; it is rebuilt only when
    // the copy of a freshly received list differs from them.
    struct _task
    {
        unsigned long id = 0;
        std::string status;
        bool operator==(const _task& o) const { return id == o.id && status == o.status; }
    };
    struct _a_task
    {
        unsigned long id = 0;
        int status = 0;
        std::string progress;
        bool operator==(const _a_task& o) const
        {
            return id == o.id && status == o.status && progress == o.progress;
        }
    };

    static const std::array<const char*, 11> TQ_strings;
    static const std::array<const char*, 12> AutoTQ_strings;

    explicit TasksPage(QWidget* parent = nullptr);
    ~TasksPage() override;

    void createViews() override;
    ActionRow actionRow() override;
    void preparePlan(RefreshCycle::Plan& plan) const override;
    void applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result) override;
    void clearLists() override;
    void applyMode() override;
    void modeSwitched() override;
    void retranslateHeaders() override;

    // The tasks this window's operations started, followed through the task
    // lists until they end, whatever tab is in front. The service answered
    // `reply` to `operation` on `resource`.
    void follow(TaskFollower::Operation operation, const QString& resource, const QString& reply);
    // Tasks followed or still expected.
    int followedTasks() const { return follower.running(); }
    // While another tab is in front and tasks are followed, the refresh
    // brings the task list too, and what came of it is taken here.
    void prepareFollowing(RefreshCycle::Plan& plan) const;
    void applyFollowing(RefreshCycle::Result& result);
    // The words a notification of an ended task says, in the current
    // language: its title and its text.
    static QString endedTitle(const TaskFollower::Ended& ended);
    static QString endedText(const TaskFollower::Ended& ended);

signals:
    // A task followed ended, or left the queue; told once per task.
    void taskEnded(const QString& title, const QString& text, bool failed);
    // The number of tasks followed changed.
    void followedTasksChanged(int count);

private:
    // Tells what ended, and the count when it changed.
    void report_ended(const std::vector<TaskFollower::Ended>& ended, int countBefore);
    void feed_follower();
    // False when the list shown is still the list, its payload unchanged.
    bool report_autonomous_task_list(RefreshCycle::Fetched<autonomous_task_short>& fetched);
    // Rebuild the table from the list of the work mode, unless it is the
    // one shown already (a forced rebuild skips that test): from what was
    // `prepared` on the session's thread when there is something.
    void loadTasksTable(bool force, std::any& prepared);
    void loadAutonomousTasksTable(bool force, std::any& prepared);
    // Whether a list rebuilds the table whose snapshot is `shown`, and if
    // so its snapshot and texts (on the session's thread, or here).
    static PreparedTable<_task> prepareTable(const std::vector<global_task_short>& tasks,
                                             PreparedTable<_task>::Snapshot shown, bool rebuild);
    static PreparedTable<_a_task> prepareAutonomousTable(const std::vector<autonomous_task_short>& tasks,
                                                         PreparedTable<_a_task>::Snapshot shown,
                                                         bool rebuild);

    Ui_TasksPage* ui;
    model_client_tasks_in_queue tasks_model;
    std::vector<global_task_short> tasks;
    // The payload `tasks` was decoded from.
    std::shared_ptr<const std::string> tasks_payload;
    // The snapshot of the list the table shows.
    PreparedTable<_task>::Snapshot task_rows;
    model_client_autonomous_tasks_in_queue autonomous_tasks_model;
    std::vector<autonomous_task_short> autonomous_tasks;
    std::shared_ptr<const std::string> autonomous_tasks_payload;
    PreparedTable<_a_task>::Snapshot autonomous_task_rows;
    TaskFollower follower;
    // A list taken for the tasks followed while another tab was in front is
    // not shown yet: the table is rebuilt once the tab is in front again.
    bool table_outdated = false;
};
