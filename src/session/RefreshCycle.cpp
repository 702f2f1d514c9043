#include "RefreshCycle.h"

#include "ServiceRequests.h"

#include <boost/interprocess/exceptions.hpp>

using Greeting = ServiceReplies::Greeting;

RefreshCycle::Greeting RefreshCycle::greet(const MessageChannel& link)
{
    Greeting greeting;
    try {
        // What the exchange before this one sent last may not have been
        // read yet by a busy service: it is its own, and is left to it.
        const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
        if (!link.awaitSendQueueTaken(deadline)) {
            if (link.stopped())
                greeting.result = MessageChannel::Result::Cancelled;
            else
                greeting.serviceNotReading = true;
            return greeting;
        }
        greeting.result = link.request(ServiceRequests::greeting(), greeting.reply, deadline);
        if (greeting.result != MessageChannel::Result::Ok) {
            greeting.failure = link.failure();
            return greeting;
        }
        greeting.verdict = ServiceReplies::greeting(greeting.reply);
    } catch (const boost::interprocess::interprocess_exception& e) {
        greeting.result = MessageChannel::Result::SendFailed;
        greeting.failure = e.what();
    }
    return greeting;
}

bool RefreshCycle::autonomousListOutdated(std::int64_t changed, std::int64_t shownTime, bool shownSettled)
{
    if (changed == 0)
        return false;
    return changed != shownTime || !shownSettled;
}

RefreshCycle::Answer RefreshCycle::ask(const MessageChannel& link, const std::string& request)
{
    Answer answer;
    answer.result = link.request(request, answer.reply, MessageChannel::newDeadline());
    return answer;
}

RefreshCycle::Result RefreshCycle::run(const Plan& plan, ServiceQueues& queues, ExchangeRunner* runner)
{
    Result result;
    result.connected = queues.open(result.connectError);
    if (!result.connected)
        return result;
    const MessageChannel link(queues.receiveQueue(), queues.sendQueue(), runner);
    result.greeting = greet(link);
    // A service restarted in the other mode is followed by the window
    // first; its lists come with the next cycle.
    const bool sameMode =
        (result.greeting.verdict == ServiceReplies::Greeting::Autonomous) == plan.autonomous;
    if (result.greeting.accepted() && !plan.greetOnly && sameMode && !link.stopped()) {
        switch (plan.tab) {
        case Archives:
            fetchArchivesTab(plan, link, result);
            break;
        case Schedule:
            if (!plan.autonomous)
                result.rules = fetch<global_rule_short>(plan, link, ServiceRequests::ruleList(),
                                                        ServiceReplies::rulesKeyword);
            break;
        case Tasks:
            fetchTasks(plan, link, shownPayload(plan), result.tasks, result.autonomousTasks);
            break;
        default:
            break;
        }
        if (plan.autonomous && plan.storageFiguresWanted && !result.queueInfo && !link.stopped() &&
            exchangesWentThrough(result))
            result.storageFigures = ask(link, ServiceRequests::autonomousQueueInfo());
        // The tasks followed: never a second task list in one cycle, and
        // nothing more after an exchange that went wrong.
        if (plan.followTasks && plan.tab != Tasks && !link.stopped() && exchangesWentThrough(result))
            fetchTasks(plan, link, plan.followedPayload, result.followedTasks,
                       result.followedAutonomousTasks);
    }
    queues.close();
    if (plan.prepareTable)
        plan.prepareTable(result);
    return result;
}

namespace {

// An exchange not made, or made without a fault.
template <class Exchange> bool wentThrough(const std::optional<Exchange>& exchange)
{
    return !exchange || exchange->result == MessageChannel::Result::Ok;
}

} // namespace

bool RefreshCycle::exchangesWentThrough(const Result& result)
{
    return wentThrough(result.archives) && wentThrough(result.queueChanged) &&
           wentThrough(result.autonomousArchives) && wentThrough(result.queueInfo) &&
           wentThrough(result.storageFigures) && wentThrough(result.rules);
}

void RefreshCycle::fetchArchivesTab(const Plan& plan, const MessageChannel& link, Result& result)
{
    if (!plan.autonomous) {
        result.archives = fetch<hv_archive_short>(plan, link, ServiceRequests::archiveList(),
                                                  ServiceReplies::archivesKeyword);
        return;
    }
    // The autonomous list is fetched only when the service says its queue
    // changed since the list shown was fetched, even for a forced reload.
    result.queueChanged = ask(link, ServiceRequests::autonomousQueueChanged());
    std::int64_t& changed = result.changed;
    // A wrong reply, or no number after the keyword: unknown.
    if (result.queueChanged->result != MessageChannel::Result::Ok ||
        !ServiceReplies::queueChangedAt(result.queueChanged->reply, changed))
        changed = 0;
    if (!autonomousListOutdated(changed, plan.queueTime, plan.queueSettled))
        return;
    result.fetchedAt = std::time(nullptr);
    result.autonomousArchives = fetch<autonomous_archive_short>(plan, link, ServiceRequests::archiveList(),
                                                                ServiceReplies::autonomousArchivesKeyword);
    if (result.autonomousArchives->result != MessageChannel::Result::Ok)
        return;
    result.queueInfo = ask(link, ServiceRequests::autonomousQueueInfo());
}

void RefreshCycle::fetchTasks(const Plan& plan, const MessageChannel& link,
                              const std::shared_ptr<const std::string>& shown,
                              std::optional<Fetched<global_task_short>>& tasks,
                              std::optional<Fetched<autonomous_task_short>>& autonomousTasks)
{
    if (!plan.autonomous) {
        tasks =
            fetch<global_task_short>(shown, link, ServiceRequests::taskList(), ServiceReplies::tasksKeyword);
        return;
    }
    // The same request as for the server's queue; in autonomous mode the
    // service answers with its own queue. The keyword reply and the list
    // are told apart: a first reply that does not come is told, a list
    // that breaks after its keyword only logged.
    Fetched<autonomous_task_short>& fetched = autonomousTasks.emplace();
    fetched.payload.shown = shown;
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    fetched.result = link.request(ServiceRequests::taskList(), fetched.reply, deadline);
    if (fetched.result != MessageChannel::Result::Ok)
        return;
    if (!ServiceReplies::startsWith(fetched.reply, ServiceReplies::autonomousTasksKeyword)) {
        fetched.result = MessageChannel::Result::UnexpectedReply;
        return;
    }
    fetched.result = link.receiveList(fetched.list, deadline, &fetched.lengthKnown, &fetched.payload);
    // Ok or a broken list; UnexpectedReply stays for the first reply.
    if (fetched.result == MessageChannel::Result::UnexpectedReply)
        fetched.result = MessageChannel::Result::Malformed;
}
