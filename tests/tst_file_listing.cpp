// An archive's file listing in one copy of its bytes: it reads exactly the
// lines the service wrote as a list of strings, whatever they hold and
// however long, refuses a payload that lies about its sizes without
// allocating for them, and keeps little more than the text itself.

#include "AllocationCounter.h"
#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "FileListing.h"
#include "ListPayload.h"
#include "ScenarioGenerator.h"
#include "SystemLayout.h"

#include <QtTest>

#include <deque>

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Empty when `listing` holds exactly `lines`; otherwise where it differs.
QString differenceOf(const FileListing& listing, const std::vector<std::string>& lines)
{
    if (listing.size() != lines.size())
        return QStringLiteral("%1 lines instead of %2").arg(listing.size()).arg(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (listing[i] != lines[i])
            return QStringLiteral("line %1: %2 bytes \"%3\" instead of %4 bytes \"%5\"")
                .arg(i)
                .arg(listing[i].size())
                .arg(QString::fromStdString(std::string(listing[i].substr(0, 60))))
                .arg(lines[i].size())
                .arg(QString::fromStdString(lines[i].substr(0, 60)));
    }
    return QString();
}

FileListing listingOf(const std::vector<std::string>& lines)
{
    FileListing listing;
    for (const std::string& line : lines)
        listing.append(line);
    return listing;
}

// The payload in full messages and a shorter last, read as the manager
// reads a listing: decoded while its chunks arrive.
bool decodeAsItArrives(const std::string& payload, FileListing& listing)
{
    ListPayload received;
    received.decodeAsItArrives<FileListing>();
    ListPayload::Step step = received.takeLength(std::to_string(payload.size()));
    for (std::size_t offset = 0; offset < payload.size() && step == ListPayload::Step::NeedMore;
         offset += SystemLayout::messageSize)
        step = received.takePiece(payload.substr(offset, SystemLayout::messageSize));
    return step == ListPayload::Step::Complete && received.decode(listing);
}

std::string everyByte()
{
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes += static_cast<char>(c);
    return bytes;
}

} // namespace

class TestFileListing : public QObject
{
    Q_OBJECT

private slots:
    // What text_oarchive writes for a vector of strings reads back byte for
    // byte: in one piece, as the service leaves the archive open, and in
    // chunks as they arrive. Lines can still be added after it.
    void readsTheLinesTheServiceWrote_data()
    {
        QTest::addColumn<std::vector<std::string>>("lines");
        const std::size_t block = FileListing::blockBytes;
        QTest::newRow("empty") << std::vector<std::string>{};
        QTest::newRow("one line") << std::vector<std::string>{
            "-rw-r--r-- root/root 1024 2026-11-30 22:10 home/user/notes.txt"};
        QTest::newRow("lines with spaces")
            << std::vector<std::string>{"-rw-r--r-- root/root 1024 2026-11-30 22:10 home/user/My file.txt",
                                        "  two blanks before", "a blank after ", "two  blanks  between", " "};
        QTest::newRow("bytes beyond ASCII") << std::vector<std::string>{
            "-rw-r--r-- root/root 7 2026-11-30 22:13 home/caf\xe9.txt",
            "-rw-r--r-- root/root 7 2026-11-30 22:13 home/\xd0\x9e\xd1\x82\xd1\x87\xd1\x91\xd1\x82.txt",
            everyByte(), std::string("a zero\0byte", 11), "a line end\nand a return\r\n"};
        QTest::newRow("an empty line") << std::vector<std::string>{"first", "", "third"};
        QTest::newRow("empty lines only") << std::vector<std::string>{"", "", ""};
        QTest::newRow("a line longer than a block")
            << std::vector<std::string>{"short", std::string(block + 1, 'L'), "after", ""};
        QTest::newRow("a long line first and last")
            << std::vector<std::string>{std::string(block + 7, 'F'), "between", std::string(3 * block, 'Z')};
        QTest::newRow("a line of a whole block") << std::vector<std::string>{std::string(block, 'B'), "next"};
        // Some 2.5 MB: the small first blocks, then full ones.
        QTest::newRow("lines over many blocks") << hvsim::ScenarioGenerator::listing("/home", 30000, 3);
        std::vector<std::string> mixed = hvsim::ScenarioGenerator::listing("/srv", 20000, 5);
        mixed.insert(mixed.begin() + 12000, std::string(block - 3, 'M'));
        mixed.insert(mixed.begin() + 7000, std::string(2 * block, 'N'));
        mixed.insert(mixed.begin() + 7000, "");
        QTest::newRow("long and empty lines among many") << mixed;
    }
    void readsTheLinesTheServiceWrote()
    {
        QFETCH(std::vector<std::string>, lines);
        const std::string closed = ArchiveCodec::encode(lines);
        const std::string open = hvsim::openArchiveText(lines);
        QVERIFY(closed != open);

        for (const std::string* payload : {&closed, &open}) {
            FileListing listing = listingOf({"left from before"});
            QVERIFY(ArchiveCodec::decode(*payload, listing));
            QString difference = differenceOf(listing, lines);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));

            listing.append("added after");
            std::vector<std::string> more = lines;
            more.push_back("added after");
            difference = differenceOf(listing, more);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }

        FileListing arrived = listingOf({"left from before"});
        QVERIFY(decodeAsItArrives(closed, arrived));
        const QString difference = differenceOf(arrived, lines);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Lines appended one by one read back as they were, across blocks,
    // looked up one by one or in a pass in order that stops where asked; a
    // listing moved away leaves an empty one that takes lines again.
    void keepsTheLinesAppended()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 40000; ++i)
            lines.push_back(std::string(static_cast<std::size_t>(i % 97), char('a' + i % 26)));
        lines.push_back(std::string(FileListing::blockBytes + 1, 'x'));
        lines.push_back("y");
        FileListing listing = listingOf(lines);
        QString difference = differenceOf(listing, lines);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        for (const std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(30001), lines.size() - 1,
                                        lines.size(), lines.size() + 5}) {
            std::vector<std::size_t> numbers;
            std::vector<std::string> seen;
            listing.forEach(count, [&](std::size_t i, std::string_view line) {
                numbers.push_back(i);
                seen.emplace_back(line);
            });
            const std::size_t expected = std::min(count, lines.size());
            QCOMPARE(numbers.size(), expected);
            for (std::size_t i = 0; i < expected; ++i)
                QCOMPARE(numbers[i], i);
            QVERIFY(seen ==
                    std::vector<std::string>(lines.begin(), lines.begin() + std::ptrdiff_t(expected)));
        }

        FileListing moved = std::move(listing);
        difference = differenceOf(moved, lines);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        QCOMPARE(listing.size(), std::size_t(0));
        listing.append("again");
        difference = differenceOf(listing, {"again"});
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        listing = std::move(moved);
        difference = differenceOf(listing, lines);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        listing.clear();
        QVERIFY(listing.empty());
    }

    // Payloads as anything writing into the queue might leave them: a count
    // or a line length that the bytes left cannot hold fails before
    // anything is allocated for it, and the listing is left empty.
    void refusesPayloadsThatLie_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("accepted");
        const auto row = [](const char* name, const std::string& payload, bool accepted) {
            QTest::newRow(name) << QByteArray::fromStdString(payload) << accepted;
        };
        const std::string header = "22 serialization::archive 19 0 0 ";
        const std::vector<std::string> three{"-rw-r--r-- root/root 1024 2026-11-30 22:10 home/My file.txt",
                                             "", "/bin/tar: Removing leading `/' from member names"};
        const std::string written = ArchiveCodec::encode(three);
        QCOMPARE(written.substr(0, header.size() + 4), header + "3 0 ");
        const std::string afterCount = written.substr(header.size() + 1);

        row("as written", written, true);
        row("huge count", header + "50000000" + afterCount, false);
        row("count beyond 64 bits", header + "99999999999999999999" + afterCount, false);
        row("one line more than written", header + "4" + afterCount, false);
        row("negative count", header + "-1" + afterCount, false);
        // Each line takes at least two bytes ("0 " for an empty one).
        const std::string empties = ArchiveCodec::encode(std::vector<std::string>(1000, ""));
        row("as many empty lines as the bytes hold", empties, true);
        row("more lines than the bytes can write",
            header + std::to_string(empties.size() / 2) + empties.substr(header.size() + 4), false);
        row("line length of 3 GB", header + "1 0 3000000000 ab\n", false);
        row("line length past the end", header + "1 0 5 ab", false);
        row("line length of 2 MB with 100 bytes", header + "1 0 2000000 " + std::string(100, 'x'), false);
        row("negative line length", header + "1 0 -1 a\n", false);
        row("cut inside a line", written.substr(0, written.find("My file")), false);
        row("cut before its last byte", written.substr(0, written.size() - 2), false);
        row("a count the bytes could hold, then junk", header + "5 0 3 abc 3 def x y z\n", false);
        row("junk after the archive", written + "junk", false);
        row("zero bytes after the archive", written + std::string(1000, '\0'), true);
        row("header only", "22 serialization::archive 19", false);
        row("signature length of 3 GB", "3000000000 serialization::archive 19 0 0 0 0\n", false);
    }
    void refusesPayloadsThatLie()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, accepted);
        const std::string bytes = payload.toStdString();
        std::vector<std::string> expected;
        QCOMPARE(ArchiveCodec::decode(bytes, expected), accepted);

        FileListing listing = listingOf({"left from before"});
        bool decoded = false;
        std::size_t largest = 0;
        std::size_t peak = 0;
        {
            const AllocationCounter counter;
            decoded = ArchiveCodec::decode(bytes, listing);
            largest = counter.largestRequest();
            peak = counter.peakGrowth();
        }
        QCOMPARE(decoded, accepted);
        const QString difference = differenceOf(listing, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Nothing but small allocations, whatever the payload claims.
        QVERIFY2(largest < 64 * 1024, qPrintable(QString::number(largest)));
        QVERIFY2(peak < 1024 * 1024, qPrintable(QString::number(peak)));
    }

    // A listing read from its chunks as they arrive holds about its text
    // and four bytes a line, not a string a line: the memory that stays
    // once the chunks are gone.
    void keepsLittleMoreThanItsText()
    {
        const std::vector<std::string> lines = hvsim::ScenarioGenerator::listing("/home", 200000, 7);
        std::size_t text = 0;
        for (const std::string& line : lines)
            text += line.size();

        FileListing listing;
        std::size_t payloadBytes = 0;
        std::size_t kept = 0;
        {
            const AllocationCounter counter;
            {
                std::deque<std::string> chunks;
                {
                    const std::string payload = ArchiveCodec::encode(lines);
                    payloadBytes = payload.size();
                    for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
                        chunks.push_back(payload.substr(offset, SystemLayout::messageSize));
                }
                ListPayload received;
                received.decodeAsItArrives<FileListing>();
                ListPayload::Step step = received.takeLength(std::to_string(payloadBytes));
                while (!chunks.empty()) {
                    step = received.takePiece(std::move(chunks.front()));
                    chunks.pop_front();
                }
                QCOMPARE(step, ListPayload::Step::Complete);
                QVERIFY(received.decode(listing));
            }
            kept = counter.growth();
        }
        const QString difference = differenceOf(listing, lines);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        const double perLine = (double(kept) - double(text)) / double(lines.size());
        qInfo("text %.1f MB, payload %.1f MB, kept %.1f MB: %.1f bytes a line beyond the text",
              text / 1048576.0, payloadBytes / 1048576.0, kept / 1048576.0, perLine);
        QVERIFY2(double(kept) <= 1.05 * double(text + 4 * lines.size()), qPrintable(QString::number(kept)));
    }
};

QTEST_GUILESS_MAIN(TestFileListing)
#include "tst_file_listing.moc"
