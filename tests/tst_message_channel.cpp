// The transport under the manager's exchanges: what goes out on the send
// queue, how replies and list transfers are read back, and how a connection
// starts from empty queues.

#include "ArchiveCodec.h"
#include "ListPayload.h"
#include "MessageChannel.h"
#include "ServiceQueues.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <boost/interprocess/ipc/message_queue.hpp>

namespace bip = boost::interprocess;

namespace {

// The service's side of the two queues, created the way the service does.
class QueuePeer
{
public:
    explicit QueuePeer(std::size_t maxMessage = SystemLayout::messageSize)
    {
        remove();
        toManager = std::make_unique<bip::message_queue>(
            bip::create_only, SystemLayout::receiveQueueName().c_str(), 8, maxMessage);
        fromManager = std::make_unique<bip::message_queue>(
            bip::create_only, SystemLayout::sendQueueName().c_str(), 8, maxMessage);
    }
    ~QueuePeer() { remove(); }

    void put(const std::string& message) { toManager->send(message.data(), message.size(), 0); }

    std::vector<std::string> taken()
    {
        std::vector<std::string> messages;
        std::vector<char> buffer(fromManager->get_max_msg_size());
        bip::message_queue::size_type size = 0;
        unsigned int priority = 0;
        while (fromManager->try_receive(buffer.data(), buffer.size(), size, priority))
            messages.emplace_back(buffer.data(), size);
        return messages;
    }

    std::unique_ptr<bip::message_queue> toManager;
    std::unique_ptr<bip::message_queue> fromManager;

private:
    static void remove()
    {
        bip::message_queue::remove(SystemLayout::receiveQueueName().c_str());
        bip::message_queue::remove(SystemLayout::sendQueueName().c_str());
    }
};

// An archive of strings of exactly `size` bytes.
std::string archiveOfSize(std::size_t size)
{
    const std::size_t overhead =
        ArchiveCodec::encode(std::vector<std::string>{std::string(1000, 'x')}).size() - 1000;
    // The length prefix of the string grows with it; adjust once.
    std::string text = ArchiveCodec::encode(std::vector<std::string>{std::string(size - overhead, 'x')});
    const std::size_t surplus = text.size() - size;
    text = ArchiveCodec::encode(std::vector<std::string>{std::string(size - overhead - surplus, 'x')});
    return text;
}

} // namespace

class TestMessageChannel : public QObject
{
    Q_OBJECT

private slots:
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
        peer.fromManager->send("GET TASK LIST", 13, 0);
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
        QCOMPARE(peer.fromManager->get_num_msg(), std::size_t(0));
        peer.put("ok");
        std::string reply;
        QCOMPARE(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                     .request("HELLO:2.1.0", reply, MessageChannel::newDeadline()),
                 MessageChannel::Result::Ok);
        QCOMPARE(reply, std::string("ok"));
    }

    void missingQueuesLeaveTheConnectionClosed()
    {
        ServiceQueues queues;
        std::string error;
        QVERIFY(!queues.open(error));
        QVERIFY(!error.empty());
        QVERIFY(!queues.isOpen());
        QVERIFY(!queues.close());
    }

    void listTransfer_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("messages");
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
        QCOMPARE(archive.size(), std::size_t(size));

        peer.put(std::to_string(archive.size()));
        int sent = 0;
        for (std::size_t offset = 0; offset < archive.size(); offset += SystemLayout::messageSize, ++sent)
            peer.put(archive.substr(offset, SystemLayout::messageSize));
        QCOMPARE(sent, messages);

        std::vector<std::string> list;
        QCOMPARE(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                     .receiveList(list, MessageChannel::newDeadline()),
                 MessageChannel::Result::Ok);
        QCOMPARE(list.size(), std::size_t(1));
        QCOMPARE(peer.toManager->get_num_msg(), std::size_t(0));
        QCOMPARE(ArchiveCodec::encode(list), archive);
    }

    void brokenTransfers_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("result");
        // Until the length is known the earlier list stays; after that a
        // broken transfer leaves it empty.
        QTest::addColumn<bool>("kept");
        QTest::newRow("length not a number")
            << QStringList{"FOUND"} << int(MessageChannel::Result::Malformed) << true;
        QTest::newRow("no length") << QStringList{} << int(MessageChannel::Result::ReceiveFailed) << true;
        QTest::newRow("length without payload")
            << QStringList{"40"} << int(MessageChannel::Result::PayloadLost) << false;
        QTest::newRow("second chunk missing") << QStringList{"150000", QString(102400, 'x')}
                                              << int(MessageChannel::Result::ReceiveFailed) << false;
        QTest::newRow("payload not an archive")
            << QStringList{"11", "hello world"} << int(MessageChannel::Result::Malformed) << false;
    }
    void brokenTransfers()
    {
        QFETCH(QStringList, messages);
        QFETCH(int, result);
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        for (const QString& m : messages)
            peer.put(m.toStdString());
        std::vector<std::string> list{"stale"};
        QCOMPARE(int(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                         .receiveList(list, MessageChannel::newDeadline())),
                 result);
        QFETCH(bool, kept);
        QCOMPARE(list, kept ? std::vector<std::string>{"stale"} : std::vector<std::string>());
    }

    // One parser for every list's length: decimal digits and nothing else.
    void lengthMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qulonglong>("length");
        QTest::newRow("12") << "12" << true << 12ULL;
        QTest::newRow("102401") << "102401" << true << 102401ULL;
        QTest::newRow("zero") << "0" << true << 0ULL;
        QTest::newRow("leading zero") << "012" << true << 12ULL;
        QTest::newRow("largest") << "18446744073709551615" << true << 18446744073709551615ULL;
        QTest::newRow("empty") << "" << false << 0ULL;
        QTest::newRow("leading blank") << " 12" << false << 0ULL;
        QTest::newRow("leading tab") << "\t12" << false << 0ULL;
        QTest::newRow("trailing blank") << "12 " << false << 0ULL;
        QTest::newRow("trailing line end") << "12\n" << false << 0ULL;
        QTest::newRow("plus sign") << "+12" << false << 0ULL;
        QTest::newRow("negative") << "-1" << false << 0ULL;
        QTest::newRow("digits then text") << "12abc" << false << 0ULL;
        QTest::newRow("digits then words") << "42 bytes" << false << 0ULL;
        QTest::newRow("text") << "FOUND ARCHIVES: " << false << 0ULL;
        QTest::newRow("one past the largest") << "18446744073709551616" << false << 0ULL;
        QTest::newRow("wraps to a small number") << "30000000000000000000" << false << 0ULL;
        QTest::newRow("far too long") << "99999999999999999999999" << false << 0ULL;
        QTest::newRow("digits of another script") << QString::fromUtf8("\u0661\u0662") << false << 0ULL;
        QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF12") << false << 0ULL;
    }
    void lengthMessages()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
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
        text.back() = 'z';
        QVERIFY(MessageChannel(queues.receiveQueue(), queues.sendQueue())
                    .sendPieces(text, MessageChannel::newDeadline()));
        const auto taken = peer.taken();
        QCOMPARE(int(taken.size()), pieces);
        QCOMPARE(taken.front().size(), std::size_t(std::min(size, 102400)));
        std::string joined;
        for (const auto& piece : taken)
            joined += piece;
        QCOMPARE(joined, text);
    }

    void queueOfAnotherMessageSizeFailsInsteadOfThrowing()
    {
        QueuePeer peer(200000);
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        peer.put("ok");
        std::string reply;
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        QVERIFY(!channel.receive(reply, MessageChannel::newDeadline()));
    }

    void sendToAFullQueueFailsAtTheDeadline()
    {
        QueuePeer peer;
        ServiceQueues queues;
        std::string error;
        QVERIFY(queues.open(error));
        const MessageChannel channel(queues.receiveQueue(), queues.sendQueue());
        for (int i = 0; i < 8; ++i)
            QVERIFY(channel.send("x", MessageChannel::newDeadline()));
        QVERIFY(channel.sendQueueHoldsMessages());
        QVERIFY(!channel.send("x", MessageChannel::newDeadline()));
    }

private:
    std::unique_ptr<TestEnvironment> env;
};

QTEST_GUILESS_MAIN(TestMessageChannel)
#include "tst_message_channel.moc"
