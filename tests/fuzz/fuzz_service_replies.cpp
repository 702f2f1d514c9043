// One reply of the client service, read by every function of ServiceReplies
// as the window reads the replies it waits for, and judged by ReplyFit. Whatever the text, each
// answer agrees with the keyword the reply begins with, and the numbers read
// are the digits the reply holds (the task ids: those after their label).

#include "FuzzCheck.h"
#include "ReplyFit.h"
#include "ServiceReplies.h"
#include "SystemLayout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool begins(const std::string& reply, const std::string& keyword)
{
    return reply.compare(0, keyword.size(), keyword) == 0;
}

bool holdsNumber(const std::string& reply, unsigned long long number)
{
    return reply.find(std::to_string(number)) != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    using Greeting = ServiceReplies::Greeting;

    const Greeting greeting = ServiceReplies::greeting(reply);
    const Greeting verdict = ServiceReplies::versionVerdict(reply);
    fuzzCheck((greeting == Greeting::Ok) == (reply == "ok"), "only the exact ok greets");
    fuzzCheck(greeting != Greeting::Ok || verdict == Greeting::Ok, "a greeting ok is a verdict ok");
    fuzzCheck((verdict == Greeting::Ok) == begins(reply, "ok"), "a verdict ok begins with ok");
    fuzzCheck(verdict != Greeting::NoServer, "a verdict never says there is no server");

    const std::string wrongVersion = "WRONG UTILITY VERSION. CLIENT VERSION:";
    const std::string required = ServiceReplies::requiredVersion(reply);
    if (begins(reply, wrongVersion))
        fuzzCheck(greeting == Greeting::WrongVersion && required == reply.substr(wrongVersion.size()),
                  "a wrong version names the version after its keyword");
    else
        fuzzCheck(required.empty(), "only a wrong version names a version");

    // What the greeting waits for is never dropped as another's answer,
    // and a full message (a chunk of a list) never answers anything.
    if (greeting != Greeting::Other)
        fuzzCheck(ReplyFit::fits("HELLO:2.1.0", reply), "a greeting's answer dropped as a late one");
    fuzzCheck(!ReplyFit::fits("HELLO:2.1.0", reply + std::string(SystemLayout::messageSize, '\0')),
              "a full message taken for a reply");
    (void)ReplyFit::fits("URGENT BACKUP:filesystem", reply);

    fuzzCheck(ServiceReplies::autonomousModeActive(reply) == (greeting == Greeting::Autonomous),
              "the autonomous mode is the autonomous greeting");
    (void)ServiceReplies::archivingSupported(reply);
    (void)ServiceReplies::passwordPresence(reply);
    (void)ServiceReplies::firstTimePasswordSet(reply);
    (void)ServiceReplies::passwordAccepted(reply);
    (void)ServiceReplies::moduleNotSupported(reply);
    (void)ServiceReplies::ruleDeletionUnderReview(reply);
    // One reply cannot be both a queued deletion and a queued verification.
    fuzzCheck(!(ServiceReplies::archiveDeletionQueued(reply) && ServiceReplies::verificationQueued(reply)),
              "a reply read as both a queued deletion and a queued verification");

    std::int64_t seconds = -7;
    if (ServiceReplies::queueChangedAt(reply, seconds)) {
        fuzzCheck(begins(reply, "AUTONOMOUS QUEUE WAS CHANGED AT:"), "a change time follows its keyword");
        const unsigned long long magnitude = seconds < 0 ? 0ULL - static_cast<unsigned long long>(seconds)
                                                         : static_cast<unsigned long long>(seconds);
        fuzzCheck(holdsNumber(reply, magnitude), "the change time is the number the reply holds");
    } else {
        fuzzCheck(seconds == -7, "a reply without a change time leaves the time as it was");
    }

    unsigned long capacity = 7;
    unsigned long free = 7;
    if (ServiceReplies::queueInfo(reply, capacity, free)) {
        fuzzCheck(begins(reply, "AUTONOMOUS QUEUE INFO:"), "the storage figures follow their keyword");
        // Without a second field the free space stays as it was.
        fuzzCheck(holdsNumber(reply, capacity) && (free == 7 || holdsNumber(reply, free)),
                  "the storage figures are numbers the reply holds");
    } else {
        fuzzCheck(capacity == 7 && free == 7, "a reply without storage figures leaves them as they were");
    }

    // Every task id read is the number after a "TASK ID:" of the text before
    // the first zero byte, and each is read once.
    const std::string text = reply.substr(0, reply.find('\0'));
    const std::vector<unsigned long> ids = ServiceReplies::taskIds(reply);
    if (text.find("TASK ID:") == std::string::npos)
        fuzzCheck(ids.empty(), "a reply without a task id label names no task");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string digits = std::to_string(ids[i]);
        bool labelled = false;
        for (std::size_t at = text.find("TASK ID:"); at != std::string::npos && !labelled;
             at = text.find("TASK ID:", at + 1)) {
            std::size_t start = at + 8;
            while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
                ++start;
            // Leading zeros are the same number.
            while (start + 1 < text.size() && text[start] == '0' && text[start + 1] >= '0' &&
                   text[start + 1] <= '9')
                ++start;
            labelled = text.compare(start, digits.size(), digits) == 0 &&
                       (start + digits.size() == text.size() || text[start + digits.size()] < '0' ||
                        text[start + digits.size()] > '9');
        }
        fuzzCheck(labelled, "a task id is the whole number after its label");
        fuzzCheck(std::count(ids.begin(), ids.end(), ids[i]) == 1, "a task id is named once");
    }
    return 0;
}
