#pragma once

#include "autonomous_task_short.h"
#include "global_task_short.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Follows the tasks that operations of this window put into the task queue,
// through the task lists that come, and says of each, once, how it ended.
// Tasks this window did not start are never named.
//
// An operation's reply may name its tasks; those are followed by their ids.
// One that names none (a queued verification says only that it was queued)
// leaves an expectation on its resource: the newest task on that resource
// above the highest id of the last list seen before the operation is taken
// for its task (or, when no list had come yet, the newest on that resource
// in the first list after it). An expectation that the lists do not meet
// within `patience` lapses without a word: the service may have refused.
// Only lists tell: while none comes (the service is away), nothing is
// given up.
//
// The time is passed in, never read here.
class TaskFollower
{
public:
    using Clock = std::chrono::steady_clock;
    using Time = Clock::time_point;

    // The operations whose tasks are followed.
    enum class Operation
    {
        UrgentBackup,
        Restore,
        FileRestore,
        Verification,
    };

    // Where a task of a list stands.
    enum class State
    {
        Running,
        Done,
        // Ended otherwise: in error, broken or killed.
        Failed,
    };

    // A task of either queue, as far as following it goes.
    struct Row
    {
        unsigned long id = 0;
        std::string resource;
        // The status as the list names it.
        std::string status;
        State state = State::Running;
    };
    // The client-server queue names its statuses; the autonomous one gives
    // codes.
    static Row row(const global_task_short& task);
    static Row row(const autonomous_task_short& task);
    template <class Task> static std::vector<Row> rows(const std::vector<Task>& tasks)
    {
        std::vector<Row> result;
        result.reserve(tasks.size());
        for (const Task& task : tasks)
            result.push_back(row(task));
        return result;
    }

    enum class Outcome
    {
        Done,
        Failed,
        // No longer in the queue (or never seen there) before it ended: how
        // it ended is not known.
        LeftQueue,
    };

    // A followed task that ended; told once.
    struct Ended
    {
        Operation operation = Operation::UrgentBackup;
        unsigned long id = 0;
        // The task's resource as the queue names it, or, for a task never
        // seen in a list, the one the operation was asked for.
        std::string resource;
        // The last status the list gave it (empty when never seen).
        std::string status;
        Outcome outcome = Outcome::Done;

        bool operator==(const Ended& o) const
        {
            return operation == o.operation && id == o.id && resource == o.resource && status == o.status &&
                   outcome == o.outcome;
        }
    };

    // How long a task named by a reply may stay out of the lists, and an
    // expectation unmet.
    static constexpr std::chrono::seconds patience{60};

    // The service accepted `operation` on `resource` and its reply named
    // `ids` (maybe none).
    void started(Operation operation, const std::string& resource, const std::vector<unsigned long>& ids,
                 Time now);
    // A task list that came whole: the tasks followed that ended in it, or
    // left it (or, named by a reply longer than `patience` ago, never came
    // into it). Expectations that waited as long lapse.
    std::vector<Ended> listCame(const std::vector<Row>& list, Time now);
    // The queue followed is gone (the service now keeps another): every task
    // followed has left it; expectations are dropped.
    std::vector<Ended> abandon();

    // Tasks followed, and operations whose task is still expected.
    int running() const { return static_cast<int>(followed_.size() + expected_.size()); }
    bool following() const { return running() > 0; }

private:
    struct Followed
    {
        Operation operation;
        unsigned long id;
        std::string resource;
        std::string status;
        bool seen;
        Time since;
    };
    struct Expected
    {
        Operation operation;
        std::string resource;
        // Tasks with ids above this are new; none: no list seen yet.
        std::optional<unsigned long> above;
        Time since;
    };

    bool isFollowed(unsigned long id) const;
    std::vector<Ended> lapse(Time now);
    void claimExpected(const std::vector<Row>& list, std::optional<unsigned long> highest);
    static Ended ended(const Followed& task, Outcome outcome);

    std::vector<Followed> followed_;
    std::vector<Expected> expected_;
    // The highest id of the last list that came (0 for an empty one); none
    // before the first.
    std::optional<unsigned long> lastHighest_;
};
