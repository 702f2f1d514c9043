// The exact bytes Boost writes for a few lists. They are what the client
// service reads, so a change of the Boost version or of a record's field
// order must not pass unnoticed, although a round trip through our own code
// would still succeed. After the header ("22 serialization::archive 19") a
// vector carries its class information ("0 0") before its count, then the
// item version ("0"); the first element of a record type brings its own class
// information ("0 0"), then come its fields in the order of its serialize(),
// each string as its length, a blank and its bytes.

#include "ArchiveCodec.h"
#include "ServiceRequests.h"
#include "global_rule_short_req.h"
#include "hv_archive_short.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <QtTest>

#include <string>
#include <vector>

namespace {

QString text(const std::string& bytes)
{
    return QString::fromStdString(bytes);
}

QStringList fieldsOf(const std::string& s)
{
    return {text(s)};
}

QStringList fieldsOf(const serialized_path& p)
{
    return {text(p.path)};
}

QStringList fieldsOf(const hv_module_setting& s)
{
    return {text(s.name_), text(s.third_), text(s.value_)};
}

QStringList fieldsOf(const hv_archive_short& a)
{
    return {QString::number(a.id_),
            QString::number(a.task_id_),
            text(a.client_hostname_),
            text(a.name_),
            QString::number(a.reference_id_),
            text(a.resource_type_),
            text(a.resource_),
            text(a.backup_type_),
            text(a.pool_),
            QString::number(a.archive_size_),
            QString::number(a.snapshot_size_),
            text(a.created_),
            text(a.creation_duration_),
            text(a.transmission_duration_),
            text(a.crypt_duration_),
            text(a.crypt_algorithm_),
            a.digitally_signed_ ? "signed" : "unsigned",
            QString::number(a.verification_status_),
            text(a.reserved1_),
            text(a.reserved2_)};
}

QStringList fieldsOf(const global_rule_short_req& r)
{
    return {text(r.reserved_),    text(r.name),        text(r.resource_type),
            text(r.resource),     text(r.backup_type), text(r.crypto_algorithm),
            text(r.period),       text(r.backup_time), text(r.validity_start),
            text(r.validity_end), text(r.comment)};
}

// The count, then every field of every element.
template <class T> QStringList fieldsOf(const std::vector<T>& list)
{
    QStringList fields{QString::number(list.size())};
    for (const T& element : list)
        fields += fieldsOf(element);
    return fields;
}

// Reads an archive as a list of T and returns its fields.
using Reader = QStringList (*)(const std::string&);

template <class T> QStringList readAs(const std::string& bytes)
{
    std::vector<T> list;
    if (!ArchiveCodec::decode(bytes, list))
        return {"(not an archive of this list)"};
    return fieldsOf(list);
}

// Reads an archive as one record of type T, not in a list.
template <class T> QStringList readRecord(const std::string& bytes)
{
    T record;
    if (!ArchiveCodec::decode(bytes, record))
        return {"(not an archive of this record)"};
    return fieldsOf(record);
}

hv_archive_short archiveWithEveryField()
{
    // Numbers and texts that name their place in the record.
    hv_archive_short a;
    a.id_ = 101;
    a.task_id_ = 102;
    a.client_hostname_ = "host-103";
    a.name_ = "name 104";
    a.reference_id_ = 105;
    a.resource_type_ = "type-106";
    a.resource_ = "/res/107";
    a.backup_type_ = "kind-108";
    a.pool_ = "pool-109";
    a.archive_size_ = 110;
    a.snapshot_size_ = 111;
    a.created_ = "2026-01-12 01:12:00";
    a.creation_duration_ = "00:01:13";
    a.transmission_duration_ = "00:01:14";
    a.crypt_duration_ = "00:01:15";
    a.crypt_algorithm_ = "algo-116";
    a.digitally_signed_ = true;
    a.verification_status_ = 6;
    a.reserved1_ = "r-119";
    a.reserved2_ = "r-120";
    return a;
}

} // namespace

Q_DECLARE_METATYPE(Reader)

class tst_WireBytes : public QObject
{
    Q_OBJECT

private slots:
    void listsHaveFixedBytes_data();
    void listsHaveFixedBytes();
};

void tst_WireBytes::listsHaveFixedBytes_data()
{
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Reader>("read");

    const std::vector<std::string> noStrings;
    QTest::newRow("empty list of strings") << QByteArray::fromStdString(ArchiveCodec::encode(noStrings))
                                           // Class information, count 0, item version.
                                           << QByteArray("22 serialization::archive 19 0 0 0 0\n")
                                           << fieldsOf(noStrings) << Reader(&readAs<std::string>);

    const std::vector<serialized_path> paths{serialized_path("/home/user one"), serialized_path("..")};
    QTest::newRow("two paths") << QByteArray::fromStdString(ArchiveCodec::encode(paths))
                               // Count 2, item version, the first path's class information, then
                               // each path.
                               << QByteArray(
                                      "22 serialization::archive 19 0 0 2 0 0 0 14 /home/user one 2 ..\n")
                               << fieldsOf(paths) << Reader(&readAs<serialized_path>);

    const std::vector<hv_module_setting> settings{hv_module_setting("restore_mode", "overwrite", "third")};
    QTest::newRow("one module setting")
        << QByteArray::fromStdString(ArchiveCodec::encode(settings))
        // Name, third string, value.
        << QByteArray("22 serialization::archive 19 0 0 1 0 0 0 12 restore_mode 5 third 9 overwrite\n")
        << fieldsOf(settings) << Reader(&readAs<hv_module_setting>);

    const std::vector<hv_archive_short> archives{archiveWithEveryField()};
    QTest::newRow("one repository archive")
        << QByteArray::fromStdString(ArchiveCodec::encode(archives))
        // Id, task id, host, name, reference id, resource type, resource,
        // backup type, pool, archive size, snapshot size, created, creation,
        // transmission and encryption durations, algorithm, signed,
        // verification status, two reserved strings.
        << QByteArray("22 serialization::archive 19 0 0 1 0 0 0 101 102 8 host-103 8 name 104 105 8 type-106 "
                      "8 /res/107 8 kind-108 8 pool-109 110 111 19 2026-01-12 01:12:00 8 00:01:13 8 00:01:14 "
                      "8 00:01:15 8 algo-116 1 6 5 r-119 5 r-120\n")
        << fieldsOf(archives) << Reader(&readAs<hv_archive_short>);

    // A rule request travels alone, not in a list: its class information
    // comes right after the header, then its eleven strings; the first is
    // always empty. Boost writes an empty string as its length and the blank
    // that would precede its bytes, so a blank of its own follows it.
    global_rule_short_req rule;
    rule.set("Weekly home", "File system", "/home/user one", "incremental", "aes-256-cbc", "weekly",
             "21:30:00", "2026-03-01", "2027-03-01", "Daily home 5 max!");
    QTest::newRow("one rule request")
        << QByteArray::fromStdString(ServiceRequests::ruleRequestRecord(rule))
        << QByteArray("22 serialization::archive 19 0 0 0  11 Weekly home 11 File system 14 /home/user one "
                      "11 incremental 11 aes-256-cbc 6 weekly 8 21:30:00 10 2026-03-01 10 2027-03-01 "
                      "17 Daily home 5 max!\n")
        << fieldsOf(rule) << Reader(&readRecord<global_rule_short_req>);

    global_rule_short_req empty;
    empty.set("  ", "", "/", "", "", "", "", "", "", "");
    QTest::newRow("rule request with empty fields")
        << QByteArray::fromStdString(ServiceRequests::ruleRequestRecord(empty))
        << QByteArray("22 serialization::archive 19 0 0 0  2    0  1 / 0  0  0  0  0  0  0 \n")
        << fieldsOf(empty) << Reader(&readRecord<global_rule_short_req>);
}

void tst_WireBytes::listsHaveFixedBytes()
{
    QFETCH(QByteArray, encoded);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    QFETCH(Reader, read);

    QCOMPARE(encoded, bytes);
    QCOMPARE(read(bytes.toStdString()), fields);
}

QTEST_GUILESS_MAIN(tst_WireBytes)
#include "tst_wire_bytes.moc"
