// The inputs the fuzz targets once failed on (tests/fuzz/findings, one folder
// per target, see its README), read again in every build by the parser of
// their target as the manager reads them: each list payload must be refused,
// the list left empty, and nothing allocated for the counts and lengths it
// claims. Those named accepted-* are lists the target judged wrongly: they
// must be read, and written again read back the same. Lists of strings are
// read as an archive's file listing too, which must agree with the vector.

#include "AllocationCounter.h"
#include "ArchiveCodec.h"
#include "FileListing.h"
#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"
#include "hv_module.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <boost/serialization/version.hpp>

#include <QDir>
#include <QFile>
#include <QtTest>

#include <map>

namespace {

const QString findingsDir = QStringLiteral(HVC_FUZZ_FINDINGS_DIR);

// What reading one payload came to.
struct Reading
{
    bool decoded = false;
    bool leftEmpty = false;
    // A decoded list, written and read again, is written the same.
    bool rewrittenSame = false;
    // Where the payload is read in more than one way: all read it alike.
    bool readAlike = true;
    // The largest single allocation while decoding, and how far the heap
    // rose.
    std::size_t largest = 0;
    std::size_t peak = 0;
};

using Reader = Reading (*)(const std::string& payload);

template <class T> void asWrittenHere(T&) {}

// A task takes its class version from the archive it is read from, over the
// field of that name that travels in the list; written here, the archive
// says this build's class version.
void asWrittenHere(global_task_short& task)
{
    task.class_version_ = boost::serialization::version<global_task_short>::value;
}

template <class T> std::string written(std::vector<T> list)
{
    for (T& record : list)
        asWrittenHere(record);
    return ArchiveCodec::encode(list);
}

// As fuzz_decode reads a payload: into a list that already holds a record,
// as when a window reads a list again.
template <class T> Reading decodeAs(const std::string& payload)
{
    std::vector<T> list(1);
    Reading reading;
    {
        const AllocationCounter counter;
        reading.decoded = ArchiveCodec::decode(payload, list);
        reading.largest = counter.largestRequest();
        reading.peak = counter.peakGrowth();
    }
    reading.leftEmpty = list.empty();
    if (reading.decoded) {
        const std::string once = written(list);
        std::vector<T> again;
        reading.rewrittenSame = ArchiveCodec::decode(once, again) && written(again) == once;
    }
    return reading;
}

// A list of strings is also what an archive's file listing is read from: the
// listing reads the payload as the vector does (the same verdict, the same
// lines), into a listing that already holds a line, and no more is
// allocated for it.
Reading decodeAsStringsAndListing(const std::string& payload)
{
    Reading reading = decodeAs<std::string>(payload);
    std::vector<std::string> strings;
    const bool stringsDecoded = ArchiveCodec::decode(payload, strings);
    FileListing listing;
    listing.append("left from before");
    bool decoded = false;
    {
        const AllocationCounter counter;
        decoded = ArchiveCodec::decode(payload, listing);
        reading.largest = std::max(reading.largest, counter.largestRequest());
        reading.peak = std::max(reading.peak, counter.peakGrowth());
    }
    reading.readAlike = decoded == stringsDecoded && listing.size() == strings.size();
    for (std::size_t i = 0; reading.readAlike && i < strings.size(); ++i)
        reading.readAlike = listing[i] == strings[i];
    return reading;
}

// The fuzz targets whose findings are kept, by name, with the reader of each.
const std::map<QString, Reader>& readers()
{
    static const std::map<QString, Reader> byTarget{
        {"decode_hv_archive_short", &decodeAs<hv_archive_short>},
        {"decode_autonomous_archive_short", &decodeAs<autonomous_archive_short>},
        {"decode_global_rule_short", &decodeAs<global_rule_short>},
        {"decode_global_task_short", &decodeAs<global_task_short>},
        {"decode_autonomous_task_short", &decodeAs<autonomous_task_short>},
        {"decode_hv_module", &decodeAs<hv_module>},
        {"decode_hv_module_setting", &decodeAs<hv_module_setting>},
        {"decode_serialized_path", &decodeAs<serialized_path>},
        {"decode_string", &decodeAsStringsAndListing},
    };
    return byTarget;
}

QStringList targetFolders()
{
    return QDir(findingsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList findingsOf(const QString& target)
{
    return QDir(findingsDir + "/" + target).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestFuzzFindings : public QObject
{
    Q_OBJECT

private slots:
    // Every folder is named after a target this test can read, and holds
    // findings: a folder it cannot read would pass unseen.
    void everyFolderIsAKnownTarget()
    {
        const QStringList targets = targetFolders();
        QVERIFY2(!targets.isEmpty(), qPrintable("no findings in " + findingsDir));
        for (const QString& target : targets) {
            QVERIFY2(readers().count(target) == 1, qPrintable("no reader for the findings of " + target));
            QVERIFY2(!findingsOf(target).isEmpty(), qPrintable(target + " holds no findings"));
        }
    }

    // Each finding is a list payload that lies about a count or a length
    // (or ends right after one): refused, the list emptied, and only small
    // allocations, whatever it claims. An accepted-* one is a list as the
    // service may write it: read, and written again the same.
    void readAsTheManagerReadsThem_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        for (const QString& target : targetFolders())
            for (const QString& file : findingsOf(target))
                QTest::newRow(qPrintable(target + "/" + file))
                    << target << findingsDir + "/" + target + "/" + file << file.startsWith("accepted-");
    }
    void readAsTheManagerReadsThem()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        const auto reader = readers().find(target);
        if (reader == readers().end())
            QSKIP("no reader for this target (everyFolderIsAKnownTarget fails)");
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
        const QByteArray bytes = file.readAll();
        QVERIFY(!bytes.isEmpty());

        const Reading reading = reader->second(bytes.toStdString());
        QVERIFY(reading.readAlike);
        QCOMPARE(reading.decoded, accepted);
        if (accepted) {
            QVERIFY(!reading.leftEmpty);
            QVERIFY(reading.rewrittenSame);
        } else {
            QVERIFY(reading.leftEmpty);
        }
        QVERIFY2(reading.largest < 64 * 1024, qPrintable(QString::number(reading.largest)));
        QVERIFY2(reading.peak < 1024 * 1024, qPrintable(QString::number(reading.peak)));
    }
};

QTEST_GUILESS_MAIN(TestFuzzFindings)
#include "tst_fuzz_findings.moc"
