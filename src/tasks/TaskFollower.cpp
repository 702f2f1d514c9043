#include "TaskFollower.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The autonomous queue's status codes that end a task.
constexpr int autonomousDone = 4;
constexpr int autonomousBroken = 5;
constexpr int autonomousError = 7;

} // namespace

TaskFollower::Row TaskFollower::row(const global_task_short& task)
{
    Row row;
    row.id = task.id_;
    row.resource = task.resource_;
    row.status = task.status_;
    // The server's words, as the queue colours them. A broken or killed
    // task will not go on either: waiting for it to be done would be
    // waiting for ever.
    if (task.status_ == "Done")
        row.state = State::Done;
    else if (task.status_ == "Error" || task.status_ == "Broken" || task.status_ == "Killed")
        row.state = State::Failed;
    return row;
}

TaskFollower::Row TaskFollower::row(const autonomous_task_short& task)
{
    Row row;
    row.id = task.task_id_;
    row.resource = task.resource_;
    row.status = task.status_str();
    if (task.status_ == autonomousDone)
        row.state = State::Done;
    else if (task.status_ == autonomousBroken || task.status_ == autonomousError)
        row.state = State::Failed;
    return row;
}

void TaskFollower::started(Operation operation, const std::string& resource,
                           const std::vector<unsigned long>& ids, Time now)
{
    if (ids.empty()) {
        expected_.push_back(Expected{operation, resource, lastHighest_, now});
        return;
    }
    for (const unsigned long id : ids) {
        if (!isFollowed(id))
            followed_.push_back(Followed{operation, id, resource, std::string(), false, now});
    }
}

bool TaskFollower::isFollowed(unsigned long id) const
{
    return std::any_of(followed_.begin(), followed_.end(), [id](const Followed& f) { return f.id == id; });
}

void TaskFollower::claimExpected(const std::vector<Row>& list, std::optional<unsigned long> highest)
{
    // The newest expectation takes the newest task: of two operations on
    // one resource, the later one's task came later.
    for (auto it = expected_.rbegin(); it != expected_.rend();) {
        const Row* newest = nullptr;
        for (const Row& row : list) {
            if (row.resource != it->resource || (it->above && row.id <= *it->above) || isFollowed(row.id))
                continue;
            if (!newest || row.id > newest->id)
                newest = &row;
        }
        if (!newest) {
            // Without a list seen before the operation, what this first
            // list holds was there before the task: only later ones count.
            if (!it->above)
                it->above = highest.value_or(0);
            ++it;
            continue;
        }
        followed_.push_back(
            Followed{it->operation, newest->id, newest->resource, std::string(), false, it->since});
        it = decltype(it)(expected_.erase(std::next(it).base()));
    }
}

std::vector<TaskFollower::Ended> TaskFollower::listCame(const std::vector<Row>& list, Time now)
{
    std::optional<unsigned long> highest;
    std::unordered_map<unsigned long, const Row*> byId;
    byId.reserve(list.size());
    for (const Row& row : list) {
        byId.emplace(row.id, &row);
        highest = std::max(highest.value_or(0), row.id);
    }
    claimExpected(list, highest);

    std::vector<Ended> ended;
    for (auto it = followed_.begin(); it != followed_.end();) {
        const auto found = byId.find(it->id);
        if (found == byId.end()) {
            // Gone from the queue before it was seen to end; one never seen
            // may still come, for a while (lapse).
            if (it->seen) {
                ended.push_back(TaskFollower::ended(*it, Outcome::LeftQueue));
                it = followed_.erase(it);
            } else {
                ++it;
            }
            continue;
        }
        const Row& row = *found->second;
        it->seen = true;
        it->resource = row.resource;
        it->status = row.status;
        if (row.state == State::Running) {
            ++it;
            continue;
        }
        ended.push_back(TaskFollower::ended(*it, row.state == State::Done ? Outcome::Done : Outcome::Failed));
        it = followed_.erase(it);
    }
    lastHighest_ = highest.value_or(0);
    // The older task first.
    std::stable_sort(ended.begin(), ended.end(), [](const Ended& a, const Ended& b) { return a.id < b.id; });

    std::vector<Ended> lapsed = lapse(now);
    ended.insert(ended.end(), lapsed.begin(), lapsed.end());
    return ended;
}

std::vector<TaskFollower::Ended> TaskFollower::lapse(Time now)
{
    expected_.erase(std::remove_if(expected_.begin(), expected_.end(),
                                   [now](const Expected& e) { return now - e.since >= patience; }),
                    expected_.end());
    std::vector<Ended> ended;
    for (auto it = followed_.begin(); it != followed_.end();) {
        if (!it->seen && now - it->since >= patience) {
            ended.push_back(TaskFollower::ended(*it, Outcome::LeftQueue));
            it = followed_.erase(it);
        } else {
            ++it;
        }
    }
    return ended;
}

std::vector<TaskFollower::Ended> TaskFollower::abandon()
{
    std::vector<Ended> ended;
    for (const Followed& task : followed_)
        ended.push_back(TaskFollower::ended(task, Outcome::LeftQueue));
    followed_.clear();
    expected_.clear();
    // The ids of another queue say nothing of this one's.
    lastHighest_.reset();
    return ended;
}

TaskFollower::Ended TaskFollower::ended(const Followed& task, Outcome outcome)
{
    return Ended{task.operation, task.id, task.resource, task.status, outcome};
}
