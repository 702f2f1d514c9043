#pragma once

#include "ArchiveCodec.h"
#include "MessageChannel.h"
#include "ServiceQueues.h"
#include "ServiceReplies.h"
#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"

#include <any>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The exchanges of one refresh of the window, as they run on the session's
// thread: the greeting, then what the tab in front shows. Nothing is shown
// here; the window reads the result (what came, and how each exchange
// ended) and tells the user.
class RefreshCycle
{
public:
    // The tabs whose lists come from the service, as the window numbers
    // them.
    enum Tab
    {
        Archives = 0,
        Schedule = 1,
        Tasks = 2,
    };

    struct Result;

    // What the window shows now, read when the cycle is posted.
    struct Plan
    {
        int tab = Archives;
        bool autonomous = false;
        // The start-up queries are still to be made: only the greeting.
        bool greetOnly = false;
        // The autonomous list shown: the change time it was fetched for,
        // and whether it was fetched after that second had passed.
        std::int64_t queueTime = 0;
        bool queueSettled = false;
        // Autonomous mode: the storage figures are not known yet (a fresh
        // switch to the mode); they are asked for whatever tab is in front,
        // unless the tab's own exchanges brought them.
        bool storageFiguresWanted = false;
        // The payload the list shown on the tab was decoded from: the same
        // bytes again are not decoded (none: the list is decoded).
        std::shared_ptr<const std::string> shownPayload;
        // The tables are rebuilt whatever came: the list is decoded even
        // when its payload is the one shown.
        bool rebuild = false;
        // The task list is wanted besides the tab's own lists, while tasks
        // are followed: fetched after them in the same connection, unless the
        // tab in front is the Tasks tab, whose own fetch brings it. Its
        // payload is compared with `followedPayload`, the one of the task
        // list at hand (none: it is decoded).
        bool followTasks = false;
        std::shared_ptr<const std::string> followedPayload;
        // Makes what the page shows of the list that came (when it
        // changed), on the session's thread, into `prepared`: a long list
        // then costs the window's thread nothing but the swap. It owns what
        // it uses and never touches the page.
        std::function<void(Result& result)> prepareTable;
    };

    // The greeting, as it went.
    struct Greeting
    {
        ServiceReplies::Greeting verdict = ServiceReplies::Greeting::Other;
        // The service has not taken an earlier message: nothing was sent.
        bool serviceNotReading = false;
        MessageChannel::Result result = MessageChannel::Result::Ok;
        // What the queue said when it refused the exchange.
        std::string failure;
        std::string reply;

        bool accepted() const
        {
            return result == MessageChannel::Result::Ok && !serviceNotReading &&
                   (verdict == ServiceReplies::Greeting::Ok ||
                    verdict == ServiceReplies::Greeting::Autonomous);
        }
    };

    // A list as it came: how the transfer ended, the first reply, the list.
    template <class T> struct Fetched
    {
        // Written out: clang (which builds the fuzz targets) otherwise finds
        // no default constructor for the optional lists of `Result`, whose
        // members' initializers it reads only after this class.
        Fetched() {}

        MessageChannel::Result result = MessageChannel::Result::Cancelled;
        std::string reply;
        std::vector<T> list;
        // An acceptable length came: a list shown before is gone, whether
        // or not the rest came whole.
        bool lengthKnown = false;
        // The payload compared with the plan's: when `payload.unchanged`,
        // `list` is empty and the list shown is still the list; the payload
        // of the list at hand is `payload.received`.
        ListPayload::Comparison payload;
    };
    // One request and its reply.
    struct Answer
    {
        MessageChannel::Result result = MessageChannel::Result::Cancelled;
        std::string reply;
    };

    struct Result
    {
        bool connected = false;
        // Why the queues could not be opened.
        std::string connectError;
        Greeting greeting;
        std::optional<Fetched<hv_archive_short>> archives;
        // Autonomous mode: when the queue last changed (its answer), when
        // the list was fetched, the list and the storage figures.
        std::optional<Answer> queueChanged;
        std::int64_t changed = 0;
        std::time_t fetchedAt = 0;
        std::optional<Fetched<autonomous_archive_short>> autonomousArchives;
        std::optional<Answer> queueInfo;
        // The storage figures asked for on their own (the plan wanted them
        // and the tab's exchanges did not ask).
        std::optional<Answer> storageFigures;
        std::optional<Fetched<global_rule_short>> rules;
        std::optional<Fetched<global_task_short>> tasks;
        std::optional<Fetched<autonomous_task_short>> autonomousTasks;
        // The task list fetched for the tasks followed, when the tab in
        // front is another (in the mode's record type).
        std::optional<Fetched<global_task_short>> followedTasks;
        std::optional<Fetched<autonomous_task_short>> followedAutonomousTasks;
        // What the plan's prepareTable made of the list that came; its type
        // is the page's.
        std::any prepared;
    };

    // Whether `fetched` brought a list other than the one shown.
    template <class T> static bool changed(const std::optional<Fetched<T>>& fetched)
    {
        return fetched && fetched->result == MessageChannel::Result::Ok && !fetched->payload.unchanged;
    }

    // Makes a list that came whole the list shown, `shown` decoded from
    // `shownPayload`. False when the list shown is still the list: its
    // payload came again, byte for byte, and was not decoded.
    template <class T>
    static bool adopt(Fetched<T>& fetched, std::vector<T>& shown,
                      std::shared_ptr<const std::string>& shownPayload)
    {
        if (fetched.payload.unchanged && fetched.payload.shown == shownPayload)
            return false;
        if (fetched.payload.unchanged) {
            // The list shown went while the cycle ran: the same bytes are
            // decoded after all.
            if (!ArchiveCodec::decode(*fetched.payload.received, shown))
                fetched.payload.received.reset();
        } else {
            // The list replaced goes with the result, to be freed where it
            // suits.
            std::swap(shown, fetched.list);
        }
        shownPayload = std::move(fetched.payload.received);
        return true;
    }

    // Opens the queues, greets and fetches what `plan` asks for, then closes
    // them. The caller holds the exchange lock.
    // `runner` is the session, on whose thread this runs.
    static Result run(const Plan& plan, ServiceQueues& queues, ExchangeRunner* runner);

    // The greeting over an open connection.
    static Greeting greet(const MessageChannel& link);

    // Whether the autonomous list must be fetched, given the change time
    // the service reports now. The service stamps a change with its second:
    // a list fetched in that same second may miss a later change stamped
    // alike, so it is fetched once more after that second. A change time
    // that moves back (a restarted service) counts as a change too; an
    // unknown one (0) does not.
    static bool autonomousListOutdated(std::int64_t changed, std::int64_t shownTime, bool shownSettled);

private:
    template <class T>
    static Fetched<T> fetch(const Plan& plan, const MessageChannel& link, const std::string& request,
                            const char* keyword)
    {
        return fetch<T>(shownPayload(plan), link, request, keyword);
    }
    template <class T>
    static Fetched<T> fetch(const std::shared_ptr<const std::string>& shown, const MessageChannel& link,
                            const std::string& request, const char* keyword)
    {
        Fetched<T> fetched;
        fetched.payload.shown = shown;
        fetched.result = link.fetchList(request, keyword, fetched.reply, fetched.list, &fetched.lengthKnown,
                                        &fetched.payload);
        return fetched;
    }
    static Answer ask(const MessageChannel& link, const std::string& request);
    // What a list that came is compared with: nothing when rebuilding.
    static std::shared_ptr<const std::string> shownPayload(const Plan& plan)
    {
        return plan.rebuild ? nullptr : plan.shownPayload;
    }
    static void fetchArchivesTab(const Plan& plan, const MessageChannel& link, Result& result);
    // Every exchange of the tab's lists so far ended well.
    static bool exchangesWentThrough(const Result& result);
    // The task list of the mode, compared with `shown`.
    static void fetchTasks(const Plan& plan, const MessageChannel& link,
                           const std::shared_ptr<const std::string>& shown,
                           std::optional<Fetched<global_task_short>>& tasks,
                           std::optional<Fetched<autonomous_task_short>>& autonomousTasks);
};
