/*
 * Sorts reply texts by comparing them with fixed English phrases, and pulls the numbers out of
 * those that carry some. It keeps no state, so the functions can be called in any order. Most
 * answers are recognised by their beginning, a few only by the whole text, and a text that fits no
 * phrase yields Other, false or an empty result. The functions that read numbers write to their
 * output arguments only once the parsing behind them has succeeded.
 */
#include "ServiceReplies.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace {

const char autonomousActive[] = "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE";
const char wrongVersion[] = "WRONG UTILITY VERSION. CLIENT VERSION:";
const char noServer[] = "NO CONNECTION WITH HALVANE SERVER";
const char queueChanged[] = "AUTONOMOUS QUEUE WAS CHANGED AT:";
const char queueInformation[] = "AUTONOMOUS QUEUE INFO:";
const char taskIdLabel[] = "TASK ID:";

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    // A text of blanks only has no first character to keep, and the subtraction below would work
    // on npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// A whole field of decimal digits, blanks around it allowed.
bool unsignedNumber(const std::string& field, unsigned long& value)
{
    const std::string digits = trimmed(field);
    if (digits.empty())
        return false;
    unsigned long result = 0;
    for (const char c : digits) {
        // The cast matters: isdigit() is undefined for a negative char, which a byte above 127 can
        // be. A sign is refused here too, so "-5" and "+5" are not numbers.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        const unsigned long digit = static_cast<unsigned long>(c - '0');
        // Tests for overflow before multiplying. With a 32-bit unsigned long, 429496729 followed
        // by 5 passes, as (4294967295 - 5) / 10 is 429496729; followed by 6 the limit drops to
        // 429496728 and the number is refused.
        if (result > (static_cast<unsigned long>(-1) - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

} // namespace

// The blank at the end of the "FOUND" keywords is part of the match: a reply that stops at the
// colon does not begin with the keyword.
const char* const ServiceReplies::modulesKeyword = "FOUND MODULES: ";
const char* const ServiceReplies::archivesKeyword = "FOUND ARCHIVES: ";
const char* const ServiceReplies::autonomousArchivesKeyword = "FOUND AUTONOMOUS ARCHIVES: ";
const char* const ServiceReplies::rulesKeyword = "FOUND RULES: ";
const char* const ServiceReplies::tasksKeyword = "FOUND TASKS: ";
const char* const ServiceReplies::autonomousTasksKeyword = "FOUND AUTONOMOUS TASKS: ";
const char* const ServiceReplies::moduleHeaderLabelsKeyword = "LOOK MODULE HEADER LABELS";
const char* const ServiceReplies::moduleResourceListKeyword = "LOOK MODULE RESOURCE LIST";
const char* const ServiceReplies::catalogKeyword = "LOOK CATALOG";
const char* const ServiceReplies::logicalDrives = "Logical drives";

bool ServiceReplies::startsWith(const std::string& reply, const char* prefix)
{
    // compare() cuts the range to the length of the reply, so a shorter reply compares unequal and
    // does not throw.
    return reply.compare(0, std::strlen(prefix), prefix) == 0;
}

ServiceReplies::Greeting ServiceReplies::greeting(const std::string& reply)
{
    if (reply == "ok")
        return Greeting::Ok;
    if (startsWith(reply, autonomousActive))
        return Greeting::Autonomous;
    if (startsWith(reply, wrongVersion))
        return Greeting::WrongVersion;
    // Compared whole, like "ok" above: with anything after the phrase the reply counts as Other.
    if (reply == noServer)
        return Greeting::NoServer;
    return Greeting::Other;
}

ServiceReplies::Greeting ServiceReplies::versionVerdict(const std::string& reply)
{
    if (startsWith(reply, "ok"))
        return Greeting::Ok;
    if (startsWith(reply, autonomousActive))
        return Greeting::Autonomous;
    if (startsWith(reply, wrongVersion))
        return Greeting::WrongVersion;
    // The reply about the missing server connection has no case of its own here and also ends up
    // as Other, unlike in greeting().
    return Greeting::Other;
}

std::string ServiceReplies::requiredVersion(const std::string& reply)
{
    // sizeof counts the closing zero of the array, hence the 1 taken off. The rest is returned
    // untrimmed, so a blank after the colon stays in front of the version.
    return startsWith(reply, wrongVersion) ? reply.substr(sizeof(wrongVersion) - 1) : std::string();
}

bool ServiceReplies::autonomousModeActive(const std::string& reply)
{
    return startsWith(reply, autonomousActive);
}

bool ServiceReplies::archivingSupported(const std::string& reply)
{
    return startsWith(reply, "MODULE SUPPORTS ARCHIVING");
}

ServiceReplies::PasswordPresence ServiceReplies::passwordPresence(const std::string& reply)
{
    if (startsWith(reply, "SERVER HASN'T CLIENT PASSWORD"))
        return PasswordPresence::Absent;
    if (startsWith(reply, "SERVER HAS CLIENT PASSWORD"))
        return PasswordPresence::Present;
    return PasswordPresence::Other;
}

bool ServiceReplies::firstTimePasswordSet(const std::string& reply)
{
    return reply == "SERVER SET FIRST TIME PASSWORD SUCCESSFULLY";
}

bool ServiceReplies::passwordAccepted(const std::string& reply)
{
    return startsWith(reply, "PASSWORD OK");
}

bool ServiceReplies::moduleNotSupported(const std::string& reply)
{
    return startsWith(reply, "MODULE NOT SUPPORTED BY CLIENT");
}

bool ServiceReplies::ruleDeletionUnderReview(const std::string& reply)
{
    return startsWith(reply, "RULE TO DELETE UNDER REVIEW");
}

bool ServiceReplies::archiveDeletionQueued(const std::string& reply)
{
    return startsWith(reply, "DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW");
}

bool ServiceReplies::verificationQueued(const std::string& reply)
{
    return startsWith(reply, "VERIFY TASK ADDED TO QUEUE");
}

bool ServiceReplies::queueChangedAt(const std::string& reply, std::int64_t& seconds)
{
    if (!startsWith(reply, queueChanged))
        return false;
    try {
        // stoll() skips leading blanks, accepts a sign and stops at the first character that is
        // not a digit, so " 1700 x" gives 1700. When it throws, `seconds` keeps its old value.
        seconds = std::stoll(reply.substr(sizeof(queueChanged) - 1), nullptr, 10);
        return true;
    } catch (const std::logic_error&) {
        // No number after the keyword, or one out of range.
        return false;
    }
}

bool ServiceReplies::queueInfo(const std::string& reply, unsigned long& capacity, unsigned long& free)
{
    if (!startsWith(reply, queueInformation))
        return false;
    const std::string fields = reply.substr(sizeof(queueInformation) - 1);
    // For the fields " 1000:250" the capacity is 1000 and the free space 250. Without a colon,
    // find() gives npos and substr() below takes the whole text as the capacity.
    const auto colon = fields.find(':');
    unsigned long readCapacity = 0;
    if (!unsignedNumber(fields.substr(0, colon), readCapacity))
        return false;
    if (colon != std::string::npos) {
        const auto next = fields.find(':', colon + 1);
        unsigned long readFree = 0;
        // The free space ends at a second colon if there is one, and whatever follows that colon
        // is ignored. "1000:" is refused, because a field that is present must hold a number.
        if (!unsignedNumber(fields.substr(colon + 1, next == std::string::npos ? next : next - colon - 1),
                            readFree))
            return false;
        free = readFree;
    }
    // Stored last, so a bad second field leaves both outputs as they were.
    capacity = readCapacity;
    return true;
}

std::vector<unsigned long> ServiceReplies::taskIds(const std::string& reply)
{
    std::vector<unsigned long> ids;
    // The reply is a text: what follows a zero byte is not part of it.
    const std::string text = reply.substr(0, reply.find('\0'));
    constexpr std::size_t labelLength = sizeof(taskIdLabel) - 1;
    // The search resumes right after the label, not after its number, so `continue` can skip an
    // entry without stopping the scan. "TASK ID: 12, TASK ID:12, SUBTASK ID: 7" yields just 12.
    for (std::size_t at = text.find(taskIdLabel); at != std::string::npos;
         at = text.find(taskIdLabel, at + labelLength)) {
        // "SUBTASK ID:" would be another word.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
            continue;
        std::size_t digits = at + labelLength;
        while (digits < text.size() && (text[digits] == ' ' || text[digits] == '\t'))
            ++digits;
        std::size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        unsigned long id = 0;
        // A run of digits too large for unsigned long fails in unsignedNumber() and is skipped
        // like a label without digits; the ids around it are still collected.
        if (end == digits || !unsignedNumber(text.substr(digits, end - digits), id))
            continue;
        // A linear search keeps the ids in the order of the reply, which a sorted set would lose.
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}
