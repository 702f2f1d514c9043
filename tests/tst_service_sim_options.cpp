// hvc-service-sim as a program: the options it lists, how it refuses bad
// arguments, and a service started from the command line with the data its
// options asked for.

#include "ArchiveCodec.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "global_task_short.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/interprocess/ipc/message_queue.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>

#include <optional>

namespace bip = boost::interprocess;

namespace {

// Takes the build directory that TestEnvironment reports; when that is empty, it starts from the
// directory of the running test and goes one level up. applicationDirPath() needs the application
// object, so this must not run during static initialisation.
QString program()
{
    const QString build = TestEnvironment::buildDir();
    return (build.isEmpty() ? QCoreApplication::applicationDirPath() + "/.." : build) +
           "/sim/hvc-service-sim";
}

// Boost.Interprocess takes absolute deadlines in UTC, not durations. A local time here would shift
// each timeout by the offset of the time zone.
boost::posix_time::ptime inMs(int ms)
{
    return boost::posix_time::microsec_clock::universal_time() + boost::posix_time::milliseconds(ms);
}

// One request and the first `count` messages of its answer, on the queues
// of the current SystemLayout names; fewer when no more come.
std::vector<std::string> exchange(const std::string& request, std::size_t count)
{
    // open_only throws interprocess_exception when a queue does not exist, so callers first wait
    // for the program's "Ctrl-C stops" line.
    bip::message_queue toService(bip::open_only, SystemLayout::sendQueueName().c_str());
    bip::message_queue fromService(bip::open_only, SystemLayout::receiveQueueName().c_str());
    std::vector<std::string> messages;
    if (!toService.timed_send(request.data(), request.size(), 0, inMs(3000)))
        return messages;
    // timed_receive() throws when the buffer is smaller than the queue's largest message, whatever
    // the size of the message that is waiting.
    std::vector<char> buffer(SystemLayout::messageSize);
    // The 3 seconds count anew for each message, so three expected messages may take up to 9
    // seconds after the request is sent.
    while (messages.size() < count) {
        bip::message_queue::size_type received = 0;
        unsigned int priority = 0;
        if (!fromService.timed_receive(buffer.data(), buffer.size(), received, priority, inMs(3000)))
            break;
        messages.emplace_back(buffer.data(), received);
    }
    return messages;
}

// One request and the first message of its answer, on the queues of the
// current SystemLayout names.
std::optional<std::string> ask(const std::string& request)
{
    bip::message_queue toService(bip::open_only, SystemLayout::sendQueueName().c_str());
    bip::message_queue fromService(bip::open_only, SystemLayout::receiveQueueName().c_str());
    // Takes one message and leaves the rest of a longer answer in the queue, where the next call
    // would read it as its own reply. A request with a list for an answer therefore has to come
    // last.
    if (!toService.timed_send(request.data(), request.size(), 0, inMs(3000)))
        return std::nullopt;
    std::vector<char> buffer(SystemLayout::messageSize);
    bip::message_queue::size_type received = 0;
    unsigned int priority = 0;
    if (!fromService.timed_receive(buffer.data(), buffer.size(), received, priority, inMs(3000)))
        return std::nullopt;
    return std::string(buffer.data(), received);
}

} // namespace

// QtTest runs each slot once for every row of the slot named like it with "_data". The rows hold
// the command lines and the expected output; the slots start the real program as a child process
// and look at its streams, exit code and queues.
class tst_ServiceSimOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helpListsEveryOption_data();
    void helpListsEveryOption();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void optionsReachTheService();
    void listsWrittenOtherwise_data();
    void listsWrittenOtherwise();
};

void tst_ServiceSimOptions::initTestCase()
{
    // When initTestCase() fails, QtTest runs none of the other slots, so a program that was not
    // built gives one failure with its path.
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
}

void tst_ServiceSimOptions::helpListsEveryOption_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("long") << "--help";
    QTest::newRow("short") << "-h";
}

void tst_ServiceSimOptions::helpListsEveryOption()
{
    QFETCH(QString, option);
    QProcess process;
    // "not read" is no valid count, yet exit code 0 is expected: help has to be handled before the
    // option values are checked.
    process.start(program(), {option, "--archives", "not read"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(help.startsWith("Usage: hvc-service-sim [options]\n\nCreates the exchange lock "
                             "\"Halvane_HVC_mutex\" and the queues\n"),
             qPrintable(help));
    const QStringList options{"--scenario <FILE>",
                              "--mode <MODE>",
                              "--required-version <V>",
                              "--no-server",
                              "--password-hash <HASH>",
                              "--no-password",
                              "--archives <N>",
                              "--autonomous-archives <N>",
                              "--tasks <N>",
                              "--autonomous-tasks <N>",
                              "--rules <N>",
                              "--listing-lines <N>",
                              "--listing-archive <ID>",
                              "--synthesize-listings",
                              "--task-step-ms <MS>",
                              "--listing-delay-ms <MS>",
                              "--open-archives",
                              "--padded-lengths",
                              "--suffix <TEXT>",
                              "-h, --help"};
    // The line break and two spaces in front tie the match to the start of an entry, so an option
    // merely mentioned in another one's description does not count.
    for (const QString& listed : options)
        QVERIFY2(help.contains("\n  " + listed + " "), qPrintable(listed));
}

void tst_ServiceSimOptions::badArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The first line written to the standard error stream.
    QTest::addColumn<QString>("message");
    // Whether the usage follows it.
    QTest::addColumn<bool>("usage");

    // The rows append the option's name: bad + "tasks" ends in "value for --tasks".
    const QString bad = "hvc-service-sim: bad or missing value for --";
    QTest::newRow("value missing at the end")
        << QStringList{"--archives"} << "hvc-service-sim: Missing value after '--archives'." << true;
    QTest::newRow("count not a number") << QStringList{"--archives", "many"} << bad + "archives" << true;
    QTest::newRow("negative count") << QStringList{"--tasks", "-3"} << bad + "tasks" << true;
    QTest::newRow("count with a fraction")
        << QStringList{"--listing-lines", "2.5"} << bad + "listing-lines" << true;
    QTest::newRow("count with an exponent") << QStringList{"--rules", "1e3"} << bad + "rules" << true;
    QTest::newRow("empty count") << QStringList{"--autonomous-tasks", ""} << bad + "autonomous-tasks" << true;
    QTest::newRow("step not a number")
        << QStringList{"--task-step-ms", "1.5"} << bad + "task-step-ms" << true;
    QTest::newRow("step too large") << QStringList{"--task-step-ms", "99999999999"} << bad + "task-step-ms"
                                    << true;
    QTest::newRow("delay not a number")
        << QStringList{"--listing-delay-ms", "ten"} << bad + "listing-delay-ms" << true;
    // One letter short of --archives: abbreviated options are not accepted.
    QTest::newRow("unknown option") << QStringList{"--archive", "3"}
                                    << "hvc-service-sim: Unknown option 'archive'." << true;
    QTest::newRow("stray argument") << QStringList{"--no-server", "stray"}
                                    << "hvc-service-sim: unexpected argument stray" << true;
    QTest::newRow("unknown mode") << QStringList{"--mode", "standalone"}
                                  << "hvc-service-sim: --mode must be client-server or autonomous" << false;
}

void tst_ServiceSimOptions::badArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QFETCH(bool, usage);

    // Names of its own, in case one of the rows were taken for a good start.
    TestEnvironment environment;
    QProcess process;
    // The suffix goes first because the row's arguments must stay at the end. With "--archives"
    // alone, anything placed after it could be taken as its value.
    process.start(program(), QStringList{"--suffix", environment.suffix()} + arguments);
    // A row accepted by mistake would leave the service running, and this wait would then give up
    // after 10 seconds and fail.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    const QString error = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(error.section('\n', 0, 0), message);
    QCOMPARE(error.contains("\nUsage: hvc-service-sim [options]\n"), usage);
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

void tst_ServiceSimOptions::optionsReachTheService()
{
    TestEnvironment environment;
    QProcess process;
    // Each option gets a value that shows in the output or in an answer below. A step of -1 is
    // accepted here, while the data rows above expect --tasks to refuse -3.
    process.start(program(),
                  {"--mode", "autonomous", "--autonomous-archives", "4", "--task-step-ms", "-1",
                   "--required-version", "9.9.9", "--no-password", "--suffix", environment.suffix()});
    QVERIFY(process.waitForStarted(10000));
    QByteArray error;
    // readAllStandardError() hands out each byte once and the line may come in pieces. The macro
    // evaluates the expression again and again, so every try appends what is new and searches the
    // whole text so far.
    QTRY_VERIFY_WITH_TIMEOUT((error += process.readAllStandardError()).contains("Ctrl-C stops"), 10000);
    QVERIFY(error.contains("autonomous mode, serving Halvane_HVC_mutex" + environment.suffix().toUtf8()));

    QCOMPARE(ask("HELLO:2.1.0").value_or("(none)"),
             std::string("WRONG UTILITY VERSION. CLIENT VERSION:9.9.9"));
    QCOMPARE(ask("DOES SERVER HAVE CLIENT PASSWORD?").value_or("(none)"),
             std::string("SERVER HASN'T CLIENT PASSWORD"));
    // The length and the archive that follow this keyword stay unread, which does no harm as this
    // is the last question.
    QCOMPARE(ask("GET ARCHIVE LIST:all").value_or("(none)"), std::string("FOUND AUTONOMOUS ARCHIVES: 4"));

    // On Unix this sends SIGTERM. NormalExit with code 0 below shows that the program handles the
    // signal and ends by itself; death by the signal would be reported as a crash.
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    error += process.readAllStandardError();
    QVERIFY(error.contains("hvc-service-sim: stopped, objects removed"));
    QVERIFY_EXCEPTION_THROWN(bip::named_mutex(bip::open_only, SystemLayout::mutexName().c_str()),
                             bip::interprocess_exception);
    // One line per request.
    const QList<QByteArray> lines = process.readAllStandardOutput().trimmed().split('\n');
    // Three questions were asked. trimmed() keeps the final line end from adding a fourth, empty
    // line.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains("HELLO:2.1.0"));
}

void tst_ServiceSimOptions::listsWrittenOtherwise_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("leftOpen");
    QTest::addColumn<bool>("padded");
    QTest::newRow("as usual") << QStringList() << false << false;
    QTest::newRow("archives left open") << QStringList{"--open-archives"} << true << false;
    QTest::newRow("lengths padded") << QStringList{"--padded-lengths"} << false << true;
    QTest::newRow("both") << QStringList{"--padded-lengths", "--open-archives"} << true << true;
}

// The task list on the wire: its keyword, its length message and its
// archive, written as the options say.
void tst_ServiceSimOptions::listsWrittenOtherwise()
{
    QFETCH(QStringList, options);
    QFETCH(bool, leftOpen);
    QFETCH(bool, padded);
    TestEnvironment environment;
    QProcess process;
    process.start(program(), QStringList{"--tasks", "2", "--suffix", environment.suffix()} + options);
    QVERIFY(process.waitForStarted(10000));
    QByteArray error;
    QTRY_VERIFY_WITH_TIMEOUT((error += process.readAllStandardError()).contains("Ctrl-C stops"), 10000);

    // The text has 13 characters; the count of 14 adds the zero byte that ends the literal. Three
    // messages are the keyword, the length and the archive, which for two tasks fits into one
    // message.
    const std::vector<std::string> messages = exchange(std::string("GET TASK LIST", 14), 3);
    process.terminate();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);

    // Must precede the indexing below: QCOMPARE leaves the function on a mismatch, as when
    // exchange() ran into its timeout.
    QCOMPARE(messages.size(), std::size_t(3));
    QCOMPARE(messages[0], std::string("FOUND TASKS: 2"));
    const std::string& payload = messages[2];
    const std::string digits = std::to_string(payload.size());
    // For a payload of 300 bytes the message is "300", or " 300\n" when padded. The number counts
    // the bytes really sent, so an archive left open announces one less.
    QCOMPARE(messages[1], padded ? " " + digits + "\n" : digits);
    QCOMPARE(payload.back() == '\n', !leftOpen);
    // Either way the list as Boost writes it, closing line end aside.
    std::vector<global_task_short> tasks;
    QVERIFY(ArchiveCodec::decode(payload, tasks));
    QCOMPARE(tasks.size(), std::size_t(2));
    // encode() ends its archive with a line end, so a payload left open needs one added before the
    // two can be equal byte for byte.
    QCOMPARE(ArchiveCodec::encode(tasks), leftOpen ? payload + "\n" : payload);
}

// Creates a QCoreApplication without a GUI, which program() relies on. The .moc file is included
// below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(tst_ServiceSimOptions)
#include "tst_service_sim_options.moc"
