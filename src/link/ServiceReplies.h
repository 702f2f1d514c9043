#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the client service's replies mean. Each function reads one reply
// text (up to its first zero byte) and says which answer it is; the caller
// decides what to tell the user.
class ServiceReplies
{
public:
    enum class Greeting
    {
        Ok,
        // Accepted; the client works in autonomous mode.
        Autonomous,
        // The service wants another manager version (requiredVersion()).
        WrongVersion,
        // The service works but cannot reach the backup server.
        NoServer,
        Other,
    };

    // The answer to the greeting of a connection: only the exact "ok" is
    // accepted as such.
    static Greeting greeting(const std::string& reply);
    // The same answer read as the start-up version verdict, where any reply
    // beginning with "ok" is accepted.
    static Greeting versionVerdict(const std::string& reply);
    // The version named by a WrongVersion reply.
    static std::string requiredVersion(const std::string& reply);

    static bool autonomousModeActive(const std::string& reply);
    static bool archivingSupported(const std::string& reply);

    enum class PasswordPresence
    {
        Present,
        Absent,
        Other,
    };
    static PasswordPresence passwordPresence(const std::string& reply);
    static bool firstTimePasswordSet(const std::string& reply);
    // The password check passes on any reply that begins with "PASSWORD OK".
    static bool passwordAccepted(const std::string& reply);

    // Keywords that precede a list.
    static const char* const modulesKeyword;
    static const char* const archivesKeyword;
    static const char* const autonomousArchivesKeyword;
    static const char* const rulesKeyword;
    static const char* const tasksKeyword;
    static const char* const autonomousTasksKeyword;
    // A module's column headings and resource rows; the service may add
    // characters after them.
    static const char* const moduleHeaderLabelsKeyword;
    static const char* const moduleResourceListKeyword;
    // A directory listing of the client host.
    static const char* const catalogKeyword;
    // The directory the service names for the list of drive roots on a host
    // with drive letters; while browsing under it, a request names only the
    // drive root (logicalDriveRootLength characters).
    static const char* const logicalDrives;
    static constexpr int logicalDriveRootLength = 3;
    // The archive list's answer for a module the client does not have.
    static bool moduleNotSupported(const std::string& reply);

    // The service has put a rule deletion under review; any other reply is
    // a refusal, shown as it came.
    static bool ruleDeletionUnderReview(const std::string& reply);
    // An archive deletion (repository or autonomous) was queued; a
    // verification was queued.
    static bool archiveDeletionQueued(const std::string& reply);
    static bool verificationQueued(const std::string& reply);

    // The tasks a reply to an operation says it added: the number after
    // every "TASK ID:" (blanks allowed between), in the order they come,
    // each once. The rest of the text is the service's own and is not read;
    // a "TASK ID:" without digits, or with more than a task id holds, names
    // nothing.
    static std::vector<unsigned long> taskIds(const std::string& reply);

    // "AUTONOMOUS QUEUE WAS CHANGED AT:" and seconds since the epoch. False
    // for any other reply.
    static bool queueChangedAt(const std::string& reply, std::int64_t& seconds);
    // "AUTONOMOUS QUEUE INFO:" capacity ":" free, in bytes. A reply without
    // the free space leaves `free` as it was.
    static bool queueInfo(const std::string& reply, unsigned long& capacity, unsigned long& free);

    // The prefix comparison: true when `reply` begins with `prefix`; a reply
    // shorter than the prefix does not.
    static bool startsWith(const std::string& reply, const char* prefix);
};
