// The transport under the manager's exchanges: what goes out on the send
// queue, how replies and list transfers are read back, and how a connection
// starts from empty queues.

#include "AllocationCounter.h"
#include "ArchiveCodec.h"
#include "ListPayload.h"
#include "MessageChannel.h"
#include "ScenarioGenerator.h"
#include "ServiceQueues.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"
#include "hv_archive_short.h"

#include <QElapsedTimer>
#include <QtTest>

#include <boost/interprocess/ipc/message_queue.hpp>

#include <thread>

namespace bip = boost::interprocess;
using hvsim::Fault;

// Lets a Fault be stored in a QVariant, which addColumn<Fault>() and QFETCH(Fault, ...) need. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(hvsim::Fault)

namespace {

// The service's side of the two queues, created the way the service does.
class QueuePeer
{
public:
    // The queue names are from the manager's point of view: what the manager receives is what this
    // side sends. Each queue holds 8 messages of at most `maxMessage` bytes. A test has to create
    // the peer before it opens its ServiceQueues, since opening fails when the queues do not
    // exist.
    explicit QueuePeer(std::size_t maxMessage = SystemLayout::messageSize)
    {
        // create_only throws when the name is taken, so queues left behind by a run that was cut
        // short are removed first.
        remove();
        toManager = std::make_unique<bip::message_queue>(
            bip::create_only, SystemLayout::receiveQueueName().c_str(), 8, maxMessage);
        fromManager = std::make_unique<bip::message_queue>(
            bip::create_only, SystemLayout::sendQueueName().c_str(), 8, maxMessage);
    }
    // The names outlive the process unless they are removed, and the next test expects to start
    // without queues.
    ~QueuePeer() { remove(); }

    // Blocks when 8 messages are waiting, so a test that puts messages without a reader must stay
    // within that number. Equal priorities keep the messages in the order they were put.
    void put(const std::string& message) { toManager->send(message.data(), message.size(), 0); }

    // Empties the manager's send queue without waiting and returns the messages oldest first. An
    // empty queue ends the loop.
    std::vector<std::string> taken()
    {
        std::vector<std::string> messages;
        // Boost refuses a buffer smaller than the queue's largest message, even when the message
        // waiting is short.
        std::vector<char> buffer(fromManager->get_max_msg_size());
        bip::message_queue::size_type size = 0;
        unsigned int priority = 0;
        while (fromManager->try_receive(buffer.data(), buffer.size(), size, priority))
            messages.emplace_back(buffer.data(), size);
        return messages;
    }

    // Public, so that tests can count the messages left in each queue or put one in the direction
    // the helpers do not cover.
    std::unique_ptr<bip::message_queue> toManager;
    std::unique_ptr<bip::message_queue> fromManager;

private:
    // Removing a name that does not exist is no error here; the result is ignored.
    static void remove()
    {
        bip::message_queue::remove(SystemLayout::receiveQueueName().c_str());
        bip::message_queue::remove(SystemLayout::sendQueueName().c_str());
    }
};

// An archive of strings of exactly `size` bytes.
std::string archiveOfSize(std::size_t size)
{
    // Measures the bytes around one string of 1000 characters, whose length prefix has 4 digits.
    // `size` must be larger than this overhead.
    const std::size_t overhead =
        ArchiveCodec::encode(std::vector<std::string>{std::string(1000, 'x')}).size() - 1000;
    // The length prefix of the string grows with it; adjust once.
    std::string text = ArchiveCodec::encode(std::vector<std::string>{std::string(size - overhead, 'x')});
    // The arithmetic is unsigned and may wrap, which still comes out right. For 102400 the prefix
    // has 6 digits, the text is 2 bytes too long and the string loses 2 characters. For 200 it has
    // 3 digits, the text is 1 byte short, the surplus wraps to the value that stands for -1, and
    // subtracting it adds one character.
    const std::size_t surplus = text.size() - size;
    text = ArchiveCodec::encode(std::vector<std::string>{std::string(size - overhead - surplus, 'x')});
    return text;
}

// Converts as UTF-8 and keeps the order and the number of lines.
std::vector<std::string> toStd(const QStringList& lines)
{
    std::vector<std::string> result;
    for (const QString& line : lines)
        result.push_back(line.toStdString());
    return result;
}

// A little over 250000 bytes once encoded, so the list needs three messages of at most 102400
// bytes.
QStringList linesOfAThousandBytes()
{
    QStringList lines;
    for (int i = 0; i < 250; ++i)
        lines << QString(1000, 'f');
    return lines;
}

} // namespace

class TestMessageChannel : public QObject
{
    Q_OBJECT

private slots:
    // Each test, and each data row, gets an environment of its own.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void sendsExactlyTheGivenBytes()
    {
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        QVERIFY(channel.send("HELLO:2.1.0", MessageChannel::newDeadline()));
        // The text has 15 characters, so a length of 16 takes in the terminating zero byte. It
        // must reach the queue as part of the message.
        QVERIFY(channel.send(std::string("GET MODULE LIST", 16), MessageChannel::newDeadline()));
        const auto taken = peer.taken();
        QCOMPARE(taken.size(), std::size_t(2));
        QCOMPARE(taken[0], std::string("HELLO:2.1.0"));
        QCOMPARE(taken[1].size(), std::size_t(16));
        QCOMPARE(taken[1], std::string("GET MODULE LIST\0", 16));
    }

    void replyReadsUpToItsFirstZeroByte()
    {
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        // Put after open(), which would otherwise drain it. Seven bytes go out, of which the reply
        // keeps the two before the zero byte.
        peer.put(std::string("ok\0junk", 7));
        std::string reply;
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        QVERIFY(channel.receive(reply, MessageChannel::newDeadline()));
        QCOMPARE(reply, std::string("ok"));
    }

    void staleMessagesAreDrainedAtConnect()
    {
        QueuePeer peer;
        peer.put("FOUND ARCHIVES: ");
        peer.put("1234");
        // What waits for the service is the end of the exchange before,
        // which a busy service has not read yet: it stays for the service.
        peer.fromManager->send("GET TASK LIST", 13, 0);
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
        QCOMPARE(peer.fromManager->get_num_msg(), std::size_t(1));
        {
            std::vector<char> buffer(SystemLayout::messageSize);
            bip::message_queue::size_type size = 0;
            unsigned int priority = 0;
            peer.fromManager->receive(buffer.data(), buffer.size(), size, priority);
        }

        // A reply that comes late, while the connection is open, is gone
        // before the next request: the answer read is that request's own.
        peer.put("LOOK MODULE RESOURCE LIST");
        std::thread service([&peer] {
            std::vector<char> buffer(SystemLayout::messageSize);
            bip::message_queue::size_type size = 0;
            unsigned int priority = 0;
            peer.fromManager->receive(buffer.data(), buffer.size(), size, priority);
            peer.put("ok");
        });
        std::string reply;
        const MessageChannel::Result result =
            MessageChannel(queues.receiveQueue(), queues.sendQueue())
                .request("HELLO:2.1.0", reply, MessageChannel::newDeadline());
        service.join();
        QCOMPARE(result, MessageChannel::Result::Ok);
        QCOMPARE(reply, std::string("ok"));
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
    }

    void missingQueuesLeaveTheConnectionClosed()
    {
        // No QueuePeer here, so there is nothing to open. The failure is reported through the
        // return value and the error text.
        ServiceQueues queues;
        std::string error;
        QVERIFY(!queues.open(error));
        QVERIFY(!error.empty());
        QVERIFY(!queues.isOpen());
        // Closing what was never opened reports false.
        QVERIFY(!queues.close());
    }

    void listTransfer_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("messages");
        // The number of payload messages is the size divided by 102400, rounded up: 102401 bytes
        // need 2, and 2 * 102400 + 17 need 3. The length message comes on top.
        QTest::newRow("small") << 200 << 1;
        QTest::newRow("exactly one message") << 102400 << 1;
        QTest::newRow("one byte more") << 102401 << 2;
        QTest::newRow("three chunks") << 2 * 102400 + 17 << 3;
    }
    void listTransfer()
    {
        QFETCH(int, size);
        QFETCH(int, messages);
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        const std::string archive = archiveOfSize(std::size_t(size));
        // Makes sure the rows sit exactly on the boundary they are named after.
        QCOMPARE(archive.size(), std::size_t(size));

        peer.put(std::to_string(archive.size()));
        int sent = 0;
        // Cuts the payload into full messages with the rest in the last one. At most three chunks
        // and the length wait in the queue, so put() does not block although nobody reads yet.
        for (std::size_t offset = 0; offset < archive.size(); offset += SystemLayout::messageSize, ++sent)
            peer.put(archive.substr(offset, SystemLayout::messageSize));
        QCOMPARE(sent, messages);

        std::vector<std::string> list;
        QCOMPARE(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                     .receiveList(list, MessageChannel::newDeadline()),
                 MessageChannel::Result::Ok);
        QCOMPARE(list.size(), std::size_t(1));
        // The transfer took its own messages to the last one, leaving nothing that the next reply
        // could be mistaken for.
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
        // Encoding the list again gives the bytes that were sent, which checks the content as well
        // as the count.
        QCOMPARE(ArchiveCodec::encode(list), archive);
    }

    void brokenTransfers_data()
    {
        QTest::addColumn<QStringList>("messages");
        // Stored as int, which QTest can keep and print without a declaration for the enum.
        QTest::addColumn<int>("result");
        // Until the length is known the earlier list stays; after that a
        // broken transfer leaves it empty.
        QTest::addColumn<bool>("kept");
        QTest::newRow("length not a number")
            << QStringList{"FOUND"} << int(MessageChannel::Result::Malformed) << true;
        // Nothing is put at all, so this row lasts until the deadline.
        QTest::newRow("no length") << QStringList{} << int(MessageChannel::Result::ReceiveFailed) << true;
        // When the announced length fits one message, a missing payload has a result of its own,
        // PayloadLost. A missing chunk of a longer list is an ordinary ReceiveFailed, as the next
        // row shows.
        QTest::newRow("length without payload")
            << QStringList{"40"} << int(MessageChannel::Result::PayloadLost) << false;
        // A list in chunks is read as it comes, so the first chunk must be
        // the start of a list for the transfer to wait for the second.
        const std::string longList =
            ArchiveCodec::encode(std::vector<std::string>(150, std::string(1000, 'f')));
        QTest::newRow("second chunk missing")
            << QStringList{QString::number(longList.size()),
                           QString::fromStdString(longList.substr(0, SystemLayout::messageSize))}
            << int(MessageChannel::Result::ReceiveFailed) << false;
        // 150000 bytes need two messages, but the first is refused by its content, so the missing
        // second one is not waited for.
        QTest::newRow("first chunk not an archive")
            << QStringList{"150000", QString(102400, 'x')} << int(MessageChannel::Result::Malformed) << false;
        QTest::newRow("payload not an archive")
            << QStringList{"11", "hello world"} << int(MessageChannel::Result::Malformed) << false;
        // A length between blanks is a length: the payload is judged.
        QTest::newRow("length with a blank before, payload not an archive")
            << QStringList{" 11", "hello world"} << int(MessageChannel::Result::Malformed) << false;
        QTest::newRow("length with a blank inside")
            << QStringList{"1 1", "hello world"} << int(MessageChannel::Result::Malformed) << true;
        // 4294967297 is one more than 4 GiB. It is refused at the length message, before any
        // payload, so the earlier list stays.
        QTest::newRow("length above the limit")
            << QStringList{"4294967297"} << int(MessageChannel::Result::Malformed) << true;
        QTest::newRow("payload shorter than announced")
            << QStringList{"40", "short"} << int(MessageChannel::Result::Malformed) << false;
        const QString archive = QString::fromStdString(ArchiveCodec::encode(std::vector<std::string>{"ab"}));
        // The length counts only the archive; the four bytes after it are not zero bytes and spoil
        // the message.
        QTest::newRow("junk after a short payload")
            << QStringList{QString::number(archive.size()), archive + "junk"}
            << int(MessageChannel::Result::Malformed) << false;
        // The zero bytes of the buffer lie beyond the announced length: a
        // string that claims them runs out of payload.
        const QString claimsZeros = QStringLiteral("22 serialization::archive 19 0 0 1 0 5 ab");
        // The last number in the text announces a string of 5 characters, but "ab" is all that
        // lies within the announced length. The 100 zero bytes that follow are in the message but
        // not in the count, so they must not serve as the other three.
        QTest::newRow("string reaching into the zero bytes after the payload")
            << QStringList{QString::number(claimsZeros.size()), claimsZeros + QString(100, QChar(0))}
            << int(MessageChannel::Result::Malformed) << false;
        // After the first 102400 bytes a chunk of 1000 arrives while most of the 250000 are still
        // due. Only the last chunk may be short, so this is refused at once.
        QTest::newRow("short chunk before the end")
            << QStringList{"250000", QString::fromStdString(longList.substr(0, SystemLayout::messageSize)),
                           QString::fromStdString(longList.substr(SystemLayout::messageSize, 1000))}
            << int(MessageChannel::Result::Malformed) << false;
    }
    void brokenTransfers()
    {
        QFETCH(QStringList, messages);
        QFETCH(int, result);
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        // At most three messages, which fit the queue without a reader. The zero bytes inside a
        // QString survive the conversion.
        for (const QString& m : messages)
            peer.put(m.toStdString());
        // Starts with a content of its own, so that "left as it was" and "emptied" can be told
        // apart.
        std::vector<std::string> list{"stale"};
        QCOMPARE(int(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                         .receiveList(list, MessageChannel::newDeadline())),
                 result);
        QFETCH(bool, kept);
        QCOMPARE(list, kept ? std::vector<std::string>{"stale"} : std::vector<std::string>());
    }

    // The framing of every list, message by message: the length message
    // first, then the payload in one message or in chunks.
    void framing_data()
    {
        QTest::addColumn<QByteArrayList>("messages");
        QTest::addColumn<qulonglong>("limit"); // 0: the product's limit
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("payload");
        // The steps are kept as int for the data table.
        const int complete = int(ListPayload::Step::Complete);
        const int malformed = int(ListPayload::Step::Malformed);
        const int needMore = int(ListPayload::Step::NeedMore);
        const QByteArray full(102400, 'x');
        const QByteArray zeros(10, '\0');
        // Fills a message up to 102400 bytes: "abcde" is followed by 102395 zero bytes, as when a
        // sender passes its whole buffer.
        const auto padded = [](QByteArray bytes) { return bytes + QByteArray(102400 - bytes.size(), '\0'); };

        QTest::newRow("one message") << QByteArrayList{"5", "abcde"} << 0ULL << complete
                                     << QByteArray("abcde");
        QTest::newRow("one message, zero bytes after")
            << QByteArrayList{"5", "abcde" + zeros} << 0ULL << complete << QByteArray("abcde");
        QTest::newRow("one message, a whole zero-filled buffer")
            << QByteArrayList{"5", padded("abcde")} << 0ULL << complete << QByteArray("abcde");
        // Bytes beyond the length are accepted only when all of them are zero. The sixth byte here
        // is not, and in the next row a single "x" after ten zero bytes is enough to refuse the
        // message.
        QTest::newRow("one message, bytes after")
            << QByteArrayList{"5", "abcdef"} << 0ULL << malformed << QByteArray();
        QTest::newRow("one message, bytes after zero bytes")
            << QByteArrayList{"5", "abcde" + zeros + "x"} << 0ULL << malformed << QByteArray();
        QTest::newRow("one message, shorter than announced")
            << QByteArrayList{"5", "abcd"} << 0ULL << malformed << QByteArray();
        // A length of 0 still has its payload message, an empty one. The row sends two messages
        // and the test demands that both are taken, so the length alone must not complete the
        // list.
        QTest::newRow("nothing announced") << QByteArrayList{"0", ""} << 0ULL << complete << QByteArray();
        QTest::newRow("length message ends at its zero byte")
            << QByteArrayList{"5" + zeros, "abcde"} << 0ULL << complete << QByteArray("abcde");
        QTest::newRow("length not a number") << QByteArrayList{"five"} << 0ULL << malformed << QByteArray();
        QTest::newRow("length with a blank before")
            << QByteArrayList{" 5", "abcde"} << 0ULL << complete << QByteArray("abcde");
        QTest::newRow("length between blanks, then zero bytes")
            << QByteArrayList{"\t5 \r\n" + zeros, "abcde"} << 0ULL << complete << QByteArray("abcde");
        QTest::newRow("length padded, in chunks")
            << QByteArrayList{" 102401\n", full, "y"} << 0ULL << complete << full + "y";
        QTest::newRow("length with a blank inside")
            << QByteArrayList{"10 2401"} << 0ULL << malformed << QByteArray();
        QTest::newRow("length of blanks only") << QByteArrayList{" \n"} << 0ULL << malformed << QByteArray();
        QTest::newRow("length of zero bytes only")
            << QByteArrayList{zeros} << 0ULL << malformed << QByteArray();
        QTest::newRow("padded length above the limit of 4 GiB")
            << QByteArrayList{" 4294967297\n"} << 0ULL << malformed << QByteArray();
        QTest::newRow("padded length above a lowered limit")
            << QByteArrayList{"  6 "} << 5ULL << malformed << QByteArray();
        // 4294967296 is the limit itself and is still allowed; the step then asks for the payload.
        QTest::newRow("length at the limit of 4 GiB")
            << QByteArrayList{"4294967296"} << 0ULL << needMore << QByteArray();
        QTest::newRow("length above the limit of 4 GiB")
            << QByteArrayList{"4294967297"} << 0ULL << malformed << QByteArray();
        QTest::newRow("length at a lowered limit")
            << QByteArrayList{"5", "abcde"} << 5ULL << complete << QByteArray("abcde");
        QTest::newRow("length above a lowered limit")
            << QByteArrayList{"6"} << 5ULL << malformed << QByteArray();
        QTest::newRow("exactly one full message")
            << QByteArrayList{"102400", full} << 0ULL << complete << full;
        // 102401 is one full message and one byte, the smallest list that comes in chunks.
        QTest::newRow("one byte more, two chunks")
            << QByteArrayList{"102401", full, "y"} << 0ULL << complete << full + "y";
        QTest::newRow("three chunks") << QByteArrayList{"204817", full, full, QByteArray(17, 'z')} << 0ULL
                                      << complete << full + full + QByteArray(17, 'z');
        QTest::newRow("chunks still to come")
            << QByteArrayList{"204817", full} << 0ULL << needMore << QByteArray();
        // One byte is due after the full chunk and two come; the second is not a zero byte.
        QTest::newRow("last chunk beyond the length")
            << QByteArrayList{"102401", full, "yz"} << 0ULL << malformed << QByteArray();
        QTest::newRow("last chunk, zero bytes after")
            << QByteArrayList{"102401", full, "y" + zeros} << 0ULL << complete << full + "y";
        QTest::newRow("last chunk in a whole zero-filled buffer")
            << QByteArrayList{"102401", full, padded("y")} << 0ULL << complete << full + "y";
        // 102399 bytes arrive while 204801 are due. A chunk before the last must fill its message
        // exactly, so one byte too few is refused without waiting for more.
        QTest::newRow("chunk short of a full message before the end")
            << QByteArrayList{"204801", QByteArray(102399, 'x')} << 0ULL << malformed << QByteArray();
        // An empty chunk falls under the same rule. Accepting it would let a sender keep the
        // transfer going without progress.
        QTest::newRow("empty chunk") << QByteArrayList{"102401", ""} << 0ULL << malformed << QByteArray();
    }
    void framing()
    {
        QFETCH(QByteArrayList, messages);
        QFETCH(qulonglong, limit);
        QFETCH(int, step);
        // A lowered limit may not outlast its row: rows after it that give 0 count on the limit of
        // 4 GiB again.
        if (limit != 0)
            SystemLayout::useMaximumPayloadForTests(limit);
        ListPayload payload;
        ListPayload::Step now = payload.takeLength(messages.front().toStdString());
        int taken = 1;
        // Stops at the first message that completes or breaks the list, so `taken` shows where the
        // decision fell.
        for (; taken < messages.size() && now == ListPayload::Step::NeedMore; ++taken)
            now = payload.takePiece(messages[taken].toStdString());
        // Every message was judged; none was left over.
        QCOMPARE(taken, messages.size());
        QCOMPARE(int(now), step);
        // step() must agree with what the last call returned.
        QCOMPARE(int(payload.step()), step);
        if (now == ListPayload::Step::Complete) {
            // The joined payload is defined by the rows only for complete lists: padding dropped,
            // chunks in order.
            QTEST(QByteArray::fromStdString(payload.joined()), "payload");
            QCOMPARE(payload.receivedBytes(), payload.expectedBytes());
        }
    }

    // Every list transfer against the stand-in service, as it should go and
    // as a broken or hostile service makes it go: the result the caller
    // reports, and what the list then holds.
    void transferAgainstTheService_data()
    {
        QTest::addColumn<Fault>("fault");
        // 0 or 3 archives come in one message, 1500 in chunks.
        QTest::addColumn<int>("archives");
        // 0: the product's limit; 1: the payload's length; -1: one byte less.
        QTest::addColumn<int>("limit");
        // The result as int. The reply line before the list is expected to be the same in all
        // rows, so a fault shows only in the list that follows it.
        QTest::addColumn<int>("result");
        // Whether the list still holds what it held before.
        QTest::addColumn<bool>("kept");
        // `kept` is looked at only when the transfer fails, so the rows that end well carry false
        // without meaning anything by it.
        const int ok = int(MessageChannel::Result::Ok);
        const int malformed = int(MessageChannel::Result::Malformed);
        const int receiveFailed = int(MessageChannel::Result::ReceiveFailed);
        // A delay of zero serves as "no fault" and lets the plain rows run through the same code.
        const Fault none = Fault::delay(0);

        QTest::newRow("one message") << none << 3 << 0 << ok << false;
        QTest::newRow("in chunks") << none << 1500 << 0 << ok << false;
        // A list that claims more elements than it holds must end as Malformed, in one message as
        // well as in chunks.
        QTest::newRow("huge count, one message") << Fault::hugeCount() << 3 << 0 << malformed << false;
        QTest::newRow("huge count, in chunks") << Fault::hugeCount() << 1500 << 0 << malformed << false;
        // Three archives are sent and four are claimed: the count is off by the least possible
        // amount.
        QTest::newRow("one archive more than sent") << Fault::hugeCount("4") << 3 << 0 << malformed << false;
        QTest::newRow("truncated, one message")
            << Fault::truncatedPayload(100) << 3 << 0 << malformed << false;
        // A short chunk before the end tells at once; full chunks and then
        // nothing only at the deadline.
        QTest::newRow("truncated, in chunks")
            << Fault::truncatedPayload(150000) << 1500 << 0 << malformed << false;
        // 204800 is exactly two full chunks. Nothing in them is wrong, so the transfer can only
        // wait for the third and gives up at the deadline.
        QTest::newRow("truncated after full chunks")
            << Fault::truncatedPayload(204800) << 1500 << 0 << receiveFailed << false;
        QTest::newRow("cut archive, one message") << Fault::cutArchive(100) << 3 << 0 << malformed << false;
        QTest::newRow("cut archive, in chunks")
            << Fault::cutArchive(150000) << 1500 << 0 << malformed << false;
        QTest::newRow("bytes after, one message")
            << Fault::bytesAfterPayload() << 3 << 0 << malformed << false;
        QTest::newRow("bytes after, in chunks")
            << Fault::bytesAfterPayload() << 1500 << 0 << malformed << false;
        // Zero bytes after the payload are padding and do no harm, unlike the bytes in the two
        // rows before.
        QTest::newRow("zero bytes after, one message")
            << Fault::bytesAfterPayload(std::string(50, '\0')) << 3 << 0 << ok << false;
        QTest::newRow("zero bytes after, in chunks")
            << Fault::bytesAfterPayload(std::string(50, '\0')) << 1500 << 0 << ok << false;
        // The same fault gives two results, depending on whether the length announced one message
        // or several.
        QTest::newRow("gone after the length, one message")
            << Fault::goneAfterLength() << 3 << 0 << int(MessageChannel::Result::PayloadLost) << false;
        QTest::newRow("gone after the length, in chunks")
            << Fault::goneAfterLength() << 1500 << 0 << receiveFailed << false;
        QTest::newRow("length with a blank inside")
            << Fault::lengthNotNumber("5 00") << 3 << 0 << malformed << true;
        QTest::newRow("length only blanks") << Fault::lengthNotNumber(" \n") << 3 << 0 << malformed << true;
        QTest::newRow("padded length, one message") << Fault::paddedLength() << 3 << 0 << ok << false;
        QTest::newRow("padded length, in chunks")
            << Fault::paddedLength("\t\t#  \r\n") << 1500 << 0 << ok << false;
        QTest::newRow("padded length above the limit")
            << Fault::lengthNotNumber(" 4294967297\n") << 3 << 0 << malformed << true;
        // Boost's closing line end left off: a list of archives ends with a
        // string, an empty list with a number.
        QTest::newRow("archive left open, one message") << Fault::archiveLeftOpen() << 3 << 0 << ok << false;
        QTest::newRow("archive left open, in chunks") << Fault::archiveLeftOpen() << 1500 << 0 << ok << false;
        QTest::newRow("archive left open, empty list") << Fault::archiveLeftOpen() << 0 << 0 << ok << false;
        QTest::newRow("empty list") << none << 0 << 0 << ok << false;
        QTest::newRow("length with a sign") << Fault::lengthNotNumber("+500") << 3 << 0 << malformed << true;
        QTest::newRow("length above the limit")
            << Fault::lengthNotNumber("4294967297") << 3 << 0 << malformed << true;
        QTest::newRow("length at a lowered limit") << none << 1500 << 1 << ok << false;
        // One byte over the limit is refused at the length message. The list was not touched by
        // then and keeps its old content.
        QTest::newRow("length above a lowered limit") << none << 1500 << -1 << malformed << true;
        // 5000000000 lies above 4 GiB, so the stream is refused by its announced length.
        QTest::newRow("endless stream above the limit")
            << Fault::endlessStream("5000000000") << 3 << 0 << malformed << true;
        // Each chunk comes well within the deadline, but the list does not.
        QTest::newRow("endless paced stream")
            << Fault::endlessStream("3221225472", 20) << 3 << 0 << receiveFailed << false;
        // 3221225472 is 3 GiB and within the limit, so it is the deadline that ends this transfer,
        // not the length.
        QTest::newRow("endless stream as fast as the queue goes")
            << Fault::endlessStream("3221225472") << 3 << 0 << receiveFailed << false;
        // Junk is refused at its first chunk, not at the deadline.
        QTest::newRow("endless junk") << Fault::endlessJunk("3221225472") << 3 << 0 << malformed << false;
    }
    void transferAgainstTheService()
    {
        QFETCH(Fault, fault);
        QFETCH(int, archives);
        QFETCH(int, limit);
        QFETCH(int, result);
        QFETCH(bool, kept);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = hvsim::ScenarioGenerator::archives(std::size_t(archives), scenario.modules);
        // What a faultless transfer should deliver, encoded from the same archives that the
        // service is given.
        const std::string payload = ArchiveCodec::encode(scenario.archives);
        // Checks that the rows are what they claim: 0 and 3 archives fit one message and 1500 do
        // not.
        QCOMPARE(payload.size() > SystemLayout::messageSize, archives > 3);
        // A limit of 1 allows exactly this payload; -1 sets it one byte lower, so the same list is
        // just too long.
        if (limit != 0)
            SystemLayout::useMaximumPayloadForTests(payload.size() - (limit < 0 ? 1 : 0));
        hvsim::ServiceSimulator service(scenario);
        QVERIFY(service.start());
        service.setFault("GET ARCHIVE LIST:", fault);
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));

        // One archive with a number that marks it as the old content, so a list left alone can be
        // told from one that was emptied or filled.
        std::vector<hv_archive_short> list(1);
        list[0].id_ = 4242;
        std::string reply;
        QElapsedTimer timer;
        timer.start();
        const MessageChannel::Result received =
            MessageChannel(queues.receiveQueue(), queues.sendQueue())
                .fetchList("GET ARCHIVE LIST:all", "FOUND ARCHIVES: ", reply, list);
        const qint64 elapsed = timer.elapsed();
        QCOMPARE(int(received), result);
        // The reply to the request is handed back whole, even when the list after it breaks.
        QCOMPARE(reply, "FOUND ARCHIVES: " + std::to_string(archives));
        // At worst one deadline, whatever keeps coming.
        QVERIFY2(elapsed < (env->deadline() + 3) * 1000, qPrintable(QString::number(elapsed)));
        // Compared as encoded bytes, which takes in every field that is transferred. On a failure
        // the list is either the old one or empty, not a part of the new one.
        if (received == MessageChannel::Result::Ok)
            QCOMPARE(ArchiveCodec::encode(list), payload);
        else if (kept)
            QVERIFY(list.size() == 1 && list[0].get_id() == 4242);
        else
            QVERIFY(list.empty());
    }

    // A stream without end costs what has been decoded of it by the
    // deadline: junk is refused at its first chunk, so the manager keeps a
    // few messages of it, never the 3 GiB it announces.
    void anEndlessStreamCostsWhatItDecodes_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("result");
        // The most the heap may grow, in MB; 0: only reported.
        QTest::addColumn<int>("boundMB");
        // Junk is to be refused at its first chunk of 102400 bytes, so 2 MB leave room for a few
        // messages and their copies.
        QTest::newRow("junk") << Fault::endlessJunk() << int(MessageChannel::Result::Malformed) << 2;
        QTest::newRow("a list without end")
            << Fault::endlessStream() << int(MessageChannel::Result::ReceiveFailed) << 0;
    }
    void anEndlessStreamCostsWhatItDecodes()
    {
        QFETCH(Fault, fault);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = hvsim::ScenarioGenerator::archives(3, scenario.modules);
        hvsim::ServiceSimulator service(scenario);
        QVERIFY(service.start());
        service.setFault("GET ARCHIVE LIST:", fault);
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        std::vector<hv_archive_short> list(1);
        std::string reply;
        MessageChannel::Result received = MessageChannel::Result::Ok;
        std::size_t growth = 0;
        {
            // The counter lives only around the transfer, and its peak is read before it goes, so
            // the set-up of the scenario and the queues does not count. The peak is used because
            // memory freed by the end of the call would not show otherwise.
            const AllocationCounter counter;
            received = MessageChannel(queues.receiveQueue(), queues.sendQueue())
                           .fetchList("GET ARCHIVE LIST:all", "FOUND ARCHIVES: ", reply, list);
            growth = counter.peakGrowth();
        }
        QTEST(int(received), "result");
        QVERIFY(list.empty());
        // Fetched after the checks on the result. The growth is printed for both rows, but only
        // the junk row has a bound to keep.
        QFETCH(int, boundMB);
        qInfo("the heap grew by at most %.1f MB", double(growth) / (1024 * 1024));
        if (boundMB > 0)
            QVERIFY2(growth < std::size_t(boundMB) * 1024 * 1024, qPrintable(QString::number(growth)));
    }

    // A list fetched again is compared with the payload of the list shown:
    // the same bytes leave the list as it is, without a decode; any other
    // payload is decoded whole, from its first byte, wherever the first
    // difference lies; a transfer that breaks is no list, however much of
    // it matched.
    void aPayloadLikeTheShownOneIsNotDecodedAgain_data()
    {
        // The list shown and whether its payload is known.
        QTest::addColumn<QStringList>("shownList");
        // False leaves the comparison without a payload although the caller holds a list: the same
        // list must then be decoded as if it were new.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QByteArrayList>("messages"); // empty: the payload in full messages
        QTest::addColumn<int>("result");
        // Whether the transfer should report the list as unchanged. It stays false when the
        // transfer fails, even if the chunks that came were the same.
        QTest::addColumn<bool>("unchanged");

        const int ok = int(MessageChannel::Result::Ok);
        // Three chunks of lines of a thousand bytes: line 0 lies in the
        // first, 120 in the second, 240 in the last.
        const QStringList lines = linesOfAThousandBytes();
        // The replaced line has the same length, so the payload keeps its size and the difference
        // lies only in the bytes of that one line.
        const auto changed = [&lines](int line) {
            QStringList result = lines;
            result[line] = QString(1000, 'g');
            return result;
        };
        const QByteArray payload = QByteArray::fromStdString(ArchiveCodec::encode(toStd(lines)));
        // Guards the rows below, which cut the payload at 102400 and 204800 and count on a third,
        // shorter chunk.
        QVERIFY(payload.size() > 2 * 102400 && payload.size() < 3 * 102400);

        QTest::newRow("the same, in chunks") << lines << true << lines << QByteArrayList{} << ok << true;
        const QStringList few{"ab", "c d"};
        QTest::newRow("the same, one message") << few << true << few << QByteArrayList{} << ok << true;
        // The padding brings the last chunk to a full message. It lies beyond the announced
        // length, so it must not count as a difference.
        QTest::newRow("the same, the last chunk in a zero-filled buffer")
            << lines << true << lines
            << QByteArrayList{QByteArray::number(payload.size()), payload.left(102400),
                              payload.mid(102400, 102400),
                              payload.mid(204800) + QByteArray(102400 - (payload.size() - 204800), '\0')}
            << ok << true;
        QTest::newRow("the first chunk differs")
            << lines << true << changed(0) << QByteArrayList{} << ok << false;
        QTest::newRow("the second chunk differs")
            << lines << true << changed(120) << QByteArrayList{} << ok << false;
        QTest::newRow("the last chunk differs")
            << lines << true << changed(240) << QByteArrayList{} << ok << false;
        // The longer list differs from the shown one near its start, in the count of lines, and
        // also in its length.
        QTest::newRow("a line more") << lines << true << lines + QStringList{"x"} << QByteArrayList{} << ok
                                     << false;
        QTest::newRow("one message, another list")
            << few << true << QStringList{"ab", "c e"} << QByteArrayList{} << ok << false;
        QTest::newRow("nothing shown yet") << lines << false << lines << QByteArrayList{} << ok << false;
        // Two chunks match and the third never comes. The caller's list is emptied, since a
        // matching start does not prove the rest.
        QTest::newRow("the same start, the rest missing")
            << lines << true << lines
            << QByteArrayList{QByteArray::number(payload.size()), payload.left(102400),
                              payload.mid(102400, 102400)}
            << int(MessageChannel::Result::ReceiveFailed) << false;
        // The mismatch begins at the second chunk. The bytes that matched so far must be decoded
        // together with it for the junk to be recognised.
        QTest::newRow("the same start, then junk")
            << lines << true << lines
            << QByteArrayList{QByteArray::number(payload.size()), payload.left(102400),
                              QByteArray(102400, 'x'), payload.mid(204800)}
            << int(MessageChannel::Result::Malformed) << false;
        // The announced length is one more and a blank fills it. That is another payload, so it is
        // decoded, although the lines that come out are the same.
        QTest::newRow("the same bytes, announced longer")
            << lines << true << lines
            << QByteArrayList{QByteArray::number(payload.size() + 1), payload.left(102400),
                              payload.mid(102400, 102400), payload.mid(204800) + " "}
            << ok << false;
    }
    void aPayloadLikeTheShownOneIsNotDecodedAgain()
    {
        QFETCH(bool, shown);
        QFETCH(QStringList, sent);
        QFETCH(QByteArrayList, messages);
        QFETCH(int, result);
        QFETCH(bool, unchanged);
        QFETCH(QStringList, shownList);
        const std::vector<std::string> shownLines = toStd(shownList);
        const std::string sentPayload = ArchiveCodec::encode(toStd(sent));
        // Rows without messages of their own send the payload as the service would: the length
        // first, then full messages and the rest.
        if (messages.isEmpty()) {
            messages << QByteArray::number(qulonglong(sentPayload.size()));
            for (std::size_t offset = 0; offset < sentPayload.size(); offset += SystemLayout::messageSize)
                messages << QByteArray::fromStdString(sentPayload.substr(offset, SystemLayout::messageSize));
        }
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        // Sends from a thread of its own, so the transfer may run while messages are still being
        // put and the eight places of the queue set no limit on the row.
        std::thread service([&peer, messages] {
            for (const QByteArray& message : messages)
                peer.put(message.toStdString());
        });

        ListPayload::Comparison comparison;
        // Without this the pointer stays null, which means there is nothing to compare with.
        if (shown)
            comparison.shown = std::make_shared<const std::string>(ArchiveCodec::encode(shownLines));
        // What the caller holds: the list shown.
        std::vector<std::string> list = shownLines;
        const MessageChannel::Result received =
            MessageChannel(queues.receiveQueue(), queues.sendQueue())
                .receiveList(list, MessageChannel::newDeadline(), nullptr, &comparison);
        // Joined before any check may return from the test.
        service.join();
        QCOMPARE(int(received), result);
        QCOMPARE(comparison.unchanged, unchanged);
        // A failed transfer leaves no payload to compare with next, so a later fetch cannot be
        // taken for "unchanged" on the strength of a broken one.
        if (received != MessageChannel::Result::Ok) {
            QVERIFY(list.empty());
            QVERIFY(!comparison.received);
            return;
        }
        QVERIFY(comparison.received);
        if (unchanged) {
            // Left as it was, and the payload to compare with next is the
            // one shown, not a copy of it.
            QCOMPARE(list, shownLines);
            // Compares the pointers, not the texts: the two share one string, so an unchanged list
            // costs no second copy of its payload.
            QCOMPARE(comparison.received.get(), comparison.shown.get());
        } else {
            // Kept for the next comparison: the bytes announced, as they came.
            QByteArray bytes = messages.mid(1).join();
            // Cuts off padding after the announced length. In the row announced one byte longer
            // the blank lies within the length and stays.
            bytes.truncate(messages.front().toInt());
            QCOMPARE(list, toStd(sent));
            QCOMPARE(QByteArray::fromStdString(*comparison.received), bytes);
        }
        // Nothing was left over for the next exchange.
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
    }

    // One deadline serves the whole list: chunks that are waiting when it
    // has passed are left where they are, so a stream that never ends
    // cannot keep the transfer going.
    void chunksAfterTheDeadlineAreNotTaken()
    {
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        // The length and seven chunks fill the queue's eight places exactly. Seven chunks are
        // 716800 bytes, short of the 1000000 announced.
        peer.put("1000000");
        for (int i = 0; i < 7; ++i)
            peer.put(std::string(SystemLayout::messageSize, 'x'));
        std::vector<std::string> list{"stale"};
        // Moved back by a minute, so it has passed before the transfer begins.
        const MessageChannel::Deadline passed = MessageChannel::newDeadline() - boost::posix_time::minutes(1);
        // The chunks are no archive, so one that was taken would have given Malformed.
        // ReceiveFailed shows that none was judged.
        QCOMPARE(MessageChannel(queues.receiveQueue(), queues.sendQueue()).receiveList(list, passed),
                 MessageChannel::Result::ReceiveFailed);
        QVERIFY(list.empty());
        // Only the length was taken from the eight messages.
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(7));
    }

    // One parser for every list's length: decimal digits, white space around
    // them as the C library's atol skips it before a number, and nothing
    // else; the text ends at its first zero byte.
    void lengthMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qulonglong>("length");
        // Takes the size along, because a plain C string would end at its first zero byte: "2048"
        // and three zero bytes make 7.
        const auto withZeros = [](const char* text, int size) { return QString(QLatin1String(text, size)); };
        QTest::newRow("12") << "12" << true << 12ULL;
        QTest::newRow("102401") << "102401" << true << 102401ULL;
        QTest::newRow("zero") << "0" << true << 0ULL;
        QTest::newRow("leading zero") << "012" << true << 12ULL;
        // The largest 64-bit value. The parser itself knows no limit of 4 GiB; that one is applied
        // when ListPayload takes the length.
        QTest::newRow("largest") << "18446744073709551615" << true << 18446744073709551615ULL;
        QTest::newRow("leading blank") << " 12" << true << 12ULL;
        QTest::newRow("leading tab") << "\t12" << true << 12ULL;
        QTest::newRow("trailing blank") << "12 " << true << 12ULL;
        QTest::newRow("trailing line end") << "2048\n" << true << 2048ULL;
        QTest::newRow("trailing carriage return and line end") << "2048\r\n" << true << 2048ULL;
        QTest::newRow("blanks on both sides") << "   2048   " << true << 2048ULL;
        QTest::newRow("every kind of white space") << " \t\n\v\f\r2048 \t\n\v\f\r" << true << 2048ULL;
        QTest::newRow("trailing zero bytes") << withZeros("2048\0\0\0", 7) << true << 2048ULL;
        QTest::newRow("line end, then zero bytes") << withZeros(" 2048\n\0\0", 8) << true << 2048ULL;
        QTest::newRow("the text ends at its first zero byte")
            << withZeros("2048\0junk", 9) << true << 2048ULL;
        QTest::newRow("largest between blanks") << " 18446744073709551615\n"
                                                << true << 18446744073709551615ULL;
        QTest::newRow("empty") << "" << false << 0ULL;
        QTest::newRow("a blank") << " " << false << 0ULL;
        QTest::newRow("only white space") << " \t\r\n" << false << 0ULL;
        QTest::newRow("only zero bytes") << withZeros("\0\0", 2) << false << 0ULL;
        // The literal is in two parts because "\012" in one would be read as a single octal
        // escape, a line end.
        QTest::newRow("a zero byte before the digits") << withZeros("\0"
                                                                    "12",
                                                                    3)
                                                       << false << 0ULL;
        QTest::newRow("a blank inside the digits") << "20 48" << false << 0ULL;
        QTest::newRow("a line end inside the digits") << "20\n48" << false << 0ULL;
        QTest::newRow("plus sign") << "+12" << false << 0ULL;
        QTest::newRow("plus sign after a blank") << " +12" << false << 0ULL;
        QTest::newRow("blank between sign and digits") << "- 12" << false << 0ULL;
        QTest::newRow("negative after a blank") << " -1\n" << false << 0ULL;
        QTest::newRow("text before the digits") << "x12" << false << 0ULL;
        QTest::newRow("blank, then text") << " 12 x" << false << 0ULL;
        QTest::newRow("one past the largest between blanks") << " 18446744073709551616 " << false << 0ULL;
        // Outside ASCII, and white space only in Unicode's terms; the parser must not skip it.
        QTest::newRow("no-break space") << QString::fromUtf8("\u00A012") << false << 0ULL;
        QTest::newRow("negative") << "-1" << false << 0ULL;
        QTest::newRow("digits then text") << "12abc" << false << 0ULL;
        QTest::newRow("digits then words") << "42 bytes" << false << 0ULL;
        QTest::newRow("text") << "FOUND ARCHIVES: " << false << 0ULL;
        QTest::newRow("one past the largest") << "18446744073709551616" << false << 0ULL;
        // It has 20 digits, as many as the largest value allowed, so counting digits would not
        // catch it. The overflow has to be noticed while the number is built up.
        QTest::newRow("wraps to a small number") << "30000000000000000000" << false << 0ULL;
        QTest::newRow("far too long") << "99999999999999999999999" << false << 0ULL;
        // Digits to Unicode, but not the bytes 0 to 9. A parser built on QChar's digit test would
        // accept them.
        QTest::newRow("digits of another script") << QString::fromUtf8("\u0661\u0662") << false << 0ULL;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false << 0ULL;
    }
    void lengthMessages()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // Starts with a value that no row expects, so the checks show that a refused text sets the
        // length to 0 and does not leave it alone.
        std::uint64_t length = 99;
        QCOMPARE(ListPayload::parseLength(text.toStdString(), length), valid);
        if (valid)
            QTEST(qulonglong(length), "length");
        else
            QCOMPARE(length, std::uint64_t(0));
    }

    void longTextGoesOutInPieces_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pieces");
        // The pieces go out without a length message, so the count is simply the text divided by
        // 102400, rounded up.
        QTest::newRow("exactly one message") << 102400 << 1;
        QTest::newRow("one byte more") << 102401 << 2;
    }
    void longTextGoesOutInPieces()
    {
        QFETCH(int, size);
        QFETCH(int, pieces);
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        std::string text(std::size_t(size), 'a');
        // The last byte differs from the others, so a last piece that is lost, repeated or out of
        // order shows in the joined text.
        text.back() = 'z';
        QVERIFY(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                    .sendPieces(text, MessageChannel::newDeadline()));
        const auto taken = peer.taken();
        QCOMPARE(int(taken.size()), pieces);
        // The first piece is filled to the limit before a second one is begun: 102401 bytes go out
        // as 102400 and 1.
        QCOMPARE(taken.front().size(), std::size_t(std::min(size, 102400)));
        std::string joined;
        for (const auto& piece : taken)
            joined += piece;
        QCOMPARE(joined, text);
    }

    void queueOfAnotherMessageSizeFailsInsteadOfThrowing()
    {
        // The queue allows messages of 200000 bytes where the manager's messages have at most
        // 102400.
        QueuePeer peer(200000);
        ServiceQueues queues;
        std::string error;
        // Opening does not look at the message size, so the mismatch shows at the first receive.
        QVERIFY(queues.open(error));
        peer.put("ok");
        std::string reply;
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        // The waiting message has only two bytes, but Boost measures the buffer against the
        // queue's largest message and throws when it is smaller. The channel must turn that into a
        // plain false.
        QVERIFY(!channel.receive(reply, MessageChannel::newDeadline()));
    }

    void sendToAFullQueueFailsAtTheDeadline()
    {
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        // Eight messages fill the queue, as nothing takes them out.
        for (int i = 0; i < 8; ++i)
            QVERIFY(channel.send("x", MessageChannel::newDeadline()));
        QVERIFY(channel.sendQueueHoldsMessages());
        // The ninth finds no room. It waits for the whole deadline and then reports false, so this
        // test takes that long.
        QVERIFY(!channel.send("x", MessageChannel::newDeadline()));
    }

private:
    // Made anew in init() and released in cleanup(), so it outlives the queues and services that a
    // test keeps as local variables.
    std::unique_ptr<TestEnvironment> env;
};

// No widgets are used, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestMessageChannel)
#include "tst_message_channel.moc"
