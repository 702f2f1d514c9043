// The receiver of an archive's file listing, without a window: how it judges
// the length and the chunks, how it gives up, and that a turn of polling
// ends on time however fast the messages come.

#include "AllocationCounter.h"
#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "EndlessPayload.h"
#include "FileListingReceiver.h"
#include "MemoryMessageSource.h"
#include "MessageChannel.h"
#include "ServiceQueues.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QElapsedTimer>
#include <QtTest>

#include <chrono>
#include <thread>

using hvsim::Fault;
using State = FileListingReceiver::State;

namespace {

const std::vector<std::string> shortListing{
    "-rw-r--r-- root/root 1024 2026-11-30 22:10 home/user/My file.txt",
    "/bin/tar: Removing leading `/' from member names", ""};

// A listing whose archive takes several chunks.
std::vector<std::string> longListing()
{
    std::vector<std::string> lines;
    for (int i = 0; i < 3000; ++i)
        lines.push_back("-rw-r--r-- root/root " + std::to_string(i) + " 2026-11-30 22:10 home/user/file" +
                        std::to_string(i) + ".txt");
    return lines;
}

// The messages a service sends for `payload`: the length, then the payload
// in one message or in full messages and a shorter last.
QByteArrayList messagesFor(const std::string& payload, const std::string& length = std::string())
{
    QByteArrayList messages{
        QByteArray::fromStdString(length.empty() ? std::to_string(payload.size()) : length)};
    for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
        messages << QByteArray::fromStdString(payload.substr(offset, SystemLayout::messageSize));
    return messages;
}

QStringList toQt(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << QString::fromStdString(line);
    return texts;
}

QStringList toQt(const FileListing& lines)
{
    QStringList texts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        texts << QString::fromUtf8(lines[i].data(), int(lines[i].size()));
    return texts;
}

FileListing stale()
{
    FileListing lines;
    lines.append("stale");
    return lines;
}

// A service that never stops sending a listing: a full message whenever asked, after
// `pace` (as if it took that long to arrive), up to `supply` messages;
// then nothing more comes.
class EndlessSource : public MessageSource
{
public:
    EndlessSource(std::chrono::microseconds pace, int supply)
        : pace_(pace), supply_(supply), payload_(hvsim::EndlessPayload::of(longListing(), 3221225472ULL))
    {
    }

    Outcome next(std::string& message, std::chrono::microseconds wait) override
    {
        if (given_ == 0) {
            message = "3221225472";
        } else if (given_ > supply_) {
            std::this_thread::sleep_for(wait);
            return Outcome::NothingYet;
        } else {
            std::this_thread::sleep_for(pace_);
            message = payload_.next();
        }
        ++given_;
        return Outcome::Message;
    }

    int given() const { return given_; }

private:
    std::chrono::microseconds pace_;
    int supply_;
    hvsim::EndlessPayload payload_;
    int given_ = 0;
};

} // namespace

class TestFileListingReceiver : public QObject
{
    Q_OBJECT

private slots:
    void init() { env = std::make_unique<TestEnvironment>(1); }
    void cleanup() { env.reset(); }

    // The same rules as every list, fed from memory one poll(0) at a time.
    void judgesTheMessages_data()
    {
        QTest::addColumn<QByteArrayList>("messages");
        QTest::addColumn<qulonglong>("limit"); // 0: the product's limit
        QTest::addColumn<int>("state");
        // Whether the payload then decodes, and to what.
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QStringList>("lines");
        const int complete = int(State::Complete);
        const int failed = int(State::Failed);

        const std::string one = ArchiveCodec::encode(shortListing);
        const std::string several = ArchiveCodec::encode(longListing());
        QVERIFY(several.size() > 2 * SystemLayout::messageSize);
        QTest::newRow("one message") << messagesFor(one) << 0ULL << complete << true << toQt(shortListing);
        QByteArrayList padded = messagesFor(one);
        padded.back().append(QByteArray(int(SystemLayout::messageSize) - padded.back().size(), '\0'));
        QTest::newRow("one message in a zero-filled buffer")
            << padded << 0ULL << complete << true << toQt(shortListing);
        QTest::newRow("in chunks") << messagesFor(several) << 0ULL << complete << true << toQt(longListing());
        QTest::newRow("an empty listing") << messagesFor(ArchiveCodec::encode(std::vector<std::string>()))
                                          << 0ULL << complete << true << QStringList();
        QTest::newRow("length at a lowered limit")
            << messagesFor(several) << qulonglong(several.size()) << complete << true << toQt(longListing());

        QByteArrayList after = messagesFor(one);
        after.back() += "junk";
        QTest::newRow("bytes after the listing") << after << 0ULL << failed << false << QStringList();
        after = messagesFor(several);
        after.back() += "junk";
        QTest::newRow("last chunk beyond the length") << after << 0ULL << failed << false << QStringList();
        QByteArrayList shortChunk = messagesFor(several);
        shortChunk[1].chop(1);
        QTest::newRow("chunk short of a full message before the end")
            << shortChunk << 0ULL << failed << false << QStringList();
        // As other services write lists: the length between blanks, the
        // archive without the line end Boost closes it with.
        QTest::newRow("length with a blank")
            << messagesFor(one, " " + std::to_string(one.size())) << 0ULL << complete << true << toQt(shortListing);
        QTest::newRow("length between blanks, in chunks")
            << messagesFor(several, "\t" + std::to_string(several.size()) + " \r\n") << 0ULL << complete << true
            << toQt(longListing());
        QTest::newRow("listing left open") << messagesFor(hvsim::openArchiveText(shortListing)) << 0ULL << complete
                                           << true << toQt(shortListing);
        QTest::newRow("listing left open, in chunks")
            << messagesFor(hvsim::openArchiveText(longListing())) << 0ULL << complete << true << toQt(longListing());
        QTest::newRow("empty listing left open, length padded")
            << messagesFor(hvsim::openArchiveText(std::vector<std::string>()),
                           " " + std::to_string(hvsim::openArchiveText(std::vector<std::string>()).size()) + "\n")
            << 0ULL << complete << true << QStringList();
        QTest::newRow("length with a blank inside")
            << messagesFor(one, "1 " + std::to_string(one.size())) << 0ULL << failed << false << QStringList();
        QTest::newRow("length with junk after it") << messagesFor(one, std::to_string(one.size()) + "abc")
                                                   << 0ULL << failed << false << QStringList();
        QTest::newRow("length above the limit")
            << QByteArrayList{"4294967297"} << 0ULL << failed << false << QStringList();
        QTest::newRow("length above a lowered limit")
            << messagesFor(several) << qulonglong(several.size() - 1) << failed << false << QStringList();
        QTest::newRow("source broken after the length")
            << QByteArrayList{"500"} << 0ULL << failed << false << QStringList();

        // The framing agrees; the archive does not.
        const std::string header = "22 serialization::archive 19 0 0 ";
        QCOMPARE(one.substr(0, header.size() + 2), header + "3 ");
        const std::string huge = header + "50000000" + one.substr(header.size() + 1);
        QTest::newRow("huge count") << messagesFor(huge) << 0ULL << complete << false << QStringList();
        QTest::newRow("cut inside a line")
            << messagesFor(one.substr(0, one.size() - 20)) << 0ULL << complete << false << QStringList();
        QTest::newRow("string length of 3 GB")
            << messagesFor("22 serialization::archive 19 0 0 1 0 3000000000 ab\n") << 0ULL << complete
            << false << QStringList();
    }
    void judgesTheMessages()
    {
        QFETCH(QByteArrayList, messages);
        QFETCH(qulonglong, limit);
        QFETCH(int, state);
        QFETCH(bool, decoded);
        if (limit != 0)
            SystemLayout::useMaximumPayloadForTests(limit);
        std::deque<std::string> queued;
        for (const QByteArray& m : messages)
            queued.push_back(m.toStdString());
        MemoryMessageSource source(std::move(queued));
        FileListingReceiver receiver(source, 60);
        QCOMPARE(int(receiver.state()), int(State::WaitingForLength));
        // One message per turn when the turn has no time.
        int turns = 0;
        while (receiver.pending() && turns < 100) {
            receiver.poll(0);
            ++turns;
        }
        QCOMPARE(int(receiver.state()), state);
        if (receiver.state() != State::Complete)
            return;
        QCOMPARE(turns, messages.size());
        QCOMPARE(receiver.receivedBytes(), receiver.expectedBytes());

        FileListing lines = stale();
        bool taken = false;
        std::size_t largest = 0;
        {
            const AllocationCounter counter;
            taken = receiver.takeLines(lines);
            largest = counter.largestRequest();
        }
        QCOMPARE(taken, decoded);
        QTEST(toQt(lines), "lines");
        // Whatever the payload claims, nothing much larger than itself is
        // asked for.
        QVERIFY2(largest <= 2 * receiver.expectedBytes() + 64 * 1024, qPrintable(QString::number(largest)));
    }

    // The rest of a listing nobody waits for any more: still judged and
    // counted to the end of the transfer, so that the caller knows when it
    // is over, but nothing of it is kept.
    void aDiscardedListingIsCountedNotKept_data()
    {
        QTest::addColumn<int>("discardAfter"); // messages taken before
        QTest::addColumn<bool>("broken");
        QTest::newRow("before the length") << 0 << false;
        QTest::newRow("after the length") << 1 << false;
        QTest::newRow("between chunks") << 2 << false;
        QTest::newRow("a broken chunk after it") << 2 << true;
    }
    void aDiscardedListingIsCountedNotKept()
    {
        QFETCH(int, discardAfter);
        QFETCH(bool, broken);
        const std::string several = ArchiveCodec::encode(longListing());
        QByteArrayList messages = messagesFor(several);
        QVERIFY(messages.size() > 3);
        if (broken)
            messages[2].chop(1);
        std::deque<std::string> queued;
        for (const QByteArray& m : messages)
            queued.push_back(m.toStdString());
        MemoryMessageSource source(std::move(queued));
        FileListingReceiver receiver(source, 60);
        for (int turn = 0; turn < discardAfter; ++turn)
            receiver.poll(0);
        std::size_t growth = 0;
        {
            const AllocationCounter counter;
            receiver.discard();
            for (int turns = 0; receiver.pending() && turns < 100; ++turns)
                receiver.poll(0);
            growth = counter.peakGrowth();
        }
        if (broken) {
            QCOMPARE(int(receiver.state()), int(State::Failed));
            return;
        }
        QCOMPARE(int(receiver.state()), int(State::Complete));
        QCOMPARE(receiver.receivedBytes(), std::uint64_t(several.size()));
        QCOMPARE(source.pending(), std::size_t(0));
        // Beyond the message at hand, nothing grows with the listing.
        QVERIFY2(growth < 2 * SystemLayout::messageSize + 64 * 1024, qPrintable(QString::number(growth)));
        FileListing lines = stale();
        QVERIFY(!receiver.takeLines(lines));
        QVERIFY(lines.empty());
    }

    // A listing is read as its chunks come, and a count that the announced
    // length could hold builds nothing ahead of the lines that have come:
    // memory follows what has been read. (Boost's own reader would build all
    // 16 million lines of this count at once, half a gigabyte.)
    void aClaimedCountBuildsNothingAhead()
    {
        const std::uint64_t announced = 64ULL << 20;
        hvsim::EndlessPayload payload = hvsim::EndlessPayload::of(std::vector<std::string>{"a"}, announced);
        std::deque<std::string> messages{std::to_string(announced), payload.next(), payload.next()};
        MemoryMessageSource source(std::move(messages), MemoryMessageSource::AtEnd::Silent);
        std::size_t growth = 0;
        {
            const AllocationCounter counter;
            FileListingReceiver receiver(source, 60);
            for (int turn = 0; turn < 3; ++turn)
                receiver.poll(0);
            QCOMPARE(int(receiver.state()), int(State::ReceivingPayload));
            growth = counter.peakGrowth();
        }
        // Two chunks of one-letter lines: 51,200 strings.
        QVERIFY2(growth < 8 * 1024 * 1024, qPrintable(QString::number(growth)));
    }

    // A turn ends on time while messages keep coming, so the window
    // repaints and Cancel can be pressed during a listing of any length.
    void aTurnEndsOnTimeWhileMessagesKeepComing()
    {
        EndlessSource source(std::chrono::milliseconds(2), 1500);
        FileListingReceiver receiver(source, 60);
        QElapsedTimer timer;
        qint64 longest = 0;
        int turns = 0;
        while (receiver.pending() && turns < 40) {
            timer.start();
            receiver.poll(25);
            longest = std::max(longest, timer.elapsed());
            ++turns;
        }
        QCOMPARE(int(receiver.state()), int(State::ReceivingPayload));
        QCOMPARE(turns, 40);
        // Messages came all the time, and each turn still ended.
        QVERIFY(source.given() > 40);
        QVERIFY2(longest < 25 + 250, qPrintable(QString::number(longest)));
    }

    // The same against the stand-in service streaming a listing as fast as
    // the queue takes it, until the announced 64 MB are there.
    void aTurnEndsOnTimeDuringAFastStream()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.fileListings["7"] = longListing();
        hvsim::ServiceSimulator service(scenario);
        QVERIFY(service.start());
        // About 64 MB, in full chunks.
        const std::uint64_t announced = 655 * SystemLayout::messageSize;
        service.setFault("GET FILE LIST OF RECORD IF:", Fault::endlessStream(std::to_string(announced)));
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        QVERIFY(channel.send("GET FILE LIST OF RECORD IF:7", MessageChannel::newDeadline()));
        FileListingReceiver receiver(channel, 10);
        QElapsedTimer timer;
        qint64 longest = 0;
        int turns = 0;
        while (receiver.pending()) {
            timer.start();
            receiver.poll(25);
            longest = std::max(longest, timer.elapsed());
            ++turns;
        }
        // The stream reads as a listing until its last chunk, where the
        // announced length ends inside a line.
        QCOMPARE(int(receiver.state()), int(State::Failed));
        QCOMPARE(receiver.receivedBytes(), announced);
        QVERIFY2(longest < 25 + 500, qPrintable(QString::number(longest)));
        qInfo("%d turns, the longest %lld ms", turns, longest);
        FileListing lines = stale();
        QVERIFY(!receiver.takeLines(lines));
        QVERIFY(lines.empty());
        service.stop();
    }

    // How the waits end: the length's own limit, the deadline of a chunk.
    void waitsEnd_data()
    {
        QTest::addColumn<QByteArrayList>("messages");
        QTest::addColumn<int>("lengthWait");
        QTest::addColumn<int>("expected");
        QTest::newRow("no length within its wait") << QByteArrayList{} << 0 << 0;
        const QByteArrayList several = messagesFor(ArchiveCodec::encode(longListing()));
        QTest::newRow("no chunk within the deadline")
            << QByteArrayList{several[0], several[1]} << 60 << several[0].toInt();
    }
    void waitsEnd()
    {
        QFETCH(QByteArrayList, messages);
        QFETCH(int, lengthWait);
        std::deque<std::string> queued;
        for (const QByteArray& m : messages)
            queued.push_back(m.toStdString());
        MemoryMessageSource source(std::move(queued), MemoryMessageSource::AtEnd::Silent);
        FileListingReceiver receiver(source, lengthWait);
        QElapsedTimer timer;
        timer.start();
        while (receiver.pending() && timer.elapsed() < 10000)
            receiver.poll(25);
        QCOMPARE(int(receiver.state()), int(State::TimedOut));
        QTEST(int(receiver.expectedBytes()), "expected");
        // A chunk has the exchange deadline of its own (one second here).
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
    }

private:
    std::unique_ptr<TestEnvironment> env;
};

QTEST_GUILESS_MAIN(TestFileListingReceiver)
#include "tst_file_listing_receiver.moc"
