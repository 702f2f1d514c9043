// The stand-in client service, driven by a bare Boost client: what it
// creates, what it answers byte for byte, how it misbehaves on request, and
// what it records.

#include "ArchiveCodec.h"
#include "RequestLog.h"
#include "ScenarioGenerator.h"
#include "ScenarioJson.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "global_rule_short.h"
#include "global_rule_short_req.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>

#include <unistd.h>

#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace bip = boost::interprocess;
using hvsim::Fault;
using hvsim::Scenario;
using hvsim::ServiceSimulator;

// Lets a Fault be stored in a test table column and read back with QFETCH. The macro has to stand
// in the global namespace, outside the unnamed one below.
Q_DECLARE_METATYPE(hvsim::Fault)

// Acts on a running service; returns the queue change time it expects the
// service to report, or 0 for the current second.
using QueueStep = std::function<long long(ServiceSimulator&)>;
Q_DECLARE_METATYPE(QueueStep)

namespace {

// Shared by data and requests: clientServer() stores it as the service's password, so requests
// that carry it pass the check, and the log test searches the written lines for it.
const std::string hash = "$1$mzq7fhal$zTS5t2KVdxDjOZmFzv9Rf1";

// The manager's side of the queues, without any of the manager's code.
class RawClient
{
public:
    // Opens both queues without creating them, so it throws interprocess_exception unless a
    // service with queues has been started. After a restart a new client is needed, because the
    // queues it opened before have been removed.
    RawClient()
        : toService_(bip::open_only, SystemLayout::sendQueueName().c_str()),
          fromService_(bip::open_only, SystemLayout::receiveQueueName().c_str())
    {
    }

    // Waits up to 3 seconds for room in the queue and returns false when none comes. Every message
    // has priority 0, and Boost delivers equal priorities in the order sent; requests and the
    // messages that belong to them depend on that order.
    bool send(const std::string& bytes)
    {
        return toService_.timed_send(bytes.data(), bytes.size(), 0, inMs(3000));
    }

    // One whole message, as many bytes as were sent.
    std::optional<std::string> receive(int timeoutMs = 3000)
    {
        // The buffer must hold the largest message the queue allows, or timed_receive() throws
        // even for a short one. The string returned is then cut to the bytes received, zero bytes
        // included.
        std::vector<char> buffer(SystemLayout::messageSize);
        bip::message_queue::size_type received = 0;
        unsigned int priority = 0;
        if (!fromService_.timed_receive(buffer.data(), buffer.size(), received, priority, inMs(timeoutMs)))
            return std::nullopt;
        return std::string(buffer.data(), received);
    }

    // Receives the length message and the payload it announces; `sizes`
    // gets the size of every payload message.
    bool receivePayload(std::string& payload, std::vector<std::size_t>& sizes)
    {
        // std::stoull() skips white space in front and stops at the first character that is no
        // digit, so " 37\n" reads as 37. A text without a number, such as "twelve", throws, so
        // tests that provoke one read the messages one by one instead.
        const auto length = receive();
        if (!length)
            return false;
        const unsigned long long expected = std::stoull(*length);
        payload.clear();
        // Collects until the announced number is reached: for 250000 that takes messages of
        // 102400, 102400 and 45200 bytes. An announced 0 reads no message at all. `sizes` is
        // appended to and not cleared, so callers pass an empty vector.
        while (payload.size() < expected) {
            const auto chunk = receive();
            if (!chunk)
                return false;
            sizes.push_back(chunk->size());
            payload += *chunk;
        }
        // The loop also ends when the last message carries more than was announced; the comparison
        // turns that into a failure.
        return payload.size() == expected;
    }

    bip::message_queue& toService() { return toService_; }

private:
    static boost::posix_time::ptime inMs(int ms)
    {
        // The deadline is absolute and in UTC, as Boost.Interprocess expects; local time would
        // lengthen or shorten the wait by the zone's offset.
        return boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(ms);
    }

    bip::message_queue toService_;
    bip::message_queue fromService_;
};

// The common starting point of many tests, which then change single fields: one module, three
// archives, a stored password. The archives are generated for the modules, so the modules have to
// be set first.
Scenario clientServer()
{
    Scenario s;
    hv_module files;
    files.name = "File system";
    files.system_name = "filesystem";
    files.filesystem = true;
    files.default_resource = "/home";
    files.archiving_supported = true;
    s.modules = {files};
    s.archives = hvsim::ScenarioGenerator::archives(3, s.modules);
    s.passwordHash = hash;
    // restoreTaskRunsToDone() depends on this step: its task has to reach "Done" while the test
    // polls. Tests that look at tasks in other ways set -1 instead.
    s.taskStepMs = 0;
    return s;
}

std::string settingsArchive()
{
    // An archive of no settings at all. Restores and urgent backups expect such a message after
    // their keyword, even when there is nothing to set; abandonedRequestYieldsToTheNextOne() shows
    // what happens when it does not come.
    return ArchiveCodec::encode(std::vector<hv_module_setting>());
}

// The data the command routing rows work on: one module, three repository
// archives, two autonomous archives, a password, a fixed queue change time.
Scenario routingScenario(bool autonomous, bool connected)
{
    // Fills the archives of both modes whichever mode is asked for, so a refused command is
    // refused for its mode or connection and not for lack of an archive. The fixed change time
    // lets the reply be compared as a whole.
    Scenario s = clientServer();
    s.mode = autonomous ? Scenario::Mode::Autonomous : Scenario::Mode::ClientServer;
    s.serverConnected = connected;
    s.autonomousArchives = hvsim::ScenarioGenerator::autonomousArchives(2, s.modules);
    s.queueChangedAt = 1700000000;
    s.taskStepMs = -1;
    return s;
}

// What a request added to the task queues: the types of the server's tasks,
// or "type N" for each autonomous task.
QString addedTasks(const ServiceSimulator& service)
{
    // The scenarios used with it set no tasks, so all that is found here came from the request.
    // Server tasks are listed before autonomous ones: a restore gives "restore", an autonomous
    // restore gives "type 2", and a request that adds nothing gives an empty text.
    QStringList types;
    for (const auto& task : service.tasks())
        types << QString::fromStdString(task.get_task_type());
    for (const auto& task : service.autonomousTasks())
        types << "type " + QString::number(task.task_type_);
    return types.join(", ");
}

// A list of one string whose archive is exactly `size` bytes long.
std::vector<std::string> listEncodedTo(std::size_t size)
{
    // Boost writes the string's length as decimal digits in front of it, so the overhead depends
    // on the result. For 102400, the first pass measures it with the one digit of an empty string
    // and ends 5 bytes too long, as the new length has six digits. The second pass measures with
    // six digits and fits; the third changes nothing. `size` must exceed the overhead, or the
    // subtraction wraps around.
    std::vector<std::string> list{std::string()};
    for (int i = 0; i < 3; ++i) {
        const std::size_t overhead = ArchiveCodec::encode(list).size() - list[0].size();
        list[0] = std::string(size - overhead, 'x');
    }
    return list;
}

} // namespace

// Most slots follow one pattern: start a ServiceSimulator in this process, open a RawClient on its
// queues, send raw requests, and compare the replies and what the service recorded. Each service
// is local to its test, so its objects are gone before the next test creates objects of the same
// names.
class tst_ServiceSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void objectsAreCreatedAndRemoved();
    void staleObjectsAreReplaced();
    void onlyTheRequestedObjects();
    void greeting_data();
    void greeting();
    void listArrivesInFullChunks_data();
    void listArrivesInFullChunks();
    void archiveListDecodesToScenario();
    void faults_data();
    void faults();
    void faultForTheNextOccurrencesOnly();
    void listsWrittenOtherwise_data();
    void listsWrittenOtherwise();
    void listFaultsInChunks_data();
    void listFaultsInChunks();
    void endlessStreamGoesOnUntilTheNextRequest();
    void requestsAreRecordedExactly();
    void logLineHidesHashes_data();
    void logLineHidesHashes();
    void firstTimePasswordIsStored();
    void fileRestorePiecesAreGathered();
    void abandonedRequestYieldsToTheNextOne();
    void restoreTaskRunsToDone();
    void staleMessagesCanBeInjected();
    void catalogListsTheHost();
    void catalogOfDrivesAndUnlistablePaths_data();
    void catalogOfDrivesAndUnlistablePaths();
    void restartKeepsDataFaultsAndRequests();
    void queueChangeTime_data();
    void queueChangeTime();
    void commandRouting_data();
    void commandRouting();
    void catalogWordsChooseWhatIsListed_data();
    void catalogWordsChooseWhatIsListed();
    void shippedScenariosLoad_data();
    void shippedScenariosLoad();
    void misspeltScenarioKeyIsRefused();
    void catalogsComeFromTheScenario();

private:
    // Belongs to the test object, so the directory given to SystemLayout exists during every test
    // and is deleted at the end.
    QTemporaryDir root_;
};

void tst_ServiceSimulator::initTestCase()
{
    QVERIFY(root_.isValid());
    // Has to run before any service or client is created, since they take their queue and mutex
    // names from SystemLayout. The process id in the suffix keeps two runs at the same time from
    // sharing objects.
    SystemLayout::useForTests(root_.path().toStdString(), "_tst_sim_" + std::to_string(getpid()), 2);
}

void tst_ServiceSimulator::objectsAreCreatedAndRemoved()
{
    {
        // The inner scope makes the destructor run before the last two checks, which expect it to
        // have removed the mutex and the queues.
        ServiceSimulator service;
        QVERIFY2(service.start(), service.errorText().c_str());
        bip::named_mutex mutex(bip::open_only, SystemLayout::mutexName().c_str());
        // Succeeds only if the service does not itself hold the mutex: it creates the lock for its
        // clients and leaves it free.
        QVERIFY(mutex.try_lock());
        mutex.unlock();
        for (const auto& name : {SystemLayout::receiveQueueName(), SystemLayout::sendQueueName()}) {
            bip::message_queue queue(bip::open_only, name.c_str());
            // The limit at which the service cuts its payloads; the chunk sizes expected in the
            // tests below are derived from it.
            QCOMPARE(queue.get_max_msg_size(), bip::message_queue::size_type(102400));
            QVERIFY(queue.get_max_msg() >= 3);
        }
    }
    // open_only throws for a name that does not exist, which makes the exception the proof of
    // removal.
    QVERIFY_EXCEPTION_THROWN(bip::named_mutex(bip::open_only, SystemLayout::mutexName().c_str()),
                             bip::interprocess_exception);
    QVERIFY_EXCEPTION_THROWN(bip::message_queue(bip::open_only, SystemLayout::sendQueueName().c_str()),
                             bip::interprocess_exception);
}

void tst_ServiceSimulator::staleObjectsAreReplaced()
{
    // Clears the name first, because create_only below throws when the queue already exists.
    bip::message_queue::remove(SystemLayout::sendQueueName().c_str());
    {
        // Two messages of at most 10 bytes: a queue quite unlike the service's. The size of 102400
        // found later proves that it was replaced and not reused, and no pending request means
        // that "old" went with it.
        bip::message_queue stale(bip::create_only, SystemLayout::sendQueueName().c_str(), 2, 10);
        QVERIFY(stale.try_send("old", 3, 0));
    }
    ServiceSimulator service;
    QVERIFY(service.start());
    bip::message_queue queue(bip::open_only, SystemLayout::sendQueueName().c_str());
    QCOMPARE(queue.get_max_msg_size(), bip::message_queue::size_type(102400));
    QCOMPARE(service.pendingRequests(), std::size_t(0));
}

void tst_ServiceSimulator::onlyTheRequestedObjects()
{
    {
        // The inner scope removes this service's mutex before the second service starts. Otherwise
        // the check that Objects::None creates no mutex would find this one.
        ServiceSimulator service(Scenario(), ServiceSimulator::Objects::MutexOnly);
        QVERIFY(service.start());
        bip::named_mutex mutex(bip::open_only, SystemLayout::mutexName().c_str());
        QVERIFY_EXCEPTION_THROWN(bip::message_queue(bip::open_only, SystemLayout::receiveQueueName().c_str()),
                                 bip::interprocess_exception);
    }
    ServiceSimulator service(Scenario(), ServiceSimulator::Objects::None);
    // Starting with nothing to create still counts as success.
    QVERIFY(service.start());
    QVERIFY_EXCEPTION_THROWN(bip::named_mutex(bip::open_only, SystemLayout::mutexName().c_str()),
                             bip::interprocess_exception);
}

void tst_ServiceSimulator::greeting_data()
{
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("required");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray hello("HELLO:2.1.0");
    QTest::newRow("client-server") << false << true << "2.1.0" << hello << QByteArray("ok");
    // The zero byte is appended to the QByteArray, which knows its length, so it travels through
    // toStdString() and the queue. The service must accept the greeting with or without it.
    QTest::newRow("trailing zero byte")
        << false << true << "2.1.0" << QByteArray(hello + '\0') << QByteArray("ok");
    QTest::newRow("autonomous") << true << true << "2.1.0" << hello
                                << QByteArray("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE");
    QTest::newRow("no server") << false << false << "2.1.0" << hello
                               << QByteArray("NO CONNECTION WITH HALVANE SERVER");
    // The client greets with 2.1.0 while 2.2.0 is required; the verdict names the version
    // required, not the one received.
    QTest::newRow("other version required")
        << false << true << "2.2.0" << hello << QByteArray("WRONG UTILITY VERSION. CLIENT VERSION:2.2.0");
}

void tst_ServiceSimulator::greeting()
{
    QFETCH(bool, autonomous);
    QFETCH(bool, connected);
    QFETCH(QString, required);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);

    Scenario scenario;
    scenario.mode = autonomous ? Scenario::Mode::Autonomous : Scenario::Mode::ClientServer;
    scenario.serverConnected = connected;
    scenario.requiredVersion = required.toStdString();
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    RawClient client;
    QVERIFY(client.send(request.toStdString()));
    const auto answer = client.receive();
    QVERIFY(answer);
    QCOMPARE(QByteArray::fromStdString(*answer), reply);
}

void tst_ServiceSimulator::listArrivesInFullChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunks");

    // Each payload is cut into messages of 102400 bytes and a remainder. Exactly 102400 must not
    // be followed by an empty message, one byte more needs a second message, and 250000 leaves
    // 250000 - 2 * 102400 = 45200.
    QTest::newRow("one message at the limit") << 102400 << QList<int>{102400};
    QTest::newRow("one byte more") << 102401 << QList<int>{102400, 1};
    QTest::newRow("three messages") << 250000 << QList<int>{102400, 102400, 45200};
}

void tst_ServiceSimulator::listArrivesInFullChunks()
{
    QFETCH(int, size);
    QFETCH(QList<int>, chunks);

    Scenario scenario;
    // A plain list of strings is used because listEncodedTo() can bring its archive to an exact
    // size. The next line checks that it did, so a failure further down concerns the service.
    scenario.cryptoAlgorithms = listEncodedTo(static_cast<std::size_t>(size));
    QCOMPARE(ArchiveCodec::encode(scenario.cryptoAlgorithms).size(), std::size_t(size));
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    RawClient client;
    // This list has no keyword: the length message comes first.
    QVERIFY(client.send("GET SUPPORTED CRYPTO ALGORITHMS"));
    std::string payload;
    std::vector<std::size_t> sizes;
    QVERIFY(client.receivePayload(payload, sizes));
    QCOMPARE(QList<int>(sizes.begin(), sizes.end()), chunks);
    std::vector<std::string> decoded;
    QVERIFY(ArchiveCodec::decode(payload, decoded));
    QCOMPARE(decoded, scenario.cryptoAlgorithms);
}

void tst_ServiceSimulator::archiveListDecodesToScenario()
{
    Scenario scenario = clientServer();
    scenario.archives = hvsim::ScenarioGenerator::archives(1500, scenario.modules);
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    RawClient client;
    QVERIFY(client.send("GET ARCHIVE LIST:all"));
    QCOMPARE(client.receive().value_or(""), std::string("FOUND ARCHIVES: 1500"));
    std::string payload;
    std::vector<std::size_t> sizes;
    QVERIFY(client.receivePayload(payload, sizes));
    // Makes sure that 1500 archives really need several messages; with one, the loop below would
    // compare nothing. The loop leaves out the last message, which may be shorter.
    QVERIFY(sizes.size() > 1);
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i)
        QCOMPARE(sizes[i], std::size_t(102400));

    std::vector<hv_archive_short> decoded;
    QVERIFY(ArchiveCodec::decode(payload, decoded));
    QCOMPARE(decoded.size(), scenario.archives.size());
    // Comparing the encoded forms covers every field that is serialised, without a comparison
    // operator for the type.
    QCOMPARE(ArchiveCodec::encode(decoded), ArchiveCodec::encode(scenario.archives));
    QCOMPARE(decoded.back().get_id(), 1500UL);
}

// Each row sets a fault for a prefix, sends a request and lists every message that may come back,
// so an extra message fails the row as well. The service has an empty scenario, which keeps the
// rule list empty and its payload short.
void tst_ServiceSimulator::faults_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("replies");

    const QString rules("GET RULE LIST");
    const QString keyword("FOUND RULES: 0");
    QTest::newRow("no reply") << "HELLO:" << Fault::noReply() << "HELLO:2.1.0" << QStringList{};
    QTest::newRow("other reply") << rules << Fault::reply("garbage") << rules << QStringList{"garbage"};
    QTest::newRow("wrong keyword") << rules << Fault::wrongKeyword() << rules << QStringList{"WRONG KEYWORD"};
    // 22 is the true length of the text that follows: the size is right and only the content
    // cannot be decoded.
    QTest::newRow("not an archive") << rules << Fault::notAnArchive() << rules
                                    << QStringList{keyword, "22", "this is not an archive"};
    // Nothing may follow the length message here, so the list of replies ends with it.
    QTest::newRow("length not a number")
        << rules << Fault::lengthNotNumber() << rules << QStringList{keyword, "twelve"};
    QTest::newRow("version verdict") << "HELLO:" << Fault::wrongVersion("3.0.0") << "HELLO:2.1.0"
                                     << QStringList{"WRONG UTILITY VERSION. CLIENT VERSION:3.0.0"};
    // The prefix is shorter than the request: a fault applies to whatever begins with its prefix.
    QTest::newRow("no server") << "GET TASK" << Fault::noServerConnection() << "GET TASK LIST"
                               << QStringList{"NO CONNECTION WITH HALVANE SERVER"};
    // The table has room for one fault, so faults() adds the second one, with the longer prefix,
    // when it sees the name of this row.
    QTest::newRow("longest prefix wins")
        << "GET RULE" << Fault::reply("short prefix") << rules << QStringList{"long prefix"};

    // The faults of a list's payload, on an empty list of rules.
    const QString payload = QString::fromStdString(ArchiveCodec::encode(std::vector<global_rule_short>()));
    // Pins the exact bytes, since the huge variant below is written out by hand. A Boost library
    // that writes another archive version fails here first, with a clear difference.
    QCOMPARE(payload, QStringLiteral("22 serialization::archive 19 0 0 0 0\n"));
    const QString length = QString::number(payload.size());
    const QString huge = QStringLiteral("22 serialization::archive 19 0 0 50000000 0\n");
    // The count 0 becomes 50000000, which adds 7 digits: 37 bytes become 44. The length message
    // says 44 too, so nothing but the count inside the archive is false.
    QTest::newRow("huge count") << rules << Fault::hugeCount() << rules
                                << QStringList{keyword, QString::number(huge.size()), huge};
    // The length message still announces all 37 bytes but only 10 arrive. In the next row, the cut
    // archive, the length says 10 as well: the transfer is complete and only the archive inside is
    // broken.
    QTest::newRow("truncated payload")
        << rules << Fault::truncatedPayload(10) << rules << QStringList{keyword, length, payload.left(10)};
    QTest::newRow("cut archive") << rules << Fault::cutArchive(10) << rules
                                 << QStringList{keyword, "10", payload.left(10)};
    // The four extra bytes share the payload's message: 41 bytes arrive where 37 were announced.
    QTest::newRow("bytes after the payload")
        << rules << Fault::bytesAfterPayload() << rules << QStringList{keyword, length, payload + "junk"};
    QTest::newRow("gone after the length")
        << rules << Fault::goneAfterLength() << rules << QStringList{keyword, length};
    // HELLO is answered without a list, so there is no count to change and the normal reply goes
    // out.
    QTest::newRow("a list fault leaves a plain reply")
        << "HELLO:" << Fault::hugeCount() << "HELLO:2.1.0" << QStringList{"ok"};

    // Lists written as another service may write them, nothing wrong.
    const QString open = payload.chopped(1);
    // Without its closing line end the archive has 36 bytes, and the length message says so: the
    // two agree.
    QTest::newRow("archive left open") << rules << Fault::archiveLeftOpen() << rules
                                       << QStringList{keyword, QString::number(open.size()), open};
    QTest::newRow("padded length")
        << rules << Fault::paddedLength() << rules << QStringList{keyword, " " + length + "\n", payload};
    // The # stands for the number and the rest is sent as written, so "\t#\r\n" with 37 gives
    // "\t37\r\n". The row above shows the form used when no pattern is given.
    QTest::newRow("length padded otherwise")
        << rules << Fault::paddedLength("\t#\r\n") << rules << QStringList{keyword, "\t" + length + "\r\n", payload};
    QTest::newRow("archive left open, a plain reply as it is")
        << "HELLO:" << Fault::archiveLeftOpen() << "HELLO:2.1.0" << QStringList{"ok"};
    QTest::newRow("padded length, a plain reply as it is")
        << "HELLO:" << Fault::paddedLength() << "HELLO:2.1.0" << QStringList{"ok"};
}

// The service's own switches: every list it sends written so, the lists of
// the faults too, where their length is a length.
void tst_ServiceSimulator::listsWrittenOtherwise_data()
{
    QTest::addColumn<bool>("leftOpen");
    QTest::addColumn<bool>("padded");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("replies");

    const QString rules("GET RULE LIST");
    const QString keyword("FOUND RULES: 0");
    const QString payload = QString::fromStdString(ArchiveCodec::encode(std::vector<global_rule_short>()));
    const QString open = payload.chopped(1);
    // A delay of 0 changes nothing. It fills the fault column in the rows that test the switches
    // alone, so the test can set a fault in every case.
    const Fault none = Fault::delay(0);
    QTest::newRow("archives left open")
        << true << false << none << rules << QStringList{keyword, QString::number(open.size()), open};
    QTest::newRow("lengths padded") << false << true << none << rules
                                    << QStringList{keyword, " " + QString::number(payload.size()) + "\n", payload};
    QTest::newRow("both") << true << true << none << rules
                          << QStringList{keyword, " " + QString::number(open.size()) + "\n", open};
    // The cut is applied to the archive and the padding to the resulting length, giving " 10\n".
    // Leaving the archive open makes no difference, as the first 10 bytes do not reach its line
    // end.
    QTest::newRow("both, an archive cut") << true << true << Fault::cutArchive(10) << rules
                                          << QStringList{keyword, " 10\n", payload.left(10)};
    QTest::newRow("lengths padded, not an archive")
        << false << true << Fault::notAnArchive() << rules
        << QStringList{keyword, " 22\n", "this is not an archive"};
    QTest::newRow("lengths padded, a length that is no number as it is")
        << false << true << Fault::lengthNotNumber() << rules << QStringList{keyword, "twelve"};
    // The switch would give " 37\n"; the fault's own pattern replaces it and gives "37\t". The two
    // are not combined.
    QTest::newRow("a fault's own padding wins")
        << false << true << Fault::paddedLength("#\t") << rules
        << QStringList{keyword, QString::number(payload.size()) + "\t", payload};
    QTest::newRow("a plain reply as it is") << true << true << none << "HELLO:2.1.0" << QStringList{"ok"};
}

void tst_ServiceSimulator::listsWrittenOtherwise()
{
    QFETCH(bool, leftOpen);
    QFETCH(bool, padded);
    QFETCH(Fault, fault);
    QFETCH(QString, request);
    QFETCH(QStringList, replies);

    ServiceSimulator service;
    // Both switches belong to the service and affect every list it sends, whereas setFault() below
    // concerns requests with one prefix.
    service.setArchivesLeftOpen(leftOpen);
    service.setLengthsPadded(padded);
    QVERIFY(service.start());
    service.setFault(request.toStdString(), fault);
    RawClient client;
    QVERIFY(client.send(request.toStdString()));
    QStringList received;
    // Reads until half a second passes in silence, so messages beyond the expected ones are
    // noticed too. The first wait is longer to give the service time to answer at all.
    for (auto reply = client.receive(3000); reply; reply = client.receive(500))
        received << QString::fromStdString(*reply);
    QCOMPARE(received, replies);
}

// The same faults on a list long enough for chunks: the sizes of the
// payload's messages after the length message.
void tst_ServiceSimulator::listFaultsInChunks_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<qulonglong>("length");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QByteArray>("end");

    // The baseline for the other rows. The archive ends with its one string of 'x' and the line
    // end, hence "x\n".
    QTest::newRow("as it should be") << Fault::delay(0) << 250000ULL << QList<int>{102400, 102400, 45200}
                                     << QByteArray("x\n");
    // 150000 bytes make 102400 and 47600. The length still says 250000 here and 150000 in the next
    // row; that number is all that tells the two faults apart for the client.
    QTest::newRow("truncated payload")
        << Fault::truncatedPayload(150000) << 250000ULL << QList<int>{102400, 47600} << QByteArray("x");
    QTest::newRow("cut archive") << Fault::cutArchive(150000) << 150000ULL << QList<int>{102400, 47600}
                                 << QByteArray("x");
    // 45200 and 4 bytes fit into one message. In the next row 45200 + 60000 would exceed 102400,
    // so the extra bytes travel separately.
    QTest::newRow("bytes after, in the last chunk")
        << Fault::bytesAfterPayload() << 250000ULL << QList<int>{102400, 102400, 45204}
        << QByteArray("\njunk");
    QTest::newRow("bytes after, in a message of their own")
        << Fault::bytesAfterPayload(std::string(60000, 'j')) << 250000ULL
        << QList<int>{102400, 102400, 45200, 60000} << QByteArray("jjj");
    // The list holds one string, so its count "1" grows to "50000000", 7 characters more: 250007
    // in all, and 45207 in the last message.
    QTest::newRow("huge count") << Fault::hugeCount("50000000") << 250007ULL
                                << QList<int>{102400, 102400, 45207} << QByteArray("x\n");
    QTest::newRow("gone after the length")
        << Fault::goneAfterLength() << 250000ULL << QList<int>{} << QByteArray();
}

void tst_ServiceSimulator::listFaultsInChunks()
{
    QFETCH(Fault, fault);
    QFETCH(qulonglong, length);
    QFETCH(QList<int>, sizes);
    QFETCH(QByteArray, end);

    Scenario scenario = clientServer();
    scenario.cryptoAlgorithms = listEncodedTo(250000);
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    service.setFault("GET SUPPORTED CRYPTO ALGORITHMS", fault);
    RawClient client;
    QVERIFY(client.send("GET SUPPORTED CRYPTO ALGORITHMS"));
    QCOMPARE(client.receive().value_or(""), std::to_string(length));
    QList<int> received;
    std::string payload;
    // The first wait has the default 3 seconds and the later ones half a second. In the row that
    // ends after the length, the first wait runs out and both the sizes and the payload stay
    // empty.
    for (auto message = client.receive(); message; message = client.receive(500)) {
        received << int(message->size());
        payload += *message;
    }
    QCOMPARE(received, sizes);
    QVERIFY(QByteArray::fromStdString(payload).endsWith(end));
    // The sizes alone cannot show which number was changed. rfind() with position 0 compares at
    // the very start, so this reads the count in the archive's header.
    if (QByteArray(QTest::currentDataTag()) == "huge count")
        QVERIFY(payload.rfind("22 serialization::archive 19 0 0 50000000 0 ", 0) == 0);
}

// Full messages of 'x' after the length, until the manager asks something
// else; that is then answered.
void tst_ServiceSimulator::endlessStreamGoesOnUntilTheNextRequest()
{
    ServiceSimulator service;
    QVERIFY(service.start());
    // The length announced is far beyond what is sent in this test. receivePayload() would try to
    // collect all of it, so the messages are taken one at a time.
    service.setFault("GET RULE LIST", Fault::endlessStream("3221225472", 0, 1));
    RawClient client;
    QVERIFY(client.send("GET RULE LIST"));
    QCOMPARE(client.receive().value_or(""), std::string("FOUND RULES: 0"));
    QCOMPARE(client.receive().value_or(""), std::string("3221225472"));
    // Far more than the queue holds.
    for (int i = 0; i < 100; ++i)
        QCOMPARE(client.receive().value_or(""), std::string(SystemLayout::messageSize, 'x'));
    // The stream must not keep the service from reading its requests: this one has to end it and
    // still be answered.
    QVERIFY(client.send("HELLO:2.1.0"));
    int more = 0;
    std::optional<std::string> message;
    // Ends at the first message that is not a full one of 'x', or when nothing comes for 3
    // seconds; then `message` is empty and the comparison below shows "(none)".
    while ((message = client.receive()) && *message == std::string(SystemLayout::messageSize, 'x'))
        ++more;
    QCOMPARE(message.value_or("(none)"), std::string("ok"));
    // What was in the queue and the message on its way.
    QVERIFY2(more <= 17, qPrintable(QString::number(more)));
}

void tst_ServiceSimulator::faults()
{
    QFETCH(QString, prefix);
    QFETCH(Fault, fault);
    QFETCH(QString, request);
    QFETCH(QStringList, replies);

    ServiceSimulator service;
    QVERIFY(service.start());
    service.setFault(prefix.toStdString(), fault);
    // A second, longer prefix for the same request. It is set after the shorter one, and it has to
    // win because it is longer.
    if (QByteArray(QTest::currentDataTag()) == "longest prefix wins")
        service.setFault("GET RULE LIST", Fault::reply("long prefix"));
    RawClient client;
    QVERIFY(client.send(request.toStdString()));
    // Proves that the request was read even where no reply is expected. Without this, silence
    // could also mean that the service had not got to it yet.
    QVERIFY(service.waitForRequests(1, 3000));
    QStringList received;
    // Where no reply is expected half a second of silence is enough, as the request has already
    // been taken.
    for (auto reply = client.receive(replies.isEmpty() ? 500 : 3000); reply; reply = client.receive(500))
        received << QString::fromStdString(*reply);
    QCOMPARE(received, replies);
}

void tst_ServiceSimulator::faultForTheNextOccurrencesOnly()
{
    ServiceSimulator service;
    QVERIFY(service.start());
    // The 2 limits the fault to two matching requests. The third greeting is answered as if no
    // fault had been set.
    service.setFault("HELLO:", Fault::reply("not now", 2));
    RawClient client;
    QStringList replies;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(client.send("HELLO:2.1.0"));
        replies << QString::fromStdString(client.receive().value_or("(none)"));
    }
    QCOMPARE(replies, (QStringList{"not now", "not now", "ok"}));
}

void tst_ServiceSimulator::requestsAreRecordedExactly()
{
    ServiceSimulator service(clientServer());
    std::vector<std::string> log;
    service.setLogger([&log](const std::string& line) { log.push_back(line); });
    QVERIFY(service.start());
    RawClient client;
    // 15 characters and the zero byte. The length has to be given, since a string built from the
    // literal alone would end before that byte.
    const std::string moduleList("GET MODULE LIST\0", 16);
    const std::string restore = "RESTORE ARCHIVES CHAIN:" + hash + ":PWD_SEPARATE:/tmp/back:SEPARATE:1 2 ";
    QVERIFY(client.send(moduleList));
    QVERIFY(client.send(restore));
    QVERIFY(client.send(settingsArchive()));
    // Three messages were sent but two requests are expected: the settings archive belongs to the
    // restore before it and is recorded as its `following`, not as a request.
    QVERIFY(service.waitForRequests(2, 3000));

    const auto requests = service.requests();
    QCOMPARE(requests.size(), std::size_t(2));
    // `message` keeps the bytes as they came, with the zero at the end, while text() leaves it
    // out. Both views are checked because later tests compare texts.
    QCOMPARE(requests[0].message, moduleList);
    QVERIFY(requests[0].endsWithZero());
    QCOMPARE(requests[0].text(), std::string("GET MODULE LIST"));
    QVERIFY(requests[0].following.empty());
    QCOMPARE(requests[1].message, restore);
    QCOMPARE(requests[1].following, std::vector<std::string>{settingsArchive()});
    QCOMPARE(service.requestTexts(), (std::vector<std::string>{"GET MODULE LIST", restore}));

    // The restore is answered after its settings, and the answer names a task.
    QCOMPARE(client.receive().value_or("").substr(0, 15), std::string("FOUND MODULES: "));
    // The rest of the module list has to be read first, or the next receive() would return its
    // length in place of the restore's answer.
    std::string payload;
    std::vector<std::size_t> sizes;
    QVERIFY(client.receivePayload(payload, sizes));
    QCOMPARE(client.receive().value_or("").substr(0, 38),
             std::string("RESTORE TASK ADDED TO QUEUE. TASK ID: "));

    // Each line is written before its reply is sent.
    QCOMPARE(log.size(), std::size_t(2));
    // The zero byte is written out as a backslash and a 0, so it can be seen in the log. Only the
    // part before " -> " is compared, which is the request.
    QCOMPARE(QString::fromStdString(log[0]).section(" -> ", 0, 0), QString("request: GET MODULE LIST\\0"));
    QVERIFY(log[1].find(hash) == std::string::npos);
    // A message that followed the request is logged as a number of messages, not by its content.
    QVERIFY(log[1].find("+ 1 message, ") != std::string::npos);

    service.clearRequests();
    QVERIFY(service.requests().empty());
}

void tst_ServiceSimulator::logLineHidesHashes_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("shown");

    const QString h = QString::fromStdString(hash);
    // What is left of a hash: its first four characters and an ellipsis.
    const QString cut = "$1$m\u2026";
    QTest::newRow("password check") << "CLIENT PASSWORD:" + h << "CLIENT PASSWORD:" + cut;
    QTest::newRow("first time") << "CLIENT FIRST TIME PASSWORD:" + h << "CLIENT FIRST TIME PASSWORD:" + cut;
    // Two hashes in one request: masking must not stop after the first. The separators and, in the
    // rows below, the ids and paths stay readable.
    QTest::newRow("change") << "SET NEW CLIENT PASSWORD:" + h + ":PWD_SEPARATE:" + h
                            << "SET NEW CLIENT PASSWORD:" + cut + ":PWD_SEPARATE:" + cut;
    QTest::newRow("delete") << "DELETE ARCHIVE ID:12:PWD_SEPARATE:" + h
                            << "DELETE ARCHIVE ID:12:PWD_SEPARATE:" + cut;
    QTest::newRow("restore") << "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:" + h +
                                    ":PWD_SEPARATE:/srv:SEPARATE:7 "
                             << "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:" + cut +
                                    ":PWD_SEPARATE:/srv:SEPARATE:7 ";
    QTest::newRow("file restore") << "RESTORE FILES FROM RECORD ID:" + h + ":PWD_SEPARATE:12:/srv:80"
                                  << "RESTORE FILES FROM RECORD ID:" + cut + ":PWD_SEPARATE:12:/srv:80";
    QTest::newRow("no hash") << "VERIFY RECORD ID: 12"
                             << "VERIFY RECORD ID: 12";
}

void tst_ServiceSimulator::logLineHidesHashes()
{
    QFETCH(QString, request);
    QFETCH(QString, shown);
    // Calls the masking function directly, so these rows need neither a service nor its queues.
    QCOMPARE(QString::fromStdString(hvsim::RequestLog::masked(request.toStdString())), shown);
}

void tst_ServiceSimulator::firstTimePasswordIsStored()
{
    Scenario scenario = clientServer();
    // Without a value the service has no password yet, which is the state in which the first one
    // may be set.
    scenario.passwordHash.reset();
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    RawClient client;
    // The order matters, as each step relies on the state left by those before it: no password,
    // password set, presence confirmed, the same hash accepted, another hash refused. In the last
    // request only the part after the final $ differs, so the whole hash must be compared.
    const std::vector<std::pair<std::string, std::string>> exchanges{
        {"DOES SERVER HAVE CLIENT PASSWORD?", "SERVER HASN'T CLIENT PASSWORD"},
        {"CLIENT FIRST TIME PASSWORD:" + hash, "SERVER SET FIRST TIME PASSWORD SUCCESSFULLY"},
        {"DOES SERVER HAVE CLIENT PASSWORD?", "SERVER HAS CLIENT PASSWORD"},
        {"CLIENT PASSWORD:" + hash, "PASSWORD OK"},
        {"CLIENT PASSWORD:$1$mzq7fhal$aaaaaaaaaaaaaaaaaaaaaa", "WRONG PASSWORD"},
    };
    for (const auto& [request, reply] : exchanges) {
        QVERIFY(client.send(request));
        QCOMPARE(client.receive().value_or("(none)"), reply);
    }
    QCOMPARE(service.passwordHash().value_or(""), hash);
}

void tst_ServiceSimulator::fileRestorePiecesAreGathered()
{
    ServiceSimulator service(clientServer());
    QVERIFY(service.start());
    RawClient client;
    std::vector<std::string> files;
    for (int i = 0; i < 3000; ++i)
        files.push_back("home/user1/Documents/report " + std::to_string(i) + ".odt");
    const std::string payload = ArchiveCodec::encode(files);
    // The test needs exactly two messages, which is checked here because the size depends on the
    // encoding. Names that grow longer or fewer files could otherwise turn this into a test of one
    // message.
    QVERIFY(payload.size() > 102400 && payload.size() < 2 * 102400);
    // The target path contains a colon itself, and the size of the payload is the last field. The
    // service has to take that number from the end of the request, since splitting at the first
    // colon after the record id would cut the path.
    const std::string request = "RESTORE FILES FROM RECORD ID:" + hash +
                                ":PWD_SEPARATE:2:/tmp/some:where:" + std::to_string(payload.size());
    QVERIFY(client.send(request));
    QVERIFY(client.send(payload.substr(0, 102400)));
    QVERIFY(client.send(payload.substr(102400)));
    // The count of 3000 is known only after both pieces are joined and decoded. Neither piece is a
    // complete archive by itself.
    QCOMPARE(client.receive().value_or("(none)"),
             std::string("RESTORE FILES TASK ADDED TO QUEUE. TASK ID: 1. FILES: 3000"));

    const auto requests = service.requests();
    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requests[0].message, request);
    QCOMPARE(requests[0].following,
             (std::vector<std::string>{payload.substr(0, 102400), payload.substr(102400)}));
    // The 2 between the password and the path in the request.
    QCOMPARE(service.tasks().front().get_repository_id(), 2UL);
}

void tst_ServiceSimulator::abandonedRequestYieldsToTheNextOne()
{
    ServiceSimulator service(clientServer());
    QVERIFY(service.start());
    RawClient client;
    // A manager that sent the keyword but never the settings, then greets.
    QVERIFY(client.send("URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1"));
    QVERIFY(client.send("HELLO:2.1.0"));
    // The greeting arrives where the settings were expected. It must be treated as a new request
    // and answered, not swallowed as the missing settings.
    QCOMPARE(client.receive().value_or("(none)"), std::string("ok"));
    // No late answer to the abandoned backup may follow, and the empty task list below shows that
    // it was not started either.
    QVERIFY(!client.receive(300));
    QVERIFY(service.tasks().empty());
    QCOMPARE(service.requestTexts().back(), std::string("HELLO:2.1.0"));
}

void tst_ServiceSimulator::restoreTaskRunsToDone()
{
    ServiceSimulator service(clientServer());
    QVERIFY(service.start());
    RawClient client;
    QVERIFY(client.send("RESTORE ARCHIVES CHAIN:" + hash + ":PWD_SEPARATE:/tmp/back:SEPARATE:1 2 "));
    QVERIFY(client.send(settingsArchive()));
    // The answer names the task, so once it is here the task must be in the queue and front() may
    // be called.
    QVERIFY(client.receive());
    QCOMPARE(service.tasks().size(), std::size_t(1));
    // The chain was "1 2 "; the task carries the id of its last archive.
    QCOMPARE(service.tasks().front().get_repository_id(), 2UL);
    // The task advances on the service's side, so the value is read again until it fits or the
    // macro's time is up.
    QTRY_COMPARE(service.tasks().front().get_status(), std::string("Done"));
}

void tst_ServiceSimulator::staleMessagesCanBeInjected()
{
    ServiceSimulator service;
    QVERIFY(service.start());
    // While held, the service leaves requests in the queue. Without this it could take the
    // injected one before pendingRequests() counts it.
    service.holdRequests(true);
    QVERIFY(service.injectRequest("HELLO:1.0.0"));
    QVERIFY(service.injectReply("ok"));
    QCOMPARE(service.pendingRequests(), std::size_t(1));
    QCOMPARE(service.pendingReplies(), std::size_t(1));
    service.holdRequests(false);
    // Releasing the hold does not wait for the service to read, hence the polling.
    QTRY_COMPARE(service.pendingRequests(), std::size_t(0));
    QCOMPARE(service.requestTexts(), std::vector<std::string>{"HELLO:1.0.0"});
}

void tst_ServiceSimulator::catalogListsTheHost()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QFile file(dir.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ServiceSimulator service;
    QVERIFY(service.start());
    RawClient client;
    // The same directory is listed with both words: LS shows files too, DIRLS directories alone.
    for (const std::string word : {"LS ", "DIRLS "}) {
        QVERIFY(client.send(word + "localhost@" + dir.path().toStdString() + "/"));
        QCOMPARE(client.receive().value_or(""), std::string("LOOK CATALOG"));
        std::string payload;
        std::vector<std::size_t> sizes;
        QVERIFY(client.receivePayload(payload, sizes));
        std::vector<serialized_path> entries;
        QVERIFY(ArchiveCodec::decode(payload, entries));
        QStringList names;
        for (const auto& entry : entries)
            names << QString::fromStdString(entry.path);
        // The order is part of the check: the listed path itself without the closing slash of the
        // request, then "..", then directories, then files. That is why "sub" comes before
        // "a.txt".
        if (word == "LS ")
            QCOMPARE(names, (QStringList{dir.path(), "..", "sub", "a.txt"}));
        else
            QCOMPARE(names, (QStringList{dir.path(), "..", "sub"}));
    }
}

void tst_ServiceSimulator::catalogOfDrivesAndUnlistablePaths_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("drive roots") << "LS localhost@Logical drives"
                                 << QStringList{"Logical drives", "C:\\", "D:\\"};
    QTest::newRow("any word") << "DIRLS localhost@D:\\" << QStringList{"D:\\", "Games"};
    // The part from ":SEPARATE:" on is not part of the path: it has to be cut off before "D:\\" is
    // looked up in the scenario.
    QTest::newRow("block devices, without the suffix")
        << "BLOCK_DEVICES_LS localhost@D:\\:SEPARATE:plain" << QStringList{"D:\\", "Games"};
    // The scenario names this path with an empty listing. The answer still consists of keyword,
    // length and archive; the archive just has no entries, not even the path itself.
    QTest::newRow("unlistable path: nothing at all") << "LS localhost@/locked" << QStringList{};
    QTest::newRow("other paths still list the host") << "DIRLS localhost@/" << QStringList{"/", "etc"};
}

void tst_ServiceSimulator::catalogOfDrivesAndUnlistablePaths()
{
    QFETCH(QString, request);
    QFETCH(QStringList, listed);

    Scenario scenario;
    // A path named here is answered from this table whichever listing word is used; one that is
    // not, such as "/", is read from the host.
    scenario.catalogs = {
        {"Logical drives", {"Logical drives", "C:\\", "D:\\"}}, {"D:\\", {"D:\\", "Games"}}, {"/locked", {}}};
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    RawClient client;
    QVERIFY(client.send(request.toStdString()));
    QCOMPARE(client.receive().value_or(""), std::string("LOOK CATALOG"));
    std::string payload;
    std::vector<std::size_t> sizes;
    QVERIFY(client.receivePayload(payload, sizes));
    std::vector<serialized_path> entries;
    QVERIFY(ArchiveCodec::decode(payload, entries));
    QStringList names;
    for (const auto& entry : entries)
        names << QString::fromStdString(entry.path);
    // value() returns an empty string for an index out of range, so an empty listing fails the
    // comparison instead of the program.
    if (request.endsWith("@/")) {
        // The host's own root: what else it holds is not ours to know.
        QCOMPARE(names.value(0), listed.value(0));
        QVERIFY2(names.contains(listed.value(1)), qPrintable(names.join(',')));
    } else {
        QCOMPARE(names, listed);
    }
}

void tst_ServiceSimulator::restartKeepsDataFaultsAndRequests()
{
    Scenario scenario = clientServer();
    scenario.passwordHash.reset();
    scenario.taskStepMs = -1;
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    service.setFault("GET RULE LIST", Fault::reply("still faulty"));
    {
        // The scope closes this client's queues before the service is stopped; each round below
        // opens its own on the new ones.
        RawClient client;
        QVERIFY(client.send("CLIENT FIRST TIME PASSWORD:" + hash));
        QCOMPARE(client.receive().value_or("(none)"),
                 std::string("SERVER SET FIRST TIME PASSWORD SUCCESSFULLY"));
        QVERIFY(client.send("VERIFY RECORD ID: 2"));
        QCOMPARE(client.receive().value_or("(none)"), std::string("VERIFY TASK ADDED TO QUEUE"));
    }
    std::vector<std::string> expected{"CLIENT FIRST TIME PASSWORD:" + hash, "VERIFY RECORD ID: 2"};

    // The second round restarts a service that has been restarted before, and expects the same
    // data and a growing list of requests.
    for (int round = 1; round <= 2; ++round) {
        service.stop();
        // stop() must remove the objects as the destructor does, while the ServiceSimulator keeps
        // its data for the next start().
        QVERIFY(!service.running());
        QVERIFY_EXCEPTION_THROWN(bip::named_mutex(bip::open_only, SystemLayout::mutexName().c_str()),
                                 bip::interprocess_exception);
        QVERIFY_EXCEPTION_THROWN(bip::message_queue(bip::open_only, SystemLayout::sendQueueName().c_str()),
                                 bip::interprocess_exception);

        QVERIFY2(service.start(), service.errorText().c_str());
        QVERIFY(service.running());
        bip::named_mutex mutex(bip::open_only, SystemLayout::mutexName().c_str());
        QVERIFY(mutex.try_lock());
        mutex.unlock();
        RawClient client;
        // The data of before the stop: the password set then, the task
        // started then.
        QVERIFY(client.send("CLIENT PASSWORD:" + hash));
        QCOMPARE(client.receive().value_or("(none)"), std::string("PASSWORD OK"));
        QVERIFY(client.send("GET TASK LIST"));
        QCOMPARE(client.receive().value_or("(none)"), std::string("FOUND TASKS: 1"));
        std::string payload;
        std::vector<std::size_t> sizes;
        // Takes the rest of the task list out of the queue, so that the next reply read belongs to
        // the rule request.
        QVERIFY(client.receivePayload(payload, sizes));
        // The faults set before the stop.
        QVERIFY(client.send("GET RULE LIST"));
        QCOMPARE(client.receive().value_or("(none)"), std::string("still faulty"));
        // A hold keeps requests unread in the new queue.
        service.holdRequests(true);
        // Injected and not sent by the client, but treated the same once released: it is answered
        // and recorded.
        QVERIFY(service.injectRequest("HELLO:2.1.0"));
        QCOMPARE(service.pendingRequests(), std::size_t(1));
        service.holdRequests(false);
        QCOMPARE(client.receive().value_or("(none)"), std::string("ok"));
        // Each round adds four requests to the two from before the first stop: 6 texts after round
        // one, 10 after round two.
        expected.insert(expected.end(),
                        {"CLIENT PASSWORD:" + hash, "GET TASK LIST", "GET RULE LIST", "HELLO:2.1.0"});
        // Every request, from before and after each restart.
        QCOMPARE(service.requestTexts(), expected);
    }
    // Still one task after two restarts: it was neither lost nor started again.
    QCOMPARE(service.tasks().size(), std::size_t(1));
    QCOMPARE(service.tasks().front().get_task_type(), std::string("verification"));
}

void tst_ServiceSimulator::queueChangeTime_data()
{
    QTest::addColumn<long long>("initial");
    QTest::addColumn<QueueStep>("step");

    using QueueTime = ServiceSimulator::QueueTime;
    const long long fixed = 1700000000;
    // A change to the autonomous task list, which is what should move the queue time. The rows
    // vary how the time is handled around it.
    auto addTask = [](Scenario& s) {
        autonomous_task_short task;
        task.task_id_ = 99;
        task.status_ = 1;
        s.autonomousTasks.push_back(task);
    };

    QTest::newRow("scenario without a time") << 0LL << QueueStep([](ServiceSimulator&) { return 0LL; });
    QTest::newRow("time of the scenario") << fixed << QueueStep([=](ServiceSimulator&) { return fixed; });
    // Free storage is not part of the queues, so the time stays as it was.
    QTest::newRow("data changed without a time") << fixed << QueueStep([=](ServiceSimulator& service) {
        service.changeScenario([=](Scenario& s) { s.storageFree = 5; });
        return fixed;
    });
    QTest::newRow("task list changed") << fixed << QueueStep([=](ServiceSimulator& service) {
        service.changeScenario(addTask);
        return 0LL;
    });
    QTest::newRow("archive list changed") << fixed << QueueStep([](ServiceSimulator& service) {
        service.changeScenario([](Scenario& s) { s.autonomousArchives.pop_back(); });
        return 0LL;
    });
    // The step changes the list and sets a time as well. A time that the step has set itself is
    // kept, even one in the past, and is not replaced by the current second.
    QTest::newRow("time set to an earlier second") << fixed << QueueStep([=](ServiceSimulator& service) {
        service.changeScenario([=](Scenario& s) {
            addTask(s);
            s.queueChangedAt = 1000000000;
        });
        return 1000000000LL;
    });
    // The current second is read inside the step and handed out through `now`, which works because
    // changeScenario() has run the function by the time it returns. The test can then expect
    // exactly that second, even if the clock moves on before the question is asked.
    QTest::newRow("time set to the current second") << fixed << QueueStep([=](ServiceSimulator& service) {
        long long now = 0;
        service.changeScenario(
            [&](Scenario& s) {
                addTask(s);
                now = static_cast<long long>(std::time(nullptr));
                s.queueChangedAt = now;
            },
            QueueTime::AsSet);
        return now;
    });
    // AsSet takes the time as the step leaves it, also when the step did not touch it. Compare
    // "task list changed", where the same change without AsSet gives the current second.
    QTest::newRow("time kept as it was while the list changes")
        << fixed << QueueStep([=](ServiceSimulator& service) {
               service.changeScenario(addTask, QueueTime::AsSet);
               return fixed;
           });
    // Waiting for the reply makes sure the request has been carried out before the test asks for
    // the time.
    QTest::newRow("task started by a request") << fixed << QueueStep([](ServiceSimulator&) {
        RawClient client;
        client.send("DELETE AUTONOMOUS ARCHIVE ID:1");
        client.receive();
        return 0LL;
    });
}

void tst_ServiceSimulator::queueChangeTime()
{
    QFETCH(long long, initial);
    QFETCH(QueueStep, step);

    Scenario scenario = clientServer();
    scenario.mode = Scenario::Mode::Autonomous;
    scenario.autonomousArchives = hvsim::ScenarioGenerator::autonomousArchives(2, scenario.modules);
    scenario.taskStepMs = -1;
    scenario.queueChangedAt = initial;
    // Read before the service exists, and `after` once the reply is here. Every change in between
    // must fall into this range, which matters for the rows that expect the current second.
    const long long before = static_cast<long long>(std::time(nullptr));
    ServiceSimulator service(scenario);
    QVERIFY(service.start());
    const long long expected = step(service);
    RawClient client;
    QVERIFY(client.send("WHEN AUTONOMOUS QUEUE CHANGED"));
    const std::string reply = client.receive().value_or("(none)");
    const long long after = static_cast<long long>(std::time(nullptr));

    const std::string keyword = "AUTONOMOUS QUEUE WAS CHANGED AT: ";
    QCOMPARE(reply.substr(0, keyword.size()), keyword);
    const long long reported = std::stoll(reply.substr(keyword.size()));
    // The reply and the service's own copy of the scenario must agree on the time.
    QCOMPARE(service.scenario().queueChangedAt, reported);
    // 0 is the steps' way of saying "the current second", which cannot be known in advance; all
    // other values are compared exactly.
    if (expected != 0) {
        QCOMPARE(reply, keyword + std::to_string(expected));
    } else {
        // The second of the change, never one still to come.
        QVERIFY2(reported >= before && reported <= after,
                 qPrintable(QString("%1 not in %2..%3").arg(reported).arg(before).arg(after)));
    }
}

// Each row holds a request, the messages that belong to it, the first reply and the tasks added.
// The requests are defined once and reused, so the same bytes are refused in one mode and carried
// out in the other.
void tst_ServiceSimulator::commandRouting_data()
{
    QTest::addColumn<bool>("autonomous");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArrayList>("following");
    // The first message of the answer.
    QTest::addColumn<QByteArray>("reply");
    // The tasks the request added (see addedTasks).
    QTest::addColumn<QString>("tasks");

    const QByteArray h = QByteArray::fromStdString(hash);
    const QByteArray settings = QByteArray::fromStdString(settingsArchive());
    const QByteArray files =
        QByteArray::fromStdString(ArchiveCodec::encode(std::vector<std::string>{"etc/hosts"}));
    // The file restores end with this number, which tells the service how many bytes of file names
    // follow.
    const QByteArray length = QByteArray::number(files.size());
    const QByteArray rule = QByteArray::fromStdString(ArchiveCodec::encode(global_rule_short_req()));
    // Lists without a keyword begin with their length message, so for an empty list that number is
    // the first reply.
    const QByteArray emptyList =
        QByteArray::number(static_cast<qulonglong>(ArchiveCodec::encode(std::vector<std::string>()).size()));
    const QByteArray autonomousActive("CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE");
    const QByteArray notAutonomous("CLIENT AUTONOMOUS MODE IS NOT ACTIVE");
    const QByteArray noServer("NO CONNECTION WITH HALVANE SERVER");
    const QByteArray unknown("UNKNOWN COMMAND");
    const QByteArray noDirectory("CATALOG DOES NOT EXIST: /no/such/directory");

    // `following` holds the messages sent after the text, such as settings, a rule or file names.
    // It is empty for a request that consists of one message.
    struct Request
    {
        const char* name;
        QByteArray text;
        QByteArrayList following;
    };
    // The ids at the end are each followed by a space, also the last one.
    const QByteArray restoreFields = h + ":PWD_SEPARATE:/tmp/back:SEPARATE:1 ";
    const Request restoreChain{"restore chain", "RESTORE ARCHIVES CHAIN:" + restoreFields, {settings}};
    const Request restoreWithoutDeployment{"restore without deployment",
                                           "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:" + restoreFields,
                                           {settings}};
    const Request restoreAutonomous{
        "autonomous restore", "RESTORE AUTONOMOUS ARCHIVE:1:SEPARATE:/tmp/back:SEPARATE:", {settings}};
    const Request deleteArchive{"delete archive", "DELETE ARCHIVE ID:1:PWD_SEPARATE:" + h, {}};
    const Request deleteAutonomous{"delete autonomous archive", "DELETE AUTONOMOUS ARCHIVE ID:1", {}};
    const Request verify{"verify", "VERIFY RECORD ID: 1", {}};
    const Request restoreFiles{"restore files",
                               "RESTORE FILES FROM RECORD ID:" + h + ":PWD_SEPARATE:1:/tmp/back:" + length,
                               {files}};
    const Request restoreAutonomousFiles{
        "restore autonomous files", "RESTORE FILES FROM AUTONOMOUS ARCHIVE:1:/tmp/back:" + length, {files}};
    const Request ruleList{"rule list", "GET RULE LIST", {}};
    const Request deleteRule{"delete rule", "DELETE RULE ID:1", {}};
    const Request addRule{"add rule", "ADD NEW RULE IN GS", {rule}};
    const Request urgentBackup{
        "urgent backup", "URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1", {settings}};

    // Each command of the other mode is refused, and whatever followed it
    // is still read with it.
    for (const Request& r : {restoreChain, restoreWithoutDeployment, deleteArchive, verify, restoreFiles,
                             ruleList, deleteRule, addRule})
        QTest::addRow("autonomous refuses %s", r.name)
            << true << true << r.text << r.following << autonomousActive << "";
    for (const Request& r : {restoreAutonomous, deleteAutonomous, restoreAutonomousFiles}) {
        // `connected` is true here and false in the next row, with the same reply expected: a
        // wrong mode is reported whether or not there is a server.
        QTest::addRow("client-server refuses %s", r.name)
            << false << true << r.text << r.following << notAutonomous << "";
        // The mode is checked before the server connection.
        QTest::addRow("client-server without server refuses %s", r.name)
            << false << false << r.text << r.following << notAutonomous << "";
    }

    // Without a backup server, what goes to it is refused...
    for (const Request& r :
         {Request{"password presence", "DOES SERVER HAVE CLIENT PASSWORD?", {}},
          Request{"first-time password", "CLIENT FIRST TIME PASSWORD:" + h, {}},
          Request{"password check", "CLIENT PASSWORD:" + h, {}},
          Request{"password change", "SET NEW CLIENT PASSWORD:" + h + ":PWD_SEPARATE:" + h, {}},
          Request{"archive list", "GET ARCHIVE LIST:all", {}}, restoreChain, restoreWithoutDeployment,
          deleteArchive, verify, restoreFiles, ruleList, deleteRule, addRule,
          Request{"task list", "GET TASK LIST", {}}, urgentBackup})
        QTest::addRow("no server refuses %s", r.name)
            << false << false << r.text << r.following << noServer << "";
    // ...and what the client answers itself is answered.
    const QList<std::pair<Request, QByteArray>> local{
        {{"mode", "GET ACTIVE MODE STATUS", {}}, "CLIENT AUTONOMOUS MODE DISABLED"},
        {{"module list", "GET MODULE LIST", {}}, "FOUND MODULES: 1"},
        {{"archiving support", "DOES MODULE SUPPORT ARCHIVING:filesystem", {}}, "MODULE SUPPORTS ARCHIVING"},
        {{"crypto algorithms", "GET SUPPORTED CRYPTO ALGORITHMS", {}}, emptyList},
        {{"file list", "GET FILE LIST OF RECORD IF:1", {}}, emptyList},
        {{"queue change", "WHEN AUTONOMOUS QUEUE CHANGED", {}},
         "AUTONOMOUS QUEUE WAS CHANGED AT: 1700000000"},
        {{"queue info", "GET AUTONOMOUS QUEUE INFO", {}}, "AUTONOMOUS QUEUE INFO:0:0"},
        {{"header labels", "GET MODULE HEADER LABELS:filesystem", {}}, "LOOK MODULE HEADER LABELS"},
        {{"resource list", "GET MODULE RESOURCE LIST:filesystem", {}}, "LOOK MODULE RESOURCE LIST"},
        {{"LS", "LS localhost@/no/such/directory", {}}, noDirectory},
        {{"DIRLS", "DIRLS localhost@/no/such/directory", {}}, noDirectory},
        {{"BLOCK_DEVICES_LS", "BLOCK_DEVICES_LS localhost@/no/such/directory", {}}, noDirectory},
    };
    // These replies need no backup server. For lists it is the first message that is compared;
    // commandRouting() reads past the rest.
    for (const auto& [r, reply] : local)
        QTest::addRow("no server answers %s", r.name)
            << false << false << r.text << r.following << reply << "";
    // In autonomous mode nothing waits for a server.
    QTest::newRow("autonomous without server answers task list")
        << true << false << QByteArray("GET TASK LIST") << QByteArrayList{}
        << QByteArray("FOUND AUTONOMOUS TASKS: 0") << "";
    QTest::newRow("autonomous without server answers archive list")
        << true << false << QByteArray("GET ARCHIVE LIST:all") << QByteArrayList{}
        << QByteArray("FOUND AUTONOMOUS ARCHIVES: 2") << "";

    // Commands carried out in their own mode, among them the pairs whose
    // prefixes share their beginning.
    QTest::newRow("restore chain") << false << true << restoreChain.text << restoreChain.following
                                   << QByteArray("RESTORE TASK ADDED TO QUEUE. TASK ID: 1") << "restore";
    // Its beginning is the same as that of the restore chain above. Matching too short a prefix
    // would start a plain "restore" task, which the last column would show.
    QTest::newRow("restore chain without deployment")
        << false << true << restoreWithoutDeployment.text << restoreWithoutDeployment.following
        << QByteArray("RESTORE TASK ADDED TO QUEUE. TASK ID: 1") << "restore without deployment";
    QTest::newRow("first-time password beside password check")
        << false << true << QByteArray("CLIENT FIRST TIME PASSWORD:" + h) << QByteArrayList{}
        << QByteArray("SERVER ALREADY HAS CLIENT PASSWORD. FIRST TIME PASSWORD NOT SET") << "";
    QTest::newRow("password check beside first-time password")
        << false << true << QByteArray("CLIENT PASSWORD:" + h) << QByteArrayList{}
        << QByteArray("PASSWORD OK") << "";
    // The reply speaks of a queue but no task is added to the lists, unlike the autonomous
    // deletion below, which adds a task of type 3.
    QTest::newRow("delete archive") << false << true << deleteArchive.text << deleteArchive.following
                                    << QByteArray("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW") << "";
    QTest::newRow("restore files") << false << true << restoreFiles.text << restoreFiles.following
                                   << QByteArray("RESTORE FILES TASK ADDED TO QUEUE. TASK ID: 1. FILES: 1")
                                   << "restore files";
    QTest::newRow("urgent backup") << false << true << urgentBackup.text << urgentBackup.following
                                   << QByteArray("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: 1")
                                   << "urgent backup";
    QTest::newRow("autonomous restore")
        << true << true << restoreAutonomous.text << restoreAutonomous.following
        << QByteArray("AUTONOMOUS RESTORE TASK ADDED TO QUEUE. TASK ID: 1") << "type 2";
    QTest::newRow("delete autonomous archive")
        << true << true << deleteAutonomous.text << deleteAutonomous.following
        << QByteArray("DELETE ARCHIVE REQUEST IS IN THE QUEUE NOW") << "type 3";
    QTest::newRow("restore autonomous files")
        << true << true << restoreAutonomousFiles.text << restoreAutonomousFiles.following
        << QByteArray("GRANULAR RESTORE TASK ADDED TO QUEUE. TASK ID: 1. FILES: 1") << "type 4";
    // The same bytes as in the client-server row above: here the backup becomes an autonomous task
    // of type 1, there a server task.
    QTest::newRow("autonomous urgent backup")
        << true << true << urgentBackup.text << urgentBackup.following
        << QByteArray("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: 1") << "type 1";

    // What begins like a command without being one.
    for (const char* text :
         {"", "GET ARCHIVE LIST", "LS", "ls /", " HELLO:2.1.0", "RESTORE ARCHIVES CHAIN 1 2",
          "RESTORE FILES FROM RECORD", "GET SOMETHING ELSE"}) {
        QTest::addRow("unknown \"%s\"", text)
            << false << true << QByteArray(text) << QByteArrayList{} << unknown << "";
        // The same text without a server must also give the unknown command reply: the service has
        // to recognise a command before it reports the lack of a connection.
        QTest::addRow("unknown \"%s\" without server", text)
            << false << false << QByteArray(text) << QByteArrayList{} << unknown << "";
    }
}

void tst_ServiceSimulator::commandRouting()
{
    QFETCH(bool, autonomous);
    QFETCH(bool, connected);
    QFETCH(QByteArray, request);
    QFETCH(QByteArrayList, following);
    QFETCH(QByteArray, reply);
    QFETCH(QString, tasks);

    ServiceSimulator service(routingScenario(autonomous, connected));
    QVERIFY(service.start());
    RawClient client;
    QVERIFY(client.send(request.toStdString()));
    for (const auto& message : following)
        QVERIFY(client.send(message.toStdString()));
    // A second request shows that the first one took exactly what followed
    // it and was answered once.
    const std::string next = "GET ACTIVE MODE STATUS";
    // Sent without waiting for the first answer, so it lies in the queue right behind the messages
    // that belong to the first request. A service that took too many of them would swallow it.
    QVERIFY(client.send(next));

    const auto first = client.receive();
    QVERIFY(first);
    QCOMPARE(QByteArray::fromStdString(*first), reply);
    const std::string nextReply =
        autonomous ? "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE" : "CLIENT AUTONOMOUS MODE DISABLED";
    // The rest of a list answer, then the second reply.
    bool nextAnswered = false;
    // After the first message of a list at most two more are expected, its length and its archive,
    // and then the second reply. Four tries are therefore enough, and a timeout fails at once.
    for (int i = 0; i < 4 && !nextAnswered; ++i) {
        const auto message = client.receive();
        QVERIFY(message);
        nextAnswered = *message == nextReply;
    }
    QVERIFY(nextAnswered);

    const auto requests = service.requests();
    // A refused request must still take the messages that belong to it. One left behind would be
    // recorded as a third request.
    QCOMPARE(requests.size(), std::size_t(2));
    QCOMPARE(QByteArray::fromStdString(requests[0].message), request);
    QByteArrayList received;
    for (const auto& message : requests[0].following)
        received << QByteArray::fromStdString(message);
    QCOMPARE(received, following);
    QCOMPARE(requests[1].text(), next);
    // Refused and unknown requests expect an empty text here, so they must not leave a task
    // behind.
    QCOMPARE(addedTasks(service), tasks);
}

void tst_ServiceSimulator::catalogWordsChooseWhatIsListed_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("names");

    // The directory holds a subdirectory and a plain file, no block device.
    QTest::newRow("LS") << "LS " << QStringList{"..", "sub", "a.txt"};
    QTest::newRow("DIRLS") << "DIRLS " << QStringList{"..", "sub"};
    // BLOCK_DEVICES_LS leaves out plain files; with no block device in the directory the result is
    // the same as for DIRLS.
    QTest::newRow("BLOCK_DEVICES_LS") << "BLOCK_DEVICES_LS " << QStringList{"..", "sub"};
}

void tst_ServiceSimulator::catalogWordsChooseWhatIsListed()
{
    QFETCH(QString, word);
    QFETCH(QStringList, names);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("sub"));
    QFile file(dir.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    ServiceSimulator service;
    QVERIFY(service.start());
    RawClient client;
    // All three words are sent with the suffix, and the path has no slash at the end. Neither may
    // change what is listed.
    QVERIFY(client.send((word + "localhost@" + dir.path() + ":SEPARATE:plain").toStdString()));
    QCOMPARE(client.receive().value_or(""), std::string("LOOK CATALOG"));
    std::string payload;
    std::vector<std::size_t> sizes;
    QVERIFY(client.receivePayload(payload, sizes));
    std::vector<serialized_path> entries;
    QVERIFY(ArchiveCodec::decode(payload, entries));
    QStringList listed;
    for (const auto& entry : entries)
        listed << QString::fromStdString(entry.path);
    // The listing starts with the directory itself, whose name is known only at run time; the rows
    // therefore hold what comes after it.
    QCOMPARE(listed, QStringList{dir.path()} + names);
}

void tst_ServiceSimulator::shippedScenariosLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("autonomous");
    QTest::newRow("client-server") << "client-server" << false;
    QTest::newRow("autonomous") << "autonomous" << true;
}

void tst_ServiceSimulator::shippedScenariosLoad()
{
    QFETCH(QString, name);
    QFETCH(bool, autonomous);
    Scenario scenario;
    std::string error;
    // Loads the sample by its name, through the same reader that the parse tests below use with
    // text, and prints the reader's error when it fails.
    QVERIFY2(hvsim::ScenarioJson::load(hvsim::ScenarioJson::samplePath(name.toStdString()), scenario, error),
             error.c_str());
    QCOMPARE(scenario.mode == Scenario::Mode::Autonomous, autonomous);
    QVERIFY(!scenario.modules.empty());
    QCOMPARE(scenario.modules.front().system_name, std::string("filesystem"));
    QVERIFY(scenario.modules.front().filesystem);
    // Checks the archive list that belongs to the scenario's own mode; the other one may be empty.
    QVERIFY(autonomous ? !scenario.autonomousArchives.empty() : !scenario.archives.empty());
}

void tst_ServiceSimulator::misspeltScenarioKeyIsRefused()
{
    Scenario scenario;
    std::string error;
    // The key in the text is misspelt on purpose. An unknown key must be an error with its place,
    // counted from 0, and not be ignored, or a typing error would quietly leave a default value.
    QVERIFY(!hvsim::ScenarioJson::parse(
        R"({"mode": "autonomous", "archives": [{"id": 1, "verfication": 3}]})", scenario, error));
    QCOMPARE(error, std::string("scenario.archives[0] has an unknown key \"verfication\""));
    // The text asked for autonomous mode before the bad key, yet the scenario keeps its initial
    // mode: a failed parse must not leave half of its values behind.
    QVERIFY(scenario.mode == Scenario::Mode::ClientServer);
}

// A scenario names what the browser lists for a path; a listing that is not
// a list of texts is refused with its place.
void tst_ServiceSimulator::catalogsComeFromTheScenario()
{
    Scenario scenario;
    std::string error;
    QVERIFY2(hvsim::ScenarioJson::parse(
                 R"({"catalogs": {"/home": ["/home", "quilo", "My Files"], "C:/": []}})", scenario, error),
             error.c_str());
    // The size has to be checked first, because the [] below adds an empty entry for a key that is
    // not there, and the check for "C:/" would then pass without it.
    QCOMPARE(scenario.catalogs.size(), std::size_t(2));
    QCOMPARE(scenario.catalogs["/home"], (std::vector<std::string>{"/home", "quilo", "My Files"}));
    QVERIFY(scenario.catalogs["C:/"].empty());
    // A single text in place of a list. The error has to name the entry, here "catalogs./home", so
    // that it can be found in a long scenario.
    QVERIFY(!hvsim::ScenarioJson::parse(R"({"catalogs": {"/home": "quilo"}})", scenario, error));
    QVERIFY2(error.find("catalogs./home") != std::string::npos, error.c_str());
}

// A QCoreApplication without a GUI is enough for these tests. The .moc file is included here
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ServiceSimulator)
#include "tst_service_simulator.moc"
