// Every record type survives a trip through a Boost text archive, and the
// reader copes with what the client service may send.

#include "AllocationCounter.h"
#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "FileListing.h"
#include "ListPayload.h"
#include "PayloadBuffer.h"
#include "ScenarioGenerator.h"
#include "SystemLayout.h"
#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_rule_short_req.h"
#include "global_task_short.h"
#include "hv_archive_short.h"
#include "hv_module.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <QtTest>

namespace {

// Texts that a reader splitting on white space would get wrong.
const std::string awkward = "two  blanks\nand a line end ";
// In UTF-8 this text is 9 characters but 16 bytes: 10 for the five letters, 3 for the sign, one
// for each blank and one for the digit. An archive states a string's length in bytes, so a reader
// counting characters would stop early. The blank after \x96 also ends the hex escape; a digit
// placed directly there would be taken into it.
const std::string cyrillic = "Архив \xE2\x84\x96 7";

// The values lean towards the edges of what a record can hold: the largest 64-bit number, an empty
// string, a zero, and a last string that is nothing but a line end. Two samples differ in their id
// alone, so a test can tell which record it got.
hv_archive_short sampleArchive(unsigned long id)
{
    hv_archive_short a;
    a.id_ = id;
    a.task_id_ = 18446744073709551615UL;
    // hostilePayloads_data looks for this field as "8 host one", its length and its bytes. Change
    // the name and that text has to change with it.
    a.client_hostname_ = "host one";
    a.name_ = awkward;
    a.reference_id_ = 3;
    a.resource_type_ = cyrillic;
    a.resource_ = "/home/user/My Documents";
    a.backup_type_ = "full";
    a.pool_ = "";
    a.archive_size_ = 1234567;
    a.snapshot_size_ = 0;
    a.created_ = "2026-12-01 02:00:05";
    a.creation_duration_ = "00:01:02";
    a.transmission_duration_ = "00:00:10";
    a.crypt_duration_ = "00:00:03";
    a.crypt_algorithm_ = "aes-256-cbc";
    a.digitally_signed_ = true;
    a.verification_status_ = 6;
    a.reserved1_ = "x";
    // This is the last field written for the record, so the archive's closing line end follows
    // directly on a line end that belongs to the string.
    a.reserved2_ = "\n";
    return a;
}

// A refused payload gives an empty list, which shows up as a wrong size in the tests that check
// it. Encoding and decoding both go through ArchiveCodec, so this proves that the two agree, not
// that the bytes have a given form; other tests look at the text itself.
template <class T> std::vector<T> roundTrip(const std::vector<T>& list)
{
    std::vector<T> back;
    if (!ArchiveCodec::decode(ArchiveCodec::encode(list), back))
        return {};
    return back;
}

// Decodes a payload as a list of T; on success `reencoded` gets the list
// written again by Boost.
using Decoder = bool (*)(const std::string& payload, std::string& reencoded);

template <class T> bool decodeAs(const std::string& payload, std::string& reencoded)
{
    // The list starts with one default record, so that a decoder which fails without clearing its
    // target can be noticed.
    std::vector<T> list(1);
    if (!ArchiveCodec::decode(payload, list)) {
        // The callers expect `reencoded` to be empty after a refusal. This text makes their
        // comparison fail and says why.
        if (!list.empty())
            reencoded = "(a refused payload left a list behind)";
        return false;
    }
    reencoded = ArchiveCodec::encode(list);
    return true;
}

// One valid list of each record type, as Boost writes it, and the reader of
// that type.
struct ListOfType
{
    const char* name;
    // This includes the line end with which Boost closes an archive; the row that cuts the last
    // byte counts on it.
    std::string bytes;
    // This must be decodeAs for the type that was encoded into `bytes`, since the archive text
    // doesn't name its record type.
    Decoder decoder;
};

// hostilePayloads_data derives its damaged payloads from these lists, so they have to hold at
// least one record. The last number of a list that ends in one must have a single digit, or
// cutting one byte would leave a shorter number that still reads as valid.
std::vector<ListOfType> listsOfEveryType()
{
    autonomous_archive_short local;
    local.id_ = "12";
    local.resource_ = awkward;
    local.crypto_algorithm_ = crypto_algorithm(42);
    local.archive_size_ = 99;
    global_rule_short rule;
    rule.id_ = 4;
    rule.name_ = awkward;
    rule.status_of_rule_ = "active";
    global_task_short task;
    task.id_ = 5;
    task.resource_ = "/etc";
    task.created_ = cyrillic;
    autonomous_task_short localTask;
    localTask.task_id_ = 9;
    localTask.progress_ = "45% /var/lib";
    hv_module module;
    module.name = "File system";
    module.system_name = "filesystem";
    // A list inside a record, with an empty string in the middle: the reader has to get through a
    // second count and a zero length and still find the fields of the next module.
    module.reserved2_ = {"a b", "", awkward};
    return {
        {"strings", ArchiveCodec::encode(std::vector<std::string>{"a", awkward, "", cyrillic}),
         &decodeAs<std::string>},
        {"repository archives",
         ArchiveCodec::encode(std::vector<hv_archive_short>{sampleArchive(1), sampleArchive(2)}),
         &decodeAs<hv_archive_short>},
        {"autonomous archives", ArchiveCodec::encode(std::vector<autonomous_archive_short>{local, local}),
         &decodeAs<autonomous_archive_short>},
        {"rules", ArchiveCodec::encode(std::vector<global_rule_short>{rule, rule}),
         &decodeAs<global_rule_short>},
        {"tasks", ArchiveCodec::encode(std::vector<global_task_short>{task, task}),
         &decodeAs<global_task_short>},
        {"autonomous tasks", ArchiveCodec::encode(std::vector<autonomous_task_short>{localTask, localTask}),
         &decodeAs<autonomous_task_short>},
        {"modules", ArchiveCodec::encode(std::vector<hv_module>{module, hv_module(), module}),
         &decodeAs<hv_module>},
        {"module settings",
         ArchiveCodec::encode(
             std::vector<hv_module_setting>{hv_module_setting("n", awkward, "t"), hv_module_setting()}),
         &decodeAs<hv_module_setting>},
        {"paths",
         ArchiveCodec::encode(std::vector<serialized_path>{serialized_path("/"), serialized_path(awkward)}),
         &decodeAs<serialized_path>},
    };
}

// How a payload reaches the reader.
enum class Route
{
    // All of it in one buffer.
    OneBuffer,
    // Its messages as the service sends them, kept until the last has come,
    // then read.
    Messages,
    // The same, the last message as the service's whole zero-filled buffer.
    MessagesInBuffers,
    // Its messages read while they arrive, as every list is received (a
    // payload of one message is kept and read as above).
    AsItArrives,
    // As AsItArrives, with the last message filled up with zero bytes to the full message size.
    AsItArrivesInBuffers,
};

const char* nameOf(Route route)
{
    switch (route) {
    case Route::OneBuffer:
        return "in one buffer";
    case Route::Messages:
        return "in messages";
    case Route::MessagesInBuffers:
        return "in messages, the last in a zero-filled buffer";
    case Route::AsItArrives:
        return "read as it arrives";
    case Route::AsItArrivesInBuffers:
        return "read as it arrives, the last message in a zero-filled buffer";
    }
    // Reached just for a value outside the enumeration. Without a default case in the switch,
    // compilers can warn when a new route has no name here.
    return "?";
}

// Receives `payload` by `route` and decodes it as a list of T; on success
// `reencoded` gets the list written again by Boost.
using Receiver = bool (*)(const std::string& payload, Route route, std::string& reencoded);

// The receiving counterpart of decodeAs: it cuts the payload into messages and feeds them to a
// ListPayload in the order in which a transfer delivers them, first the length as decimal text,
// then the pieces.
template <class T> bool receiveAs(const std::string& payload, Route route, std::string& reencoded)
{
    std::vector<T> list(1);
    bool decoded = false;
    if (route == Route::OneBuffer) {
        decoded = ArchiveCodec::decode(payload, list);
    } else {
        const bool asItArrives = route == Route::AsItArrives || route == Route::AsItArrivesInBuffers;
        const bool inBuffers = route == Route::MessagesInBuffers || route == Route::AsItArrivesInBuffers;
        ListPayload received;
        // The record type has to be known before the first piece comes in, because on these routes
        // the pieces are read on arrival.
        if (asItArrives)
            received.decodeAsItArrives<std::vector<T>>();
        ListPayload::Step step = received.takeLength(std::to_string(payload.size()));
        // ListPayload decides when the transfer is over, not this loop: it goes on for as long as
        // another piece is asked for. A payload of two and a half messages goes in as two full
        // pieces and a half one.
        for (std::size_t offset = 0; step == ListPayload::Step::NeedMore; offset += SystemLayout::messageSize) {
            std::string message = payload.substr(offset, SystemLayout::messageSize);
            // Earlier pieces already have the full size, so this changes the last one alone. The
            // announced length still counts the real bytes, which is how the receiver can tell the
            // filling from the payload.
            if (inBuffers)
                message.resize(SystemLayout::messageSize, '\0');
            step = received.takePiece(std::move(message));
        }
        // decode runs only after a complete transfer. If the transfer ends in another way, the
        // default record stays in `list` and the check below reports it, so a row that expects a
        // refusal also demands that the transfer completed and that decode did the refusing.
        decoded = step == ListPayload::Step::Complete && received.decode(list);
    }
    if (!decoded) {
        if (!list.empty())
            reencoded = "(a refused payload left a list behind)";
        return false;
    }
    reencoded = ArchiveCodec::encode(list);
    return true;
}

// The rows of archiveEndingWithThePayload for one record type: `list` holds
// two records, the archive of the last ends in `lastField` as written (a
// number, or a string's length and bytes).
template <class T>
void endingRows(const QString& type, const std::vector<T>& list, const std::string& lastField)
{
    // Rows are named like "rules: whole, left open". The receiver is fixed to T here, so the test
    // function can run any row without knowing its record type.
    const auto row = [&type](const char* shape, const std::string& payload, bool accepted) {
        QTest::newRow(qPrintable(type + ": " + shape))
            << QByteArray::fromStdString(payload) << &receiveAs<T> << accepted;
    };
    const std::string open = hvsim::openArchiveText(list);
    const std::string closed = ArchiveCodec::encode(list);
    // The rows rest on this: the open and the closed text differ by the final line end and nothing
    // else. On a failure the macro returns from this helper, so none of the rows below are added
    // for the type.
    QCOMPARE(closed, open + "\n");
    // The size is compared first because the subtraction is unsigned and would wrap around for a
    // text shorter than `lastField`. The check also guards the cuts below, which would otherwise
    // fall in some other field.
    QVERIFY2(open.size() > lastField.size() &&
                 open.compare(open.size() - lastField.size(), lastField.size(), lastField) == 0,
             qPrintable(QString::fromStdString(open)));
    const std::string openEmpty = hvsim::openArchiveText(std::vector<T>());

    // The same records, over and over, for an archive of three messages.
    const std::size_t recordBytes = (closed.size() - ArchiveCodec::encode(std::vector<T>()).size()) / 2;
    // `recordBytes` is an average: the closed text less the text of an empty list, halved. With
    // 900 and 40 bytes it would be 430. It can come out a little high, as class information may be
    // written with the first record and not repeated.
    std::vector<T> longList;
    // Aiming at two and a half messages leaves half a message to spare for that estimate. Records
    // are added in whole copies of `list`, so the long archive ends in the same `lastField` as the
    // short one and can be cut in the same way.
    while (longList.size() * recordBytes < 2 * SystemLayout::messageSize + SystemLayout::messageSize / 2)
        longList.insert(longList.end(), list.begin(), list.end());
    const std::string openLong = hvsim::openArchiveText(longList);
    // More than two full messages means that at least a third is needed, so the long rows do cross
    // message borders.
    QVERIFY(openLong.size() > 2 * SystemLayout::messageSize);

    row("whole, as Boost closes it", closed, true);
    row("whole, left open", open, true);
    row("empty, as Boost closes it", ArchiveCodec::encode(std::vector<T>()), true);
    row("empty, left open", openEmpty, true);
    row("long, as Boost closes it", ArchiveCodec::encode(longList), true);
    row("long, left open", openLong, true);
    // The length is given because the text holds zero bytes; without it the string would end at
    // the first one and add nothing.
    row("long, left open, zero bytes and blanks after it", openLong + std::string("\0 \n\0", 4), true);
    // The reader runs out where a field is still to come.
    row("left open, cut before its last field", open.substr(0, open.size() - lastField.size()), false);
    // `lastField` begins with the blank that separates it from the field before, and the added 1
    // keeps that blank. With " 4077" the row above drops five bytes and this one four, so here the
    // reader has begun to look for a number when the bytes run out.
    row("left open, cut before its last field, the blank before it kept",
        open.substr(0, open.size() - lastField.size() + 1), false);
    row("long, left open, cut before its last field", openLong.substr(0, openLong.size() - lastField.size()),
        false);
    // "... <count> <item version>": the item version is its last number.
    row("empty, left open, cut before its last number", openEmpty.substr(0, openEmpty.rfind(' ')), false);
    // The same pair of cuts for an empty list: the row above removes the blank and the item
    // version, this one leaves the blank in place.
    row("empty, left open, cut after its last blank", openEmpty.substr(0, openEmpty.rfind(' ') + 1), false);
}

// `text` with its first `what` replaced by `with`.
std::string replaced(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    // std::string::replace throws when given npos as its position, so a text that isn't found is
    // reported by a readable string instead.
    if (at == std::string::npos)
        return "(" + what + " not found)";
    return text.replace(at, what.size(), with);
}

} // namespace

// QTest::addColumn and QFETCH carry their values through Qt's meta-type system, which knows a
// function pointer type only once it is declared. The macro specialises a template of Qt's, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Decoder)
Q_DECLARE_METATYPE(Receiver)

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // The fields are written one after another without names, so reading them in another order, or
    // splitting one string wrongly, shifts what follows. Neighbouring values differ so that such a
    // shift can be seen.
    void archiveFieldsKeepTheirOrderAndBytes()
    {
        const std::vector<hv_archive_short> list{sampleArchive(7), sampleArchive(10)};
        const auto back = roundTrip(list);
        QCOMPARE(back.size(), std::size_t(2));
        // The second record comes out right only if the reader stopped exactly at the end of the
        // first, whose last field is a bare line end.
        QCOMPARE(back[1].get_id(), 10UL);
        QCOMPARE(back[0].get_task_id(), 18446744073709551615UL);
        QCOMPARE(back[0].get_name(), awkward);
        QCOMPARE(back[0].get_resource_type(), cyrillic);
        QCOMPARE(back[0].get_resource(), std::string("/home/user/My Documents"));
        QCOMPARE(back[0].get_pool(), std::string());
        QCOMPARE(back[0].get_crypt_duration(), std::string("00:00:03"));
        QCOMPARE(back[0].get_crypt_algorithm(), std::string("aes-256-cbc"));
        QVERIFY(back[0].is_digitally_signed());
        // Code 6 of the sample, turned into its text by the record itself; the table of
        // verificationStatusTexts has the other codes.
        QCOMPARE(back[0].verification_status_str(), std::string("Trusted"));
    }

    // Qt Test runs this before verificationStatusTexts and then calls that function once per row.
    // The codes with a text of their own are 1 to 7; 0 and 8 test both sides of that range.
    void verificationStatusTexts_data()
    {
        QTest::addColumn<unsigned int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0u << "Wrong status";
        QTest::newRow("1") << 1u << "Not Verified";
        QTest::newRow("2") << 2u << "Verification failed";
        QTest::newRow("3") << 3u << "Verified";
        QTest::newRow("4") << 4u << "Unreliable";
        QTest::newRow("5") << 5u << "Mistrusted";
        QTest::newRow("6") << 6u << "Trusted";
        QTest::newRow("7") << 7u << "Broken chain";
        QTest::newRow("8") << 8u << "Wrong status";
    }
    void verificationStatusTexts()
    {
        QFETCH(unsigned int, code);
        QFETCH(QString, text);
        hv_archive_short a;
        a.verification_status_ = code;
        QCOMPARE(QString::fromStdString(a.verification_status_str()), text);
    }

    // The two sizes are 99 and 100, and the two ids "12" and "11", so that fields read in each
    // other's place would show.
    void autonomousArchive()
    {
        autonomous_archive_short a;
        a.id_ = "12";
        a.created_ = "2026-12-01 02:00:05";
        a.backup_type_ = "incremental";
        a.resource_ = awkward;
        a.reference_ = "11";
        a.module_ = "filesystem";
        a.reserved2_ = -5;
        a.crypto_algorithm_ = crypto_algorithm(42);
        a.archive_size_ = 99;
        a.snapshot_size_ = 100;
        const auto back = roundTrip(std::vector<autonomous_archive_short>{a});
        QCOMPARE(back.size(), std::size_t(1));
        QCOMPARE(back[0].resource(), awkward);
        QCOMPARE(back[0].reference(), std::string("11"));
        QCOMPARE(back[0].module(), std::string("filesystem"));
        QCOMPARE(int(back[0].crypto_algorithm_), 42);
        QCOMPARE(back[0].archive_size(), 99UL);
        QCOMPARE(back[0].snapshot_size(), 100UL);
    }

    void ruleTaskAndModule()
    {
        global_rule_short rule;
        rule.id_ = 4;
        rule.name_ = awkward;
        // The number must come back as it was sent: reading a record doesn't check whether a value
        // makes sense for its field.
        rule.min_ = 999;
        rule.dow_ = 7;
        rule.status_of_rule_ = "active";
        const auto rules = roundTrip(std::vector<global_rule_short>{rule});
        QCOMPARE(rules.size(), std::size_t(1));
        QCOMPARE(rules[0].get_name(), awkward);
        QCOMPARE(rules[0].get_min(), 999u);
        QCOMPARE(rules[0].status_of_rule(), std::string("active"));

        global_task_short task;
        task.id_ = 5;
        task.backup_type_ = "full";
        task.resource_ = "/etc";
        task.class_version_ = 77;
        task.created_ = awkward;
        task.repository_id_ = 8;
        const auto tasks = roundTrip(std::vector<global_task_short>{task});
        QCOMPARE(tasks[0].get_backup_type(), std::string("full"));
        QCOMPARE(tasks[0].get_resource(), std::string("/etc"));
        QCOMPARE(tasks[0].get_created(), awkward);
        QCOMPARE(tasks[0].get_repository_id(), 8UL);

        autonomous_task_short at;
        at.task_id_ = 9;
        // Codes 4, 3 and 2 are what the checks below expect as "Granular autonomous restore",
        // "Execution" and "incremental". The three differ, so a swap of two fields would change
        // the texts.
        at.task_type_ = 4;
        at.status_ = 3;
        at.backup_type_ = 2;
        at.progress_ = "45% /var/lib";
        at.priority_ = 2;
        const auto ats = roundTrip(std::vector<autonomous_task_short>{at});
        QCOMPARE(ats[0].task_type_str(), std::string("Granular autonomous restore"));
        QCOMPARE(ats[0].status_str(), std::string("Execution"));
        QCOMPARE(ats[0].backup_type_str(), std::string("incremental"));
        QCOMPARE(ats[0].progress(), std::string("45% /var/lib"));

        hv_module module;
        module.name = "File system";
        module.system_name = "filesystem";
        module.filesystem = true;
        module.default_resource = "/home";
        module.incremental_allowed = true;
        module.reserved2_ = {"a b", ""};
        // Set to true so that its absence from the archive can be seen: the module read back has
        // the false of a new hv_module.
        module.archiving_supported = true;
        const auto modules = roundTrip(std::vector<hv_module>{module, hv_module()});
        QCOMPARE(modules.size(), std::size_t(2));
        QCOMPARE(modules[0].system_name, std::string("filesystem"));
        QVERIFY(modules[0].filesystem);
        QVERIFY(modules[0].incremental_allowed);
        QVERIFY(!modules[0].differential_allowed);
        // The parentheses around the list keep the preprocessor from taking its comma for one that
        // separates macro arguments.
        QCOMPARE(modules[0].reserved2_, (std::vector<std::string>{"a b", ""}));
        // Learnt by a query of its own, never read from the list.
        QVERIFY(!modules[0].archiving_supported);
        // No line here sets full_allowed, so this is the value a new hv_module starts with, still
        // there after the trip.
        QVERIFY(modules[1].full_allowed);
    }

    // Each row gives one code and the three texts it stands for, as task type, as status and as
    // backup type. The three ranges end at different places: 4 is still a task type but no longer
    // a backup type, and 8 is still a status. Code 2 has no row; ruleTaskAndModule covers it as a
    // backup type.
    void codeTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("backup");
        QTest::newRow("0") << 0 << "Wrong"
                           << "Wrong status"
                           << "-";
        QTest::newRow("1") << 1 << "Autonomous backup"
                           << "New"
                           << "full";
        QTest::newRow("3") << 3 << "Delete"
                           << "Execution"
                           << "differential";
        QTest::newRow("4") << 4 << "Granular autonomous restore"
                           << "Done"
                           << "-";
        QTest::newRow("5") << 5 << "Wrong"
                           << "Broken"
                           << "-";
        QTest::newRow("8") << 8 << "Wrong"
                           << "Restarted"
                           << "-";
        // One past the last status, so all three texts fall back to those for an unknown code.
        QTest::newRow("9") << 9 << "Wrong"
                           << "Wrong status"
                           << "-";
        // The codes are signed and come from outside, so a value below zero must also end in the
        // fallback texts, not in a lookup before the start of a table.
        QTest::newRow("-1") << -1 << "Wrong"
                            << "Wrong status"
                            << "-";
    }
    void codeTexts()
    {
        QFETCH(int, code);
        autonomous_task_short t;
        // One code goes into all three fields, which is why a row needs a single number.
        t.task_type_ = t.status_ = t.backup_type_ = code;
        QTEST(QString::fromStdString(t.task_type_str()), "type");
        QTEST(QString::fromStdString(t.status_str()), "status");
        QTEST(QString::fromStdString(t.backup_type_str()), "backup");
    }

    // Covers a record encoded on its own, without a list around it, and the order in which a
    // setting's three strings are written.
    void singleRecordsAndSettings()
    {
        global_rule_short_req req;
        req.set("nightly", "filesystem", "/home/a b", "full", "nocrypt", "daily", "02:00", "2026-01-01",
                "2027-01-01", awkward);
        global_rule_short_req back;
        QVERIFY(ArchiveCodec::decode(ArchiveCodec::encode(req), back));
        // set() is given ten values and none of them ends up here; the field still has its place
        // in the record and comes back empty.
        QCOMPARE(back.reserved_, std::string());
        QCOMPARE(back.resource, std::string("/home/a b"));
        QCOMPARE(back.comment, awkward);

        // Name, third string, value: in that order on the wire.
        const std::string text =
            ArchiveCodec::encode(std::vector<hv_module_setting>{hv_module_setting("n", "value", "third")});
        // Each string is written as its length, a blank and its bytes. "third" and "value" both
        // have 5 bytes, so the lengths can't tell them apart and only the order of the words shows
        // which one was written first.
        QVERIFY(text.find("1 n 5 third 5 value") != std::string::npos);

        const auto paths =
            roundTrip(std::vector<serialized_path>{serialized_path("/"), serialized_path("/my dir")});
        QCOMPARE(paths.size(), std::size_t(2));
        QCOMPARE(paths[1].path, std::string("/my dir"));
    }

    void archivesOfTheServiceVersion()
    {
        const std::string text = ArchiveCodec::encode(std::vector<std::string>{});
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. 22 is the length of "serialization::archive", and the blank at the end
        // keeps 19 from matching a longer number.
        QVERIFY(text.rfind("22 serialization::archive 19 ", 0) == 0);
        // Decoding an empty list must replace what the target held, not add to it.
        std::vector<std::string> list{"stale"};
        QVERIFY(ArchiveCodec::decode(text, list));
        QVERIFY(list.empty());
    }

    // Boost writes an archive's closing line end only when the writing
    // archive is destroyed; a service that sends its stream's text while the
    // archive is still open sends the same archive without it. Such an
    // archive ends with the payload, in the middle of its last number when
    // that is a number (a task's last field, an empty list's item version):
    // it is the whole list all the same, by every way a payload is received.
    // A payload that ends before the last field has come is still refused.
    void archiveEndingWithThePayload_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<Receiver>("receiver");
        QTest::addColumn<bool>("accepted");

        // A string is written as its length, a blank and its bytes.
        const auto written = [](const std::string& text) { return " " + std::to_string(text.size()) + " " + text; };
        // `awkward` ends in a blank, and the test strips blanks from the end of a payload before
        // it compares. The added word makes the last byte one that stays. The field is then
        // written as " 31 two  blanks...", 27 bytes and 4 more.
        const std::string lastLine = awkward + "tail";
        endingRows(QStringLiteral("strings"), std::vector<std::string>{"first line", lastLine}, written(lastLine));
        hv_archive_short repository = sampleArchive(2);
        // The sample's own last field is a line end, which the test would strip as if it were
        // filling. This one ends in a letter.
        repository.reserved2_ = "end";
        endingRows(QStringLiteral("repository archives"), std::vector<hv_archive_short>{sampleArchive(1), repository},
                   written("end"));
        autonomous_archive_short local;
        local.id_ = "12";
        local.resource_ = awkward;
        local.snapshot_size_ = 4096;
        // The last field written for this type, so the archive ends with " 3 end".
        local.reserved6_ = "end";
        endingRows(QStringLiteral("autonomous archives"), std::vector<autonomous_archive_short>{local, local},
                   written("end"));
        global_rule_short rule;
        rule.id_ = 4;
        rule.name_ = awkward;
        rule.status_of_rule_ = "active";
        endingRows(QStringLiteral("rules"), std::vector<global_rule_short>{rule, rule}, written("active"));
        global_task_short task;
        task.id_ = 5;
        task.created_ = cyrillic;
        // A record that ends in a number of several digits: with the archive left open there is
        // nothing after the 7, and the reader has to take the end of the payload as the end of the
        // number.
        task.repository_id_ = 4077;
        endingRows(QStringLiteral("tasks"), std::vector<global_task_short>{task, task}, " 4077");
        autonomous_task_short localTask;
        localTask.task_id_ = 9;
        localTask.progress_ = "45% /var/lib";
        localTask.priority_ = 5;
        endingRows(QStringLiteral("autonomous tasks"), std::vector<autonomous_task_short>{localTask, localTask},
                   " 5");
        hv_module module;
        module.name = "File system";
        module.system_name = "filesystem";
        module.reserved2_ = {"a b", awkward};
        // The last record is a module without entries of its own, which makes its empty list the
        // end of the whole archive.
        hv_module plain;
        plain.name = "PostgreSQL";
        // A module's own list, empty: its count and item version end it.
        endingRows(QStringLiteral("modules"), std::vector<hv_module>{module, plain}, " 0 0");
        endingRows(QStringLiteral("module settings"),
                   std::vector<hv_module_setting>{hv_module_setting("n", awkward, "t"),
                                                  hv_module_setting("overwrite", "on", "bool")},
                   written("on"));
        endingRows(QStringLiteral("paths"),
                   std::vector<serialized_path>{serialized_path(awkward), serialized_path("/srv/end")},
                   written("/srv/end"));
    }
    void archiveEndingWithThePayload()
    {
        QFETCH(QByteArray, payload);
        QFETCH(Receiver, receiver);
        QFETCH(bool, accepted);
        const std::string bytes = payload.toStdString();
        // Every row goes through all five routes, as the way of receiving must not change the
        // verdict or the records.
        for (const Route route : {Route::OneBuffer, Route::Messages, Route::MessagesInBuffers,
                                  Route::AsItArrives, Route::AsItArrivesInBuffers}) {
            std::string reencoded;
            const bool decoded = receiver(bytes, route, reencoded);
            QVERIFY2(decoded == accepted, nameOf(route));
            // An empty text after a refusal shows that the receiver found its list cleared as
            // well.
            if (!accepted) {
                QVERIFY2(reencoded.empty(), nameOf(route));
                continue;
            }
            // Written again, it is what came, closed by its line end.
            const std::string sent = bytes.substr(0, bytes.find_last_not_of(std::string(" \n\0", 3)) + 1);
            // `sent` is the payload without the blanks, line ends and zero bytes at its end. One
            // that ended in " 4077" is written again as " 4077" and a line end, and so is the same
            // archive with filling after it. QVERIFY2 is used so that a failure names the route.
            QVERIFY2(QByteArray::fromStdString(reencoded) == QByteArray::fromStdString(sent + "\n"),
                     nameOf(route));
        }
    }

    // A Boost archive carries the version of the library that wrote it, and a reader refuses one
    // that is newer than its own. Older ones are accepted, so 19 is the upper limit here.
    void readerLimits_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("older library 17") << "17" << true;
        QTest::newRow("the service's 19") << "19" << true;
        QTest::newRow("newer library 20") << "20" << false;
    }
    void readerLimits()
    {
        QFETCH(QString, version);
        QFETCH(bool, accepted);
        std::string text = ArchiveCodec::encode(std::vector<std::string>{"a", "b c"});
        const std::string header = "serialization::archive 19";
        // Only the number in the header changes. What follows is still the text written by this
        // library, so the verdict depends on the version alone.
        text.replace(text.find(header), header.size(), "serialization::archive " + version.toStdString());
        std::vector<std::string> list;
        QCOMPARE(ArchiveCodec::decode(text, list), accepted);
        QCOMPARE(list.size(), std::size_t(accepted ? 2 : 0));
    }

    void payloadTrailedByZeroBytes()
    {
        std::string payload = ArchiveCodec::encode(std::vector<std::string>{"x"});
        // resize fills up with zero bytes, giving a small archive at the start of a large buffer.
        payload.resize(102400, '\0');
        std::vector<std::string> list;
        QVERIFY(ArchiveCodec::decode(payload, list));
        QCOMPARE(list, std::vector<std::string>{"x"});
    }

    // Payloads as anything writing into the queue might leave them. None
    // may make the reader allocate for what it claims: a count or a length
    // that the bytes left cannot hold fails before anything is reserved.
    void hostilePayloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<Decoder>("decoder");
        QTest::addColumn<bool>("accepted");
        const auto row = [](const QString& name, const std::string& payload, Decoder decoder, bool accepted) {
            QTest::newRow(qPrintable(name)) << QByteArray::fromStdString(payload) << decoder << accepted;
        };

        for (const ListOfType& list : listsOfEveryType()) {
            const QString type = QString::fromLatin1(list.name);
            row("valid list of " + type, list.bytes, list.decoder, true);
            // The element count follows the header and the list's class
            // information: "22 serialization::archive 19 0 0 <count> 0 ...".
            const std::size_t countAt = std::string("22 serialization::archive 19 0 0 ").size();
            // The text before the count is 33 bytes long, so a count of 2 is the byte at 33 and
            // `countEnd` is 34. The rows below put another number between those two places and
            // leave the records as they are.
            const std::size_t countEnd = list.bytes.find(' ', countAt);
            row("huge count, " + type,
                list.bytes.substr(0, countAt) + "50000000" + list.bytes.substr(countEnd), list.decoder,
                false);
            // Twenty nines are more than 18446744073709551615, the largest 64-bit number, so here
            // the count can't even be read, let alone compared with the bytes left.
            row("count beyond 64 bits, " + type,
                list.bytes.substr(0, countAt) + "99999999999999999999" + list.bytes.substr(countEnd),
                list.decoder, false);
            // All the records that were written can be read; the refusal has to come when the
            // reader looks for one more and finds the payload used up.
            row("one element more than written, " + type,
                list.bytes.substr(0, countAt) +
                    std::to_string(std::stoul(list.bytes.substr(countAt, countEnd - countAt)) + 1) +
                    list.bytes.substr(countEnd),
                list.decoder, false);
            // Two bytes go: the closing line end, without which the archive would still be whole,
            // and the last byte of the last field. The list of strings loses the 7 of its last
            // text and is left with 15 of the 16 bytes announced.
            row("cut before its last byte, " + type, list.bytes.substr(0, list.bytes.size() - 2),
                list.decoder, false);
            row("junk after the archive, " + type, list.bytes + "junk", list.decoder, false);
            row("zero bytes after the archive, " + type, list.bytes + std::string(1000, '\0'), list.decoder,
                true);
        }

        const std::string header = "22 serialization::archive 19 0 0 ";
        // A count that asks for 50 million records in 44 bytes.
        const std::string fortyFour = header + "50000000 0\n";
        // 33 bytes of header, 8 digits and the final blank, zero and line end. This keeps the
        // row's name true if the text is changed.
        QCOMPARE(fortyFour.size(), std::size_t(44));
        row("44 bytes claiming 50 million archives", fortyFour, &decodeAs<hv_archive_short>, false);
        row("string length of 3 GB", header + "1 0 3000000000 ab\n", &decodeAs<std::string>, false);
        // Five bytes are announced and two are there. Compare the next row, where three zero bytes
        // make up the difference and the string is accepted.
        row("string length past the end", header + "1 0 5 ab", &decodeAs<std::string>, false);
        // Zero bytes inside the announced length belong to the payload, and
        // a string may hold them: the transfer cuts a payload at its length,
        // so the zero bytes of a receive buffer never get this far.
        row("string length that takes in zero bytes", header + "1 0 5 ab" + std::string(3, '\0'),
            &decodeAs<std::string>, true);
        // A C++ stream reads "-1" into an unsigned number without an error and gives the largest
        // value, so the sign alone can't be relied on to stop such a payload; the limit on the
        // count has to hold too.
        row("negative count", header + "-1 0 1 a\n", &decodeAs<std::string>, false);
        row("negative string length", header + "1 0 -1 a\n", &decodeAs<std::string>, false);
        row("string length of 3 GB in a record",
            replaced(ArchiveCodec::encode(std::vector<hv_archive_short>{sampleArchive(1)}), "8 host one",
                     "3000000000 host one"),
            &decodeAs<hv_archive_short>, false);

        // More records than the bytes could write, although fewer than the
        // bytes themselves: each record takes at least two bytes per field.
        const std::string threeArchives = ArchiveCodec::encode(
            std::vector<hv_archive_short>{sampleArchive(1), sampleArchive(2), sampleArchive(3)});
        // Half the number of bytes, so a check that just compares the count with the bytes left
        // would let it pass. With 900 bytes this claims 430 records, which at two bytes per field
        // would need far more than 900.
        const std::size_t tooMany = threeArchives.size() / 2 - 20;
        // Makes sure that the row can catch something: room for that many records would be more
        // than the 64 KB that hostilePayloads allows for one allocation.
        QVERIFY(tooMany * sizeof(hv_archive_short) > 64 * 1024);
        row("more records than the bytes can write",
            replaced(threeArchives, header + "3 ", header + std::to_string(tooMany) + " "),
            &decodeAs<hv_archive_short>, false);

        hv_module module;
        module.reserved2_ = {"zz"};
        // In " 1 0 2 zz" the 1 is the count of the inner list, the 0 its item version and the 2
        // the length of "zz". Changing the count here shows that the limit holds for lists inside
        // a record, not just for the outer one.
        row("huge count in a module's own list",
            replaced(ArchiveCodec::encode(std::vector<hv_module>{module}), " 1 0 2 zz", " 50000000 0 2 zz"),
            &decodeAs<hv_module>, false);

        const std::string two = ArchiveCodec::encode(std::vector<std::string>{"hello world", "second line"});
        // Leaves "sec" of a string announced with 11 bytes.
        row("cut inside a string", two.substr(0, two.find("second") + 3), &decodeAs<std::string>, false);
        const std::string oneArchive = ArchiveCodec::encode(std::vector<hv_archive_short>{sampleArchive(1)});
        const std::string twoArchives =
            ArchiveCodec::encode(std::vector<hv_archive_short>{sampleArchive(1), sampleArchive(2)});
        // The archive of one record has the same bytes as the start of the other, apart from the
        // count, which is one digit in both. Its closing line end stands where the longer text has
        // the blank between the records, so the cut leaves record one and that blank while the
        // count still says 2.
        row("cut between records", twoArchives.substr(0, oneArchive.size()), &decodeAs<hv_archive_short>,
            false);
        row("a second archive after the first", two + two, &decodeAs<std::string>, false);
        row("junk after blank lines", two + "\n\n x", &decodeAs<std::string>, false);
        row("white space after the archive", two + " \n\t\r\n", &decodeAs<std::string>, true);
        // The length of 5 is needed to get past the zero byte at the start. Blanks and zero bytes
        // may come in any mixture.
        row("zero bytes and blanks after the archive", two + std::string("\0 \0\n\0", 5),
            &decodeAs<std::string>, true);
        row("header only", "22 serialization::archive 19", &decodeAs<std::string>, false);
        row("cut inside the header", "22 serialization::arch", &decodeAs<std::string>, false);
        // The length of the signature is the first thing in an archive. It has to be held to the
        // size of the payload as well, though no list has been reached yet.
        row("signature length of 3 GB", "3000000000 serialization::archive 19 0 0 0 0\n",
            &decodeAs<std::string>, false);
    }
    void hostilePayloads()
    {
        QFETCH(QByteArray, payload);
        QFETCH(Decoder, decoder);
        QFETCH(bool, accepted);
        const std::string bytes = payload.toStdString();
        std::string reencoded;
        bool decoded = false;
        std::size_t largest = 0;
        std::size_t peak = 0;
        {
            // The counter has a block of its own so that it covers the decoder and nothing of the
            // checks below, which allocate too. The decoder also writes an accepted list again, so
            // the limits apply to that text as well, and accepted rows have to stay small.
            const AllocationCounter counter;
            decoded = decoder(bytes, reencoded);
            largest = counter.largestRequest();
            peak = counter.peakGrowth();
        }
        QCOMPARE(decoded, accepted);
        if (accepted) {
            // What Boost wrote reads back as it was (the line end it puts
            // at the end aside); only blanks and zero bytes came after it.
            if (!reencoded.empty() && reencoded.back() == '\n')
                reencoded.pop_back();
            QCOMPARE(QByteArray::fromStdString(bytes.substr(0, reencoded.size())),
                     QByteArray::fromStdString(reencoded));
            // The search starts where the archive ends. npos means that nothing follows or that
            // all of it is filling.
            QCOMPARE(bytes.find_first_not_of(std::string(" \t\r\n\0", 5), reencoded.size()),
                     std::string::npos);
        } else {
            QCOMPARE(reencoded, std::string());
        }
        // Nothing but small allocations, whatever the payload claims.
        QVERIFY2(largest < 64 * 1024, qPrintable(QString::number(largest)));
        QVERIFY2(peak < 1024 * 1024, qPrintable(QString::number(peak)));
    }

    // A listing read from its chunks into the lines the file list keeps
    // never needs much more than twice its payload: the chunks are released
    // as they are read.
    void aListingTakesAtMostTwiceItsPayload()
    {
        std::deque<std::string> chunks;
        std::size_t payloadBytes = 0;
        std::size_t chunkMemory = 0;
        std::size_t lines = 0;
        {
            // Measures what the chunks alone take up. The listing and its encoded text die with
            // the inner block, so the growth read after it is the memory still held by `chunks`.
            const AllocationCounter before;
            {
                const std::vector<std::string> listing =
                    hvsim::ScenarioGenerator::listing("/home", 200000, 7);
                lines = listing.size();
                const std::string payload = ArchiveCodec::encode(listing);
                payloadBytes = payload.size();
                for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
                    chunks.push_back(payload.substr(offset, SystemLayout::messageSize));
            }
            chunkMemory = before.growth();
        }
        // With more than 10 MB, small fixed costs hardly move the ratio checked at the end.
        QVERIFY(payloadBytes > 10 * 1024 * 1024);
        ListPayload received;
        QCOMPARE(received.takeLength(std::to_string(payloadBytes)), ListPayload::Step::NeedMore);
        // The strings are moved, so the memory counted above passes to `received` without a second
        // copy. No type was chosen for reading on arrival, so the pieces are kept until decode is
        // called.
        for (std::string& chunk : chunks)
            received.takePiece(std::move(chunk));
        chunks.clear();
        QCOMPARE(received.step(), ListPayload::Step::Complete);

        FileListing decoded;
        std::size_t peak = 0;
        {
            const AllocationCounter during;
            QVERIFY(received.decode(decoded));
            // This is the growth above the level at the start of decoding, when the chunks were
            // already held. Chunks released on the way offset the lines being built, which keeps
            // it low.
            peak = during.peakGrowth();
        }
        QCOMPARE(decoded.size(), lines);
        // Chunks and peak together are the highest use of memory. With a payload of 12 MB, chunks
        // of 12.1 MB and a peak of 8 MB it would be 20.1 / 12, about 1.68.
        const double ratio = double(chunkMemory + peak) / double(payloadBytes);
        qInfo("payload %.1f MB, chunks %.1f MB, peak while decoding %.1f MB: %.2f times the payload",
              payloadBytes / 1048576.0, chunkMemory / 1048576.0, (chunkMemory + peak) / 1048576.0, ratio);
        QVERIFY2(ratio <= 2.0, qPrintable(QString::number(ratio)));
    }

    // A buffer that has been read from already: the sizes are judged
    // against what is left of it, not against its whole.
    void decodesWhatIsLeftInABuffer()
    {
        const std::string archive = ArchiveCodec::encode(std::vector<std::string>{"hello", "world"});
        const std::string bytes = "LEAD" + archive;
        PayloadBuffer buffer(bytes.data(), bytes.size());
        // Each call takes one character and moves the read position on, so after four of them the
        // buffer stands at the first byte of the archive.
        for (int i = 0; i < 4; ++i)
            buffer.sbumpc();
        QCOMPARE(buffer.remaining(), std::uintmax_t(archive.size()));
        std::vector<std::string> list;
        QVERIFY(ArchiveCodec::decode(buffer, list));
        QCOMPARE(list, (std::vector<std::string>{"hello", "world"}));
        // Decoding uses up the whole buffer, the archive's closing line end included.
        QCOMPARE(buffer.remaining(), std::uintmax_t(0));
    }

    void malformedPayloads_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not an archive") << QByteArray("FOUND MODULES: 3");
        // 60 bytes go past the 33 of the header and the count but end inside the first record.
        QTest::newRow("cut short") << QByteArray(
            ArchiveCodec::encode(std::vector<hv_archive_short>{sampleArchive(1)}).substr(0, 60).c_str());
        // A well-formed archive whose strings don't make up a record. It has to be refused while
        // its fields are read, since the header is the same for both types.
        QTest::newRow("list of another type")
            << QByteArray(ArchiveCodec::encode(std::vector<std::string>{"a", "b"}).c_str());
    }
    void malformedPayloads()
    {
        QFETCH(QByteArray, payload);
        // Starts with a record in it, so that the check for an empty list proves that a refusal
        // clears the target.
        std::vector<hv_archive_short> list{sampleArchive(1)};
        QVERIFY(!ArchiveCodec::decode(payload.toStdString(), list));
        QVERIFY(list.empty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in this source file, which is why moc's output has to be included after it.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
