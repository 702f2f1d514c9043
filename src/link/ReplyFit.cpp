#include "ReplyFit.h"

#include "ServiceReplies.h"
#include "SystemLayout.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <iterator>

namespace {

// A reply the service gives to the requests that begin with one of
// `requests` and to no other.
struct OwnReply
{
    const char* reply;
    std::initializer_list<const char*> requests;
    // The keyword of a list, which no free answer takes for its own words.
    bool list = false;
};

const OwnReply ownReplies[] = {
    {ServiceReplies::modulesKeyword, {"GET MODULE LIST"}, true},
    {ServiceReplies::archivesKeyword, {"GET ARCHIVE LIST:"}, true},
    {ServiceReplies::autonomousArchivesKeyword, {"GET ARCHIVE LIST:"}, true},
    {ServiceReplies::rulesKeyword, {"GET RULE LIST"}, true},
    {ServiceReplies::tasksKeyword, {"GET TASK LIST"}, true},
    {ServiceReplies::autonomousTasksKeyword, {"GET TASK LIST"}, true},
    {ServiceReplies::moduleHeaderLabelsKeyword, {"GET MODULE HEADER LABELS:"}, true},
    {ServiceReplies::moduleResourceListKeyword, {"GET MODULE RESOURCE LIST:"}, true},
    {ServiceReplies::catalogKeyword, {"LS ", "DIRLS ", "BLOCK_DEVICES_LS "}, true},
    {"SERVER HAS CLIENT PASSWORD", {"DOES SERVER HAVE CLIENT PASSWORD?"}},
    {"SERVER HASN'T CLIENT PASSWORD", {"DOES SERVER HAVE CLIENT PASSWORD?"}},
    {"SERVER SET FIRST TIME PASSWORD SUCCESSFULLY", {"CLIENT FIRST TIME PASSWORD:"}},
    {"PASSWORD OK", {"CLIENT PASSWORD:"}},
    {"DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW", {"DELETE ARCHIVE ID:", "DELETE AUTONOMOUS ARCHIVE ID:"}},
    {"VERIFY TASK ADDED TO QUEUE", {"VERIFY RECORD ID: "}},
    {"RULE TO DELETE UNDER REVIEW", {"DELETE RULE ID:"}},
    {"AUTONOMOUS QUEUE WAS CHANGED AT:", {"WHEN AUTONOMOUS QUEUE CHANGED"}},
    {"AUTONOMOUS QUEUE INFO:", {"GET AUTONOMOUS QUEUE INFO"}},
    {"MODULE SUPPORTS ARCHIVING", {"DOES MODULE SUPPORT ARCHIVING:"}},
    {"MODULE DOESNT SUPPORT ARCHIVING", {"DOES MODULE SUPPORT ARCHIVING:"}},
};

// The requests whose answer is free text, shown as it came: it may well
// be in the words of another request's answer.
const char* const freeAnswer[] = {"RESTORE ", "URGENT BACKUP:", "ADD NEW RULE IN GS", "SET NEW CLIENT PASSWORD:"};

// The requests whose first answer is the length of a list, without a
// keyword before it.
const char* const lengthFirst[] = {"GET SUPPORTED CRYPTO ALGORITHMS", "GET FILE LIST OF RECORD IF:"};

bool begins(const std::string& text, const char* prefix)
{
    return ServiceReplies::startsWith(text, prefix);
}

bool beginsWithAny(const std::string& text, std::initializer_list<const char*> prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(), [&](const char* p) { return begins(text, p); });
}

// The length message of a list: digits, after blanks.
bool isLength(const std::string& text)
{
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string::npos)
        return false;
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    return at > digits && at == text.size();
}

// The start of a text archive: its header's length and signature.
bool isArchiveStart(const std::string& text)
{
    const std::size_t signature = text.find("serialization::archive");
    return signature != std::string::npos && signature <= 4;
}

} // namespace

bool ReplyFit::fits(const std::string& request, const std::string& message)
{
    // Chunks of a list transfer fill a message; a reply never does.
    if (message.size() >= SystemLayout::messageSize)
        return false;
    const std::string text = message.substr(0, message.find('\0'));
    if (isArchiveStart(text))
        return false;
    const bool lengthExpected = beginsWithAny(request, {lengthFirst[0], lengthFirst[1]});
    if (isLength(text))
        return lengthExpected;
    const bool free = std::any_of(std::begin(freeAnswer), std::end(freeAnswer),
                                  [&](const char* prefix) { return begins(request, prefix); });
    for (const OwnReply& own : ownReplies) {
        if (begins(text, own.reply))
            return beginsWithAny(request, own.requests) || (free && !own.list);
    }
    return true;
}
