// The words of the exchange with the client service, without a window: the
// exact bytes of each request and what each reply is taken to mean.

#include "ReplyFit.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"
#include "SystemLayout.h"

#include <QtTest>

#include <string>
#include <vector>

// Checks two sets of stateless functions against fixed text: the builders of requests to the
// client service, and the readers that turn its replies into enums, flags, numbers or task ids.
// Most checks come in pairs: a slot ending in _data fills a table, then Qt Test runs the slot of
// the same name once per row, fetching columns by name. The column names and types must therefore
// agree in both slots. The metatypes declared here let those tables hold standard strings, id
// lists and the two reply enums. No row depends on another, and nothing is sent to a service.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<unsigned long>)
Q_DECLARE_METATYPE(ServiceReplies::Greeting)
Q_DECLARE_METATYPE(ServiceReplies::PasswordPresence)

namespace {

// Passed to the builders as the password hash, while the expected texts below spell it out again
// in full. Changing it here means changing each of those literals too.
const std::string hash = "$1$mzq7fhal$0123456789abcdefghijk.";

// Takes the length from the string and not from a terminator, so a zero byte at the end of a
// request takes part in the comparison.
QByteArray bytes(const std::string& text)
{
    // With the data pointer alone, QByteArray would stop at the first zero: the rule list request
    // would count 13 bytes instead of 14, and a missing zero byte could not be told from a present
    // one.
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

} // namespace

class TestServiceProtocol : public QObject
{
    Q_OBJECT

private slots:
    // The builders run here, while the table is filled; requestBytes() only compares the results.
    // A new request needs just a new row.
    void requestBytes_data()
    {
        QTest::addColumn<std::string>("request");
        QTest::addColumn<QByteArray>("expected");

        // The typed parameters turn literals into the exact types of the columns. Streaming a bare
        // literal into a row would store a QString, which does not fit either column.
        const auto row = [](const char* name, const std::string& request, const QByteArray& expected) {
            QTest::newRow(name) << request << expected;
        };
        row("greeting", ServiceRequests::greeting(), "HELLO:2.1.0");
        row("mode", ServiceRequests::activeModeStatus(), "GET ACTIVE MODE STATUS");
        // The expected bytes need an explicit length because the conversion from a literal stops
        // at the first zero: 15 letters and blanks plus the zero byte make 16.
        row("module list ends in its zero byte", ServiceRequests::moduleList(),
            QByteArray("GET MODULE LIST\0", 16));
        row("archiving support", ServiceRequests::moduleArchivingSupport("fs"),
            "DOES MODULE SUPPORT ARCHIVING:fs");
        row("algorithms", ServiceRequests::supportedCryptoAlgorithms(), "GET SUPPORTED CRYPTO ALGORITHMS");
        row("password present", ServiceRequests::hasClientPassword(), "DOES SERVER HAVE CLIENT PASSWORD?");
        row("first password", ServiceRequests::firstTimePassword(hash),
            "CLIENT FIRST TIME PASSWORD:$1$mzq7fhal$0123456789abcdefghijk.");
        row("password check", ServiceRequests::clientPassword(hash),
            "CLIENT PASSWORD:$1$mzq7fhal$0123456789abcdefghijk.");
        // The old hash comes first and the new one second, with the password separator between
        // them; swapping the arguments would still give a well-formed request.
        row("new password", ServiceRequests::setNewClientPassword(hash, "$1$mzq7fhal$new"),
            "SET NEW CLIENT PASSWORD:$1$mzq7fhal$0123456789abcdefghijk.:PWD_SEPARATE:$1$mzq7fhal$new");
        row("archive list", ServiceRequests::archiveList(), "GET ARCHIVE LIST:all");
        // Each id is followed by one blank, the last one included, and keeps the blanks it came
        // with: "12", "15" and "  17" become "12 15   17 " with three blanks before 17 and one at
        // the end.
        row("restore chain with deployment",
            ServiceRequests::restoreChain(hash, "/home/user/restored", {"12", "15", "  17"}, true),
            "RESTORE ARCHIVES CHAIN:$1$mzq7fhal$0123456789abcdefghijk.:PWD_SEPARATE:/home/user/restored"
            ":SEPARATE:12 15   17 ");
        // The flag changes only the command words; the order of hash, directory and ids stays the
        // same.
        row("restore chain without deployment", ServiceRequests::restoreChain(hash, "/tmp", {"3"}, false),
            "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:$1$mzq7fhal$0123456789abcdefghijk.:PWD_SEPARATE:/tmp"
            ":SEPARATE:3 ");
        // The closing 0 is not among the arguments: the builder adds it as a third field after the
        // directory.
        row("autonomous restore", ServiceRequests::restoreAutonomousArchive("fs-2026-12-01", "/srv/back"),
            "RESTORE AUTONOMOUS ARCHIVE:fs-2026-12-01:SEPARATE:/srv/back:SEPARATE:0");
        // The two blanks before 42 belong to the id passed in and are sent untouched, unlike the
        // single blank in the verification request, which the builder adds.
        row("file list keeps its IF", ServiceRequests::fileListOf("  42"), "GET FILE LIST OF RECORD IF:  42");
        // The password separator stands only after the hash. The record id, directory and last
        // number are divided by single colons, not by the longer separator of the restore requests
        // above.
        row("file restore", ServiceRequests::restoreFiles(hash, "42", "/tmp/x", 102401),
            "RESTORE FILES FROM RECORD ID:$1$mzq7fhal$0123456789abcdefghijk.:PWD_SEPARATE:42:/tmp/x:102401");
        row("autonomous file restore", ServiceRequests::restoreAutonomousFiles("a-1", "/tmp/x", 7),
            "RESTORE FILES FROM AUTONOMOUS ARCHIVE:a-1:/tmp/x:7");
        // Here the id comes before the hash, the reverse of the restore requests, and it follows
        // the colon without a blank.
        row("archive deletion", ServiceRequests::deleteArchive(12, hash),
            "DELETE ARCHIVE ID:12:PWD_SEPARATE:$1$mzq7fhal$0123456789abcdefghijk.");
        row("autonomous archive deletion", ServiceRequests::deleteAutonomousArchive("a-3"),
            "DELETE AUTONOMOUS ARCHIVE ID:a-3");
        row("verification with one blank", ServiceRequests::verifyArchive(12), "VERIFY RECORD ID: 12");
        // Repository archive ids are as wide as the record's id field.
        row("archive deletion of an id above 32 bits", ServiceRequests::deleteArchive(4294967301UL, hash),
            "DELETE ARCHIVE ID:4294967301:PWD_SEPARATE:$1$mzq7fhal$0123456789abcdefghijk.");
        // This is 2^64 - 1, the top of a 64-bit unsigned long. A signed conversion on the way to
        // text would print -1 instead.
        row("archive deletion of the largest id",
            ServiceRequests::deleteArchive(18446744073709551615UL, hash),
            "DELETE ARCHIVE ID:18446744073709551615:PWD_SEPARATE:$1$mzq7fhal$0123456789abcdefghijk.");
        // 4294967301 is 2^32 + 5, so an id squeezed through 32 bits would come out as 5 and name a
        // different archive.
        row("verification of an id above 32 bits", ServiceRequests::verifyArchive(4294967301UL),
            "VERIFY RECORD ID: 4294967301");
        row("verification of the largest id", ServiceRequests::verifyArchive(18446744073709551615UL),
            "VERIFY RECORD ID: 18446744073709551615");
        row("rule list ends in its zero byte", ServiceRequests::ruleList(),
            QByteArray("GET RULE LIST\0", 14));
        row("rule deletion without zero byte", ServiceRequests::deleteRule(12), "DELETE RULE ID: 12");
        // The largest value here is 2^32 - 1, written as an unsigned int, where the archive rows
        // go up to 2^64 - 1. Passing it through a signed int would print -1.
        row("rule deletion of the largest id", ServiceRequests::deleteRule(4294967295u),
            "DELETE RULE ID: 4294967295");
        row("new rule ends in its zero byte", ServiceRequests::addRule(),
            QByteArray("ADD NEW RULE IN GS\0", 19));
        row("urgent backup", ServiceRequests::urgentBackup("filesystem", "/home", "nocrypt", false),
            "URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1");
        // Archiving adds a fifth field at the end and leaves the first four in place. Without it,
        // as in the row above, the request stops after the 1 with no trailing separator.
        row("urgent backup with archiving",
            ServiceRequests::urgentBackup("postgresql", "main", "gost89", true),
            "URGENT BACKUP:postgresql:SEPARATE:main:SEPARATE:gost89:SEPARATE:1:SEPARATE:ARCHIVING");
        row("task list ends in its zero byte", ServiceRequests::taskList(),
            QByteArray("GET TASK LIST\0", 14));
        row("queue changed", ServiceRequests::autonomousQueueChanged(), "WHEN AUTONOMOUS QUEUE CHANGED");
        row("queue info", ServiceRequests::autonomousQueueInfo(), "GET AUTONOMOUS QUEUE INFO");
        // Modes 17 and 1 give the same LS command, so the request does not tell them apart; 16
        // gives DIRLS instead.
        row("listing, mode 17", ServiceRequests::catalogListing(17, "/etc"), "LS localhost@/etc");
        row("listing, mode 1", ServiceRequests::catalogListing(1, "/"), "LS localhost@/");
        row("directories", ServiceRequests::catalogListing(16, "/srv"), "DIRLS localhost@/srv");
        // Besides its own command word, mode 256 adds a separator and "plain" after the path,
        // which the other modes shown here do not.
        row("block devices", ServiceRequests::catalogListing(256, "/dev"),
            "BLOCK_DEVICES_LS localhost@/dev:SEPARATE:plain");
        // A mode without a command still yields text: the word and the blank after it are both
        // left out, and the request begins directly with the host. The doubled backslash is one
        // character in the path.
        row("unknown browse mode: no word", ServiceRequests::catalogListing(2, "C:\\"), "localhost@C:\\");
    }

    void requestBytes()
    {
        QFETCH(std::string, request);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(request), expected);
    }

    // A field sent between two separators must read back as itself.
    void fieldBreaksRequest_data()
    {
        QTest::addColumn<std::string>("field");
        QTest::addColumn<bool>("breaks");

        const auto row = [](const char* name, const std::string& field, bool breaks) {
            QTest::newRow(name) << field << breaks;
        };
        row("plain path", "/home/user", false);
        row("empty", "", false);
        row("colons", ":/srv/a:b:", false);
        row("double colons", "::", false);
        // Set between two separators this gives ":SEPARATE:SEPARATE:SEPARATE:". Taking one
        // separator off each end leaves the word whole, so it is accepted.
        row("the word alone", "SEPARATE", false);
        row("the word between colons of its own", ":SEPARATE", true);
        row("the word with one colon inside", "a:SEPARATE/b", false);
        row("separator inside", "/srv/a:SEPARATE:b", true);
        row("separator alone", ":SEPARATE:", true);
        row("separator at the start", ":SEPARATE:b", true);
        row("separator at the end", "a:SEPARATE:", true);
        // The field lacks the last colon, but the separator that follows supplies it: in
        // "/srv/:SEPARATE:SEPARATE:" the first match comes right after "/srv/", and the field
        // would be read short. Checking the field for the full separator alone would miss this.
        row("forms one with the separator after it", "/srv/:SEPARATE", true);
        // The mirror case: the separator in front lends its last colon. In
        // ":SEPARATE:SEPARATE:main" a second separator begins at the tenth character, leaving only
        // "main" behind it.
        row("forms one with the separator before it", "SEPARATE:main", true);
        // An underscore, not a colon, stands before SEPARATE here, so the field separator does not
        // occur in it.
        row("the password separator", "a:PWD_SEPARATE:b", false);
    }

    void fieldBreaksRequest()
    {
        QFETCH(std::string, field);
        // QTEST looks up the expected value in the named column itself, which is why only the
        // field is fetched above.
        QTEST(ServiceRequests::fieldBreaksRequest(field), "breaks");
    }

    // The greeting of every connection accepts only the exact "ok"; the
    // start-up version verdict accepts any reply beginning with it.
    void greetingReplies_data()
    {
        using G = ServiceReplies::Greeting;
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<G>("greeting");
        QTest::addColumn<G>("verdict");

        QTest::newRow("ok") << std::string("ok") << G::Ok << G::Ok;
        // The row that separates the two readers: the same reply is Other to the exact comparison
        // and Ok to the comparison by prefix.
        QTest::newRow("ok and more") << std::string("ok, fine") << G::Other << G::Ok;
        QTest::newRow("OK in capitals") << std::string("OK") << G::Other << G::Other;
        QTest::newRow("autonomous") << std::string("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE")
                                    << G::Autonomous << G::Autonomous;
        QTest::newRow("autonomous and more")
            << std::string("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE: since 2026") << G::Autonomous
            << G::Autonomous;
        QTest::newRow("autonomous cut short")
            << std::string("CLIENT AUTONOMOUS MODE ENABLED AND ACTIV") << G::Other << G::Other;
        QTest::newRow("wrong version") << std::string("WRONG UTILITY VERSION. CLIENT VERSION:2.2.0")
                                       << G::WrongVersion << G::WrongVersion;
        // Only the greeting reader knows this reply; the version verdict reports it as Other. The
        // next row shows that it must match exactly, since one added mark makes it Other for both.
        QTest::newRow("no server") << std::string("NO CONNECTION WITH HALVANE SERVER") << G::NoServer
                                   << G::Other;
        QTest::newRow("no server and more")
            << std::string("NO CONNECTION WITH HALVANE SERVER!") << G::Other << G::Other;
        QTest::newRow("empty") << std::string() << G::Other << G::Other;
    }

    void greetingReplies()
    {
        QFETCH(std::string, reply);
        QFETCH(ServiceReplies::Greeting, greeting);
        QFETCH(ServiceReplies::Greeting, verdict);
        QCOMPARE(ServiceReplies::greeting(reply), greeting);
        QCOMPARE(ServiceReplies::versionVerdict(reply), verdict);
    }

    void requiredVersion()
    {
        QCOMPARE(ServiceReplies::requiredVersion("WRONG UTILITY VERSION. CLIENT VERSION:2.2.0"),
                 std::string("2.2.0"));
        // An empty result has two causes, a verdict that names no version and a reply that is no
        // such verdict, so the result alone does not tell which one came.
        QCOMPARE(ServiceReplies::requiredVersion("WRONG UTILITY VERSION. CLIENT VERSION:"), std::string());
        QCOMPARE(ServiceReplies::requiredVersion("ok"), std::string());
    }

    void passwordReplies_data()
    {
        using P = ServiceReplies::PasswordPresence;
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<P>("presence");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("firstSet");

        QTest::newRow("has") << std::string("SERVER HAS CLIENT PASSWORD") << P::Present << false << false;
        QTest::newRow("hasn't") << std::string("SERVER HASN'T CLIENT PASSWORD") << P::Absent << false
                                << false;
        // Presence is decided by prefix, so words added after the reply change nothing. The two
        // prefixes part at the apostrophe, so neither can be taken for the other.
        QTest::newRow("hasn't and more")
            << std::string("SERVER HASN'T CLIENT PASSWORD YET") << P::Absent << false << false;
        QTest::newRow("password ok") << std::string("PASSWORD OK") << P::Other << true << false;
        QTest::newRow("password ok and more") << std::string("PASSWORD OK!") << P::Other << true << false;
        QTest::newRow("password only") << std::string("PASSWORD") << P::Other << false << false;
        QTest::newRow("small letters") << std::string("password ok") << P::Other << false << false;
        QTest::newRow("first set") << std::string("SERVER SET FIRST TIME PASSWORD SUCCESSFULLY") << P::Other
                                   << false << true;
        // Unlike the accepted password, which may be followed by more text, this confirmation must
        // match in full: a single full stop makes it count as not set.
        QTest::newRow("first set and more")
            << std::string("SERVER SET FIRST TIME PASSWORD SUCCESSFULLY.") << P::Other << false << false;
    }

    void passwordReplies()
    {
        QFETCH(std::string, reply);
        QFETCH(ServiceReplies::PasswordPresence, presence);
        QFETCH(bool, accepted);
        QFETCH(bool, firstSet);
        // All three readers get every reply, so each row also checks that a reply meant for one of
        // them is not claimed by another.
        QCOMPARE(ServiceReplies::passwordPresence(reply), presence);
        QCOMPARE(ServiceReplies::passwordAccepted(reply), accepted);
        QCOMPARE(ServiceReplies::firstTimePasswordSet(reply), firstSet);
    }

    void otherReplies()
    {
        QVERIFY(ServiceReplies::autonomousModeActive("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE"));
        QVERIFY(!ServiceReplies::autonomousModeActive("CLIENT AUTONOMOUS MODE DISABLED"));
        QVERIFY(ServiceReplies::archivingSupported("MODULE SUPPORTS ARCHIVING"));
        QVERIFY(!ServiceReplies::archivingSupported("MODULE DOESNT SUPPORT ARCHIVING"));
        QVERIFY(ServiceReplies::moduleNotSupported("MODULE NOT SUPPORTED BY CLIENT"));
        QVERIFY(!ServiceReplies::moduleNotSupported("FOUND ARCHIVES: 3"));
        // Wrapping both sides in std::string compares characters, not addresses. The blank after
        // the colon is part of each keyword.
        QCOMPARE(std::string(ServiceReplies::modulesKeyword), std::string("FOUND MODULES: "));
        QCOMPARE(std::string(ServiceReplies::archivesKeyword), std::string("FOUND ARCHIVES: "));
        QCOMPARE(std::string(ServiceReplies::autonomousArchivesKeyword),
                 std::string("FOUND AUTONOMOUS ARCHIVES: "));
        QCOMPARE(std::string(ServiceReplies::rulesKeyword), std::string("FOUND RULES: "));
        QCOMPARE(std::string(ServiceReplies::tasksKeyword), std::string("FOUND TASKS: "));
        QCOMPARE(std::string(ServiceReplies::autonomousTasksKeyword),
                 std::string("FOUND AUTONOMOUS TASKS: "));
    }

    // The keyword replies of the rule and task lists, compared by prefix: the
    // count after the keyword is not read, and a reply cut before the
    // keyword's blank is not the keyword.
    void listKeywords_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<std::string>("keyword");
        QTest::addColumn<bool>("matches");

        const std::string rules = ServiceReplies::rulesKeyword;
        const std::string tasks = ServiceReplies::tasksKeyword;
        const std::string autonomousTasks = ServiceReplies::autonomousTasksKeyword;
        QTest::newRow("rules with count") << std::string("FOUND RULES: 3") << rules << true;
        QTest::newRow("rules without blank") << std::string("FOUND RULES:") << rules << false;
        QTest::newRow("tasks with count") << std::string("FOUND TASKS: 0") << tasks << true;
        // The texts part after "FOUND ", at T against A, so a comparison from the start keeps the
        // two lists apart in both directions.
        QTest::newRow("autonomous tasks are not tasks")
            << std::string("FOUND AUTONOMOUS TASKS: 2") << tasks << false;
        QTest::newRow("autonomous tasks")
            << std::string("FOUND AUTONOMOUS TASKS: 2") << autonomousTasks << true;
        QTest::newRow("tasks are not autonomous tasks")
            << std::string("FOUND TASKS: 2") << autonomousTasks << false;
        QTest::newRow("service mode refusal")
            << std::string("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE") << rules << false;
    }

    void listKeywords()
    {
        QFETCH(std::string, reply);
        QFETCH(std::string, keyword);
        QFETCH(bool, matches);
        QCOMPARE(ServiceReplies::startsWith(reply, keyword.c_str()), matches);
    }

    // A deletion is under review only when the reply begins with the whole
    // 27 characters; whatever follows them is the service's own.
    void archiveOperationReplies_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<bool>("deletionQueued");
        QTest::addColumn<bool>("verificationQueued");
        QTest::newRow("deletion") << std::string("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW") << true
                                  << false;
        QTest::newRow("deletion and more")
            << std::string("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW. TASK ID: 9") << true << false;
        QTest::newRow("deletion cut short")
            << std::string("DELETE ARCHIVE REQUEST IS IN THE QUEUE NO") << false << false;
        // The deletion and verification readers are both run on this reply, and just one may say
        // yes; the error and empty rows expect no from both.
        QTest::newRow("verification") << std::string("VERIFY TASK ADDED TO QUEUE") << false << true;
        QTest::newRow("verification and more")
            << std::string("VERIFY TASK ADDED TO QUEUE: 77") << false << true;
        QTest::newRow("server error") << std::string("ERROR: ARCHIVE 12 IS LOCKED") << false << false;
        QTest::newRow("empty") << std::string() << false << false;
    }

    void archiveOperationReplies()
    {
        QFETCH(std::string, reply);
        QFETCH(bool, deletionQueued);
        QFETCH(bool, verificationQueued);
        QCOMPARE(ServiceReplies::archiveDeletionQueued(reply), deletionQueued);
        QCOMPARE(ServiceReplies::verificationQueued(reply), verificationQueued);
    }

    void ruleDeletionReplies_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<bool>("underReview");

        QTest::newRow("exact") << std::string("RULE TO DELETE UNDER REVIEW") << true;
        QTest::newRow("and more") << std::string("RULE TO DELETE UNDER REVIEW: 12") << true;
        // One missing letter is enough to refuse the reply, while the row before it shows that
        // added text is allowed.
        QTest::newRow("cut short") << std::string("RULE TO DELETE UNDER REVIE") << false;
        QTest::newRow("small letters") << std::string("rule to delete under review") << false;
        QTest::newRow("not found") << std::string("RULE ID NOT FOUND: 12") << false;
        QTest::newRow("empty") << std::string() << false;
    }

    void ruleDeletionReplies()
    {
        QFETCH(std::string, reply);
        QFETCH(bool, underReview);
        QCOMPARE(ServiceReplies::ruleDeletionUnderReview(reply), underReview);
    }

    void queueChangedAt_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("seconds");

        QTest::newRow("number") << std::string("AUTONOMOUS QUEUE WAS CHANGED AT:1765000000") << true
                                << qint64(1765000000);
        QTest::newRow("blank before")
            << std::string("AUTONOMOUS QUEUE WAS CHANGED AT: 42") << true << qint64(42);
        QTest::newRow("negative") << std::string("AUTONOMOUS QUEUE WAS CHANGED AT:-5") << true << qint64(-5);
        QTest::newRow("no number") << std::string("AUTONOMOUS QUEUE WAS CHANGED AT:") << false << qint64(0);
        QTest::newRow("word") << std::string("AUTONOMOUS QUEUE WAS CHANGED AT:never") << false << qint64(0);
        QTest::newRow("other keyword") << std::string("AUTONOMOUS QUEUE CHANGED") << false << qint64(0);
        // The number is about 10^20, beyond the 64-bit signed limit of about 9.2 * 10^18. It
        // counts as unreadable instead of being clamped to the limit.
        QTest::newRow("out of range")
            << std::string("AUTONOMOUS QUEUE WAS CHANGED AT:99999999999999999999") << false << qint64(0);
    }

    void queueChangedAt()
    {
        QFETCH(std::string, reply);
        QFETCH(bool, read);
        QFETCH(qint64, seconds);
        std::int64_t value = 0;
        QCOMPARE(ServiceReplies::queueChangedAt(reply, value), read);
        // After a failed read the value is not compared, so the zeros in those rows are only
        // fillers. The cast is needed because std::int64_t and qint64 can be different types of
        // the same width, and QCOMPARE wants equal ones.
        if (read)
            QCOMPARE(qint64(value), seconds);
    }

    void queueInfo_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qulonglong>("capacity");
        QTest::addColumn<qulonglong>("free");

        // `free` starts at 7 in every row: a reply without it leaves it.
        QTest::newRow("both") << std::string("AUTONOMOUS QUEUE INFO:2000:500") << true << 2000ull << 500ull;
        QTest::newRow("further fields ignored")
            << std::string("AUTONOMOUS QUEUE INFO:2000:500:9") << true << 2000ull << 500ull;
        QTest::newRow("capacity only")
            << std::string("AUTONOMOUS QUEUE INFO:1000") << true << 1000ull << 7ull;
        QTest::newRow("blanks") << std::string("AUTONOMOUS QUEUE INFO: 10 : 4 ") << true << 10ull << 4ull;
        QTest::newRow("capacity not a number")
            << std::string("AUTONOMOUS QUEUE INFO:ten:4") << false << 0ull << 7ull;
        // The capacity of 10 is readable, yet the row expects 0 and 7, the starting values: one
        // bad field must keep the good one from reaching the caller.
        QTest::newRow("free not a number")
            << std::string("AUTONOMOUS QUEUE INFO:10:x") << false << 0ull << 7ull;
        QTest::newRow("other keyword") << std::string("AUTONOMOUS QUEUE:10:4") << false << 0ull << 7ull;
    }

    void queueInfo()
    {
        QFETCH(std::string, reply);
        QFETCH(bool, read);
        QFETCH(qulonglong, capacity);
        QFETCH(qulonglong, free);
        unsigned long readCapacity = 0;
        unsigned long readFree = 7;
        QCOMPARE(ServiceReplies::queueInfo(reply, readCapacity, readFree), read);
        // Both values are compared after failed reads too, unlike in queueChangedAt(), so a reader
        // that stored half a reply would be caught here.
        QCOMPARE(qulonglong(readCapacity), capacity);
        QCOMPARE(qulonglong(readFree), free);
    }

    // The tasks a reply to an operation names: the window follows them.
    void taskIds_data()
    {
        QTest::addColumn<std::string>("reply");
        QTest::addColumn<std::vector<unsigned long>>("ids");
        using Ids = std::vector<unsigned long>;

        // Braces make a list holding the one id 12; parentheses would make twelve zeros.
        QTest::newRow("restore") << std::string("RESTORE TASK ADDED TO QUEUE. TASK ID: 12") << Ids{12};
        QTest::newRow("followed by more words")
            << std::string("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: 7. RESOURCE WILL BE ARCHIVED")
            << Ids{7};
        QTest::newRow("file restore with its count")
            << std::string("RESTORE FILES TASK ADDED TO QUEUE. TASK ID: 31. FILES: 4") << Ids{31};
        // The second 9 is dropped and the first keeps its place, so the result is 9, 10 in order
        // of first appearance.
        QTest::newRow("several, in order, each once")
            << std::string("TASK ID: 9, TASK ID:10 and TASK ID: 9 again") << Ids{9, 10};
        QTest::newRow("no blank after the colon") << std::string("TASK ID:5") << Ids{5};
        QTest::newRow("a tab after the colon") << std::string("TASK ID:\t5") << Ids{5};
        // Zero is an id like any other here; a reply without an id is shown by an empty list.
        QTest::newRow("zero") << std::string("TASK ID: 0") << Ids{0};
        QTest::newRow("largest") << std::string("TASK ID: 18446744073709551615")
                                 << Ids{18446744073709551615ul};
        // The value is 2^64, one more than the type holds. It is left out, neither wrapped to 0
        // nor clamped to the largest id, which would name another task.
        QTest::newRow("one past the largest") << std::string("TASK ID: 18446744073709551616") << Ids{};
        // A number that does not fit costs only itself: the search goes on and still finds 4.
        QTest::newRow("overflow beside a good one")
            << std::string("TASK ID: 99999999999999999999999 TASK ID: 4") << Ids{4};
        QTest::newRow("no digits") << std::string("TASK ID: none") << Ids{};
        // The minus sign is not a digit, so nothing is read. The standard strtoul would accept it
        // and return a huge wrapped number.
        QTest::newRow("negative") << std::string("TASK ID: -3") << Ids{};
        QTest::newRow("at the very end") << std::string("TASK ID:") << Ids{};
        // "SUBTASK ID:" contains the searched words, so a plain text search would also return 8;
        // the match must not begin inside a longer word.
        QTest::newRow("another word ending in TASK")
            << std::string("SUBTASK ID: 8. PARENT TASK ID: 2") << Ids{2};
        QTest::newRow("lower case is another text") << std::string("task id: 3") << Ids{};
        QTest::newRow("verification names none") << std::string("VERIFY TASK ADDED TO QUEUE") << Ids{};
        QTest::newRow("a refusal") << std::string("WRONG PASSWORD. RESTORE REJECTED") << Ids{};
        // The explicit length of 21 keeps both halves in the string: 10 characters, the zero byte
        // and 10 more. The reader must stop at the zero by itself and return only 1.
        QTest::newRow("after the zero byte is no text")
            << std::string("TASK ID: 1\0TASK ID: 2", 21) << Ids{1};
        QTest::newRow("empty") << std::string() << Ids{};
    }

    void taskIds()
    {
        QFETCH(std::string, reply);
        QFETCH(std::vector<unsigned long>, ids);
        QCOMPARE(ServiceReplies::taskIds(reply), ids);
    }

    // What came in answer to a request is that request's answer, or the
    // late answer of another: the other's keyword, a list's length, archive
    // or chunk. The replies many requests share, and the free answers of
    // the requests whose reply is shown as it came, are never dropped.
    void replyFit_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("fits");
        const QByteArray hello = "HELLO:2.1.0";
        QTest::newRow("greeting: ok") << hello << QByteArray("ok") << true;
        QTest::newRow("greeting: autonomous") << hello << QByteArray("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE") << true;
        QTest::newRow("greeting: wrong version")
            << hello << QByteArray("WRONG UTILITY VERSION. CLIENT VERSION:2.2.0") << true;
        QTest::newRow("greeting: a word of its own") << hello << QByteArray("BUSY") << true;
        QTest::newRow("greeting: an archive list") << hello << QByteArray("FOUND ARCHIVES: 5") << false;
        QTest::newRow("greeting: a list's length") << hello << QByteArray("  1234") << false;
        QTest::newRow("greeting: a list's archive")
            << hello << QByteArray("22 serialization::archive 19 0 0 2") << false;
        QTest::newRow("greeting: a chunk") << hello << QByteArray(int(SystemLayout::messageSize), 'x') << false;
        QTest::newRow("greeting: a verification queued") << hello << QByteArray("VERIFY TASK ADDED TO QUEUE") << false;
        QTest::newRow("list: its keyword") << QByteArray("GET ARCHIVE LIST:all") << QByteArray("FOUND ARCHIVES: 5")
                                          << true;
        QTest::newRow("list: the autonomous keyword")
            << QByteArray("GET ARCHIVE LIST:all") << QByteArray("FOUND AUTONOMOUS ARCHIVES: 1") << true;
        QTest::newRow("list: another list") << QByteArray("GET ARCHIVE LIST:all") << QByteArray("FOUND TASKS: 2")
                                           << false;
        QTest::newRow("list: the greeting's ok") << QByteArray("GET ARCHIVE LIST:all") << QByteArray("ok") << true;
        QTest::newRow("file list: its length") << QByteArray("GET FILE LIST OF RECORD IF: 7") << QByteArray("120")
                                              << true;
        QTest::newRow("file list: a catalog") << QByteArray("GET FILE LIST OF RECORD IF: 7")
                                             << QByteArray("LOOK CATALOG") << false;
        QTest::newRow("browse: its keyword") << QByteArray("DIRLS /etc") << QByteArray("LOOK CATALOG") << true;
        QTest::newRow("delete: its answer")
            << QByteArray("DELETE AUTONOMOUS ARCHIVE ID:A-7") << QByteArray("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW")
            << true;
        QTest::newRow("delete: a password check's") << QByteArray("DELETE ARCHIVE ID:7") << QByteArray("PASSWORD OK")
                                                   << false;
        QTest::newRow("delete: a refusal of its own")
            << QByteArray("DELETE ARCHIVE ID:7") << QByteArray("ARCHIVE IS LOCKED") << true;
        QTest::newRow("urgent backup: words of another answer")
            << QByteArray("URGENT BACKUP:filesystem") << QByteArray("MODULE DOESNT SUPPORT ARCHIVING") << true;
        QTest::newRow("urgent backup: a list") << QByteArray("URGENT BACKUP:filesystem")
                                              << QByteArray("FOUND RULES: 1") << false;
        QTest::newRow("restore: its task") << QByteArray("RESTORE ARCHIVES CHAIN:x") << QByteArray("TASK ID: 12")
                                          << true;
        QTest::newRow("restore: a length") << QByteArray("RESTORE ARCHIVES CHAIN:x") << QByteArray("12") << false;
        QTest::newRow("a reply with its zero bytes") << hello << QByteArray("ok\0\0\0", 5) << true;
    }
    void replyFit()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, message);
        QFETCH(bool, fits);
        QCOMPARE(ReplyFit::fits(request.toStdString(), message.toStdString()), fits);
    }
};

// This main creates no application object, which is enough because the tested calls need neither
// an event loop nor a display.
QTEST_APPLESS_MAIN(TestServiceProtocol)
#include "tst_service_protocol.moc"
