// The logger: which messages pass the level from the settings file, the
// settings file written when missing, how lines look, and the log file's
// rotation and pruning.

#include "HvDestination.h"
#include "HvLogLvl.h"
#include "HvLogStream.h"
#include "OutputCapture.h"
#include "TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <ctime>

namespace {

// The exact text the logger writes when its settings file is missing or incomplete. Two cases
// compare it byte for byte, so a change to the logger's own copy, even to a comment line or the
// last newline, must be made here too.
const QByteArray defaultSettings =
    "#Logging level: Error, Warning, Info, Debug, Debug1, Debug2, Debug3, Debug4\n"
    "log_level Info\n"
    "#Maximum size of log file in Mb\n"
    "log_file_max_size 1\n"
    "#Number of stored log file rotations, log file itself is not included\n"
    "log_file_max_rotate 10\n";

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives a marker instead of empty bytes, so a comparison tells a
    // missing file from an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// The file closes when the function returns, so the logger finds the bytes on disk at its next
// message. A short write counts as a failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The text after the first line's "[date time] " stamp.
QString withoutStamp(const std::string& out)
{
    // The stamp comes before any colour code, so the pattern can be anchored at the very start and
    // end at the first "] ".
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d{2}-\\d{2} [^\\]]+\\] "));
    QString text = QString::fromStdString(out);
    const QRegularExpressionMatch match = stamp.match(text);
    // Text without a stamp comes back marked instead of unchanged: "Info: hello" becomes "NO
    // STAMP: Info: hello", which makes the comparison fail and shows what was written.
    return match.hasMatch() ? text.mid(match.capturedLength()) : QStringLiteral("NO STAMP: ") + text;
}

} // namespace

// Checks the logger from outside: a case prepares the settings and log files under a temporary
// root, sends messages, then compares the captured output and the files left behind. The logger
// keeps its level, limits and "settings still to be read" flag in statics shared by the whole
// process. So init() resets them, and a case must write its settings before its first message,
// which is the one that reads them.
class TestLogging : public QObject
{
    Q_OBJECT

private:
    // Set only between init() and cleanup(); the path helpers below dereference it without a
    // check.
    std::unique_ptr<TestEnvironment> env;

    QString settingsPath() const { return env->root() + QStringLiteral("/etc/hv_logger.config"); }
    QString logDir() const { return env->root() + QStringLiteral("/log"); }
    QString logPath() const { return logDir() + QStringLiteral("/task_7.log"); }

    // The values are text so that a case can pass a wrong name or surrounding blanks. A failed
    // QVERIFY here returns from this helper only: the case is marked failed but its remaining
    // lines still run.
    void writeSettings(const QString& level, const QString& maxSize, const QString& maxRotate)
    {
        QVERIFY(writeFile(settingsPath(),
                          QStringLiteral("log_level %1\nlog_file_max_size %2\nlog_file_max_rotate %3\n")
                              .arg(level, maxSize, maxRotate)
                              .toUtf8()));
    }

    // One message to the task's log file only.
    void logToFile(const std::string& text)
    {
        // Despite the name Both, a message sent this way does not show up on standard output;
        // rotationAtTheSizeLimit() checks that.
        HvLogStream(HvLogLvl::Info, HvDestinationStrategy::Both, HvDestination::File(logPath().toStdString()))
            << text << std::endl;
    }

    // The rotations of the task's log, by name.
    QStringList rotations() const
    {
        // Anchored at both ends, so task_7.log itself, task_7.log.backup and the logs of other
        // tasks don't count. It takes any number of digits because the parts are not padded.
        static const QRegularExpression name(
            QStringLiteral("^task_7\\.log\\.\\d+-\\d+-\\d+H\\d+-\\d+-\\d+$"));
        // The order is that of text, not of time: a name with month 10 comes before one with month
        // 9.
        QStringList found;
        for (const QString& entry : QDir(logDir()).entryList(QDir::Files, QDir::Name))
            if (name.match(entry).hasMatch())
                found << entry;
        return found;
    }

    // A rotation's name for the local time `t`.
    static QString rotationName(std::time_t t)
    {
        std::tm local{};
        localtime_r(&t, &local);
        // tm_year counts from 1900 and tm_mon from 0, and nothing is padded: 5 January 2024,
        // 07:08:09 has tm_year 124 and tm_mon 0, and gives task_7.log.2024-1-5H7-8-9.
        return QStringLiteral("task_7.log.%1-%2-%3H%4-%5-%6")
            .arg(local.tm_year + 1900)
            .arg(local.tm_mon + 1)
            .arg(local.tm_mday)
            .arg(local.tm_hour)
            .arg(local.tm_min)
            .arg(local.tm_sec);
    }

private slots:
    // Qt Test runs this before every data row too, not just once for each test function.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        // The logger does not create these directories itself; the cases about a missing directory
        // remove them again.
        QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/etc")));
        QVERIFY(QDir().mkpath(logDir()));
        // Every case starts as a fresh process would.
        HvLogStream::read_config_ = true;
        // Without these resets a level or limit read in one case would carry over into the next,
        // and results would depend on the order of the cases.
        HvLogStream::global_log_level_ = HvLogLvl::InfoMask;
        HvDestination::FileLogger::set_max_size(1);
        HvDestination::FileLogger::set_max_rotate(10);
    }
    // Destroys the environment before init() builds the next one. With the assignment in init()
    // alone, the new one would be constructed while the old one still existed.
    void cleanup() { env.reset(); }

    void nameTable()
    {
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Error), std::string("Error"));
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Level(HvLogLvl::ErrorMask)), std::string("Error"));
        // A mask is named only if its bits have an entry: 3 is 1+2, 7 is 1+2+4 and 3840 is
        // 256+512+1024+2048. The 5 below is 1+4 with a gap at 2, so it is Unknown.
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Level(3)), std::string("WarningMask"));
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Level(7)), std::string("InfoMask"));
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Level(3840)), std::string("FuncAll"));
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::SqlReq), std::string("SqlReq"));
        QCOMPARE(HvLogLvl::to_string(HvLogLvl::Level(5)), std::string("Unknown"));
        // Pins the size of the table: a level added to or removed from it has to be counted here.
        QCOMPARE(HvLogLvl::log_levels_info_.size(), std::size_t(22));

        // Starts from a known value so that the check after the two refused names proves a failed
        // parse leaves the output argument alone.
        HvLogLvl::Level level = HvLogLvl::Info;
        QVERIFY(!HvLogLvl::from_string("ErrorMask", level));
        QVERIFY(!HvLogLvl::from_string("error", level));
        QCOMPARE(level, HvLogLvl::Info);
        QVERIFY(HvLogLvl::from_string("FuncAll", level));
        QCOMPARE(std::uint32_t(level), std::uint32_t(3840));

        // A severity's mask holds its own bit and those of the graver levels: Debug gives 8+4+2+1
        // = 15. FuncDetail gets the four function bits without any severity bit, Measure stands
        // alone, and a value that is already a mask, such as 7, comes back unchanged.
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::Error)), std::uint32_t(1));
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::Debug)), std::uint32_t(15));
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::Debug4)), std::uint32_t(255));
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::FuncDetail)), std::uint32_t(3840));
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::Measure)), std::uint32_t(65536));
        QCOMPARE(std::uint32_t(HvLogLvl::get_mask(HvLogLvl::Level(7))), std::uint32_t(7));
    }

    void levelFromSettings_data()
    {
        QTest::addColumn<QString>("level");
        // Must follow the order of `levels` in levelFromSettings(), because the lists are compared
        // element by element.
        QTest::addColumn<QStringList>("passing");
        const QStringList info{"Error", "Warning", "Info"};
        QTest::newRow("Debug") << "Debug" << QStringList{"Error", "Warning", "Info", "Debug"};
        QTest::newRow("InfoMask is Info") << "InfoMask" << info;
        QTest::newRow("Info") << "Info" << info;
        // The function levels are a group apart from the severities, so choosing one stops even
        // Error.
        QTest::newRow("FuncBase drops errors") << "FuncBase" << QStringList{"FuncBase", "FuncAny"};
        // This name and those of the next two rows are not recognised, and the level stays at
        // Info.
        QTest::newRow("unknown name") << "Verbose" << info;
        QTest::newRow("small letters") << "debug" << info;
        QTest::newRow("ErrorMask is unknown") << "ErrorMask" << info;
        QTest::newRow("Error") << "Error" << QStringList{"Error"};
        QTest::newRow("Debug1Mask") << "Debug1Mask"
                                    << QStringList{"Error", "Warning", "Info", "Debug", "Debug1"};
        QTest::newRow("spaces around") << "   Debug   " << QStringList{"Error", "Warning", "Info", "Debug"};
        QTest::newRow("Measure alone") << "Measure" << QStringList{"Measure"};
    }
    void levelFromSettings()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, passing);
        writeSettings(level, QStringLiteral("1"), QStringLiteral("10"));
        const QByteArray before = readFile(settingsPath());
        const std::vector<std::pair<HvLogLvl::Level, QString>> levels{
            {HvLogLvl::Error, "Error"},     {HvLogLvl::Warning, "Warning"}, {HvLogLvl::Info, "Info"},
            {HvLogLvl::Debug, "Debug"},     {HvLogLvl::Debug1, "Debug1"},   {HvLogLvl::FuncBase, "FuncBase"},
            {HvLogLvl::FuncAny, "FuncAny"}, {HvLogLvl::Measure, "Measure"}, {HvLogLvl::SqlReq, "SqlReq"}};
        // Capturing starts before the first message, since that message reads the settings and
        // would print any warning about them.
        OutputCapture capture;
        for (const auto& entry : levels)
            HvLogStream(entry.first) << "probe " << entry.second.toStdString() << std::endl;
        QStringList seen;
        // The character after the name matters: "probe Debug" alone would also be found inside
        // "probe Debug1". Coloured lines have a blank there, before the colour reset, and plain
        // lines have the newline.
        for (const auto& entry : levels)
            if (capture.out().find("probe " + entry.second.toStdString() + " ") != std::string::npos ||
                capture.out().find("probe " + entry.second.toStdString() + "\n") != std::string::npos)
                seen << entry.second;
        QCOMPARE(seen, passing);
        QCOMPARE(capture.err(), std::string());
        // A complete file is left as it is.
        QCOMPARE(readFile(settingsPath()), before);
    }

    void defaultFileWhenMissing()
    {
        OutputCapture capture;
        HvLogStream(HvLogLvl::Info) << "hello" << std::endl;
        HvLogStream(HvLogLvl::Debug) << "not shown" << std::endl;
        // Equality, not a search: two messages were sent, and the warning may appear only once.
        QCOMPARE(capture.err(), "Warning: HvLogStream config file is absent: Can't open file '" +
                                    settingsPath().toStdString() + "'\n");
        QCOMPARE(readFile(settingsPath()), defaultSettings);
        QCOMPARE(capture.logMessages(), QStringList{"Info: hello"});
    }

    void missingDirectoryStillLogs()
    {
        QVERIFY(QDir(env->root() + QStringLiteral("/etc")).removeRecursively());
        OutputCapture capture;
        HvLogStream(HvLogLvl::Info) << "hello" << std::endl;
        // Only the start is compared, which leaves open what else is printed when the defaults
        // can't be written either.
        QVERIFY(
            QString::fromStdString(capture.err())
                .startsWith(QLatin1String("Warning: HvLogStream config file is absent: Can't open file '")));
        QCOMPARE(capture.logMessages(), QStringList{"Info: hello"});
        QVERIFY(!QFile::exists(settingsPath()));
    }

    void missingKeyRewritesDefaults()
    {
        // One absent key discards the whole file: the Debug level, the size of 5 and the user's
        // own comment all give way to the defaults.
        QVERIFY(writeFile(settingsPath(), "# mine\nlog_level Debug\nlog_file_max_size 5\n"));
        OutputCapture capture;
        HvLogStream(HvLogLvl::Debug) << "not shown" << std::endl;
        HvLogStream(HvLogLvl::Info) << "shown" << std::endl;
        QCOMPARE(capture.err(),
                 std::string("Warning: HvLogStream config variable is absent: log_file_max_rotate\n"));
        QCOMPARE(readFile(settingsPath()), defaultSettings);
        QCOMPARE(capture.logMessages(), QStringList{"Info: shown"});
        // 1 Mb in bytes, 1024 * 1024; the 5 from the file would have given 5242880.
        QCOMPARE(HvDestination::FileLogger::max_size(), 1048576UL);
    }

    void settingsAreReadOnce()
    {
        writeSettings(QStringLiteral("Info"), QStringLiteral("1"), QStringLiteral("10"));
        OutputCapture capture;
        HvLogStream(HvLogLvl::Info) << "first" << std::endl;
        // Were the file read again, the level Error would stop the second message.
        writeSettings(QStringLiteral("Error"), QStringLiteral("1"), QStringLiteral("10"));
        HvLogStream(HvLogLvl::Info) << "second" << std::endl;
        QCOMPARE(capture.logMessages(), (QStringList{"Info: first", "Info: second"}));
    }

    void lines_data()
    {
        // The level travels as an int, so the enum needs no metatype declaration; lines() casts it
        // back.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("info as built") << int(HvLogLvl::Info) << "plain   text\t here"
                                       << "Info: plain   text\t here\n";
        // Three spaces become one, two tabs become one tab, and the two blanks at the end become
        // one before the colour reset.
        QTest::newRow("error coloured and collapsed")
            << int(HvLogLvl::Error) << "disk   full,\t\ttry  again  "
            << "\033[1;31mError: disk full,\ttry again \033[0m\n";
        // The empty line and the indent vanish. Each remaining line gets its own colour codes, but
        // only the first has the stamp and the level name.
        QTest::newRow("error over two lines") << int(HvLogLvl::Error) << "first\n\n   second"
                                              << "\033[1;31mError: first \033[0m\n\033[1;31msecond \033[0m\n";
        QTest::newRow("warning yellow") << int(HvLogLvl::Warning) << "careful"
                                        << "\033[1;33mWarning: careful \033[0m\n";
        QTest::newRow("debug white") << int(HvLogLvl::Debug) << "detail"
                                     << "\033[1;97mDebug: detail \033[0m\n";
        QTest::newRow("Debug1 plain") << int(HvLogLvl::Debug1) << "deeper"
                                      << "Debug1: deeper\n";
    }
    void lines()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(QString, written);
        // Lets every level in the rows through; at Info the Debug and Debug1 rows would print
        // nothing.
        writeSettings(QStringLiteral("Debug4Mask"), QStringLiteral("1"), QStringLiteral("10"));
        OutputCapture capture;
        HvLogStream(HvLogLvl::Level(level)) << text.toStdString() << std::endl;
        QCOMPARE(withoutStamp(capture.out()), written);
    }

    void rotationAtTheSizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("rotated");
        // The size is compared before the message is added, and only a larger file rotates: at
        // exactly 1048576 bytes the message is appended and takes the file past the limit.
        QTest::newRow("exactly the limit") << 1048576 << false;
        QTest::newRow("one byte more") << 1048577 << true;
    }
    void rotationAtTheSizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, rotated);
        writeSettings(QStringLiteral("Info"), QStringLiteral("1"), QStringLiteral("10"));
        const QByteArray old(size, 'x');
        QVERIFY(writeFile(logPath(), old));
        OutputCapture capture;
        logToFile("next");
        QCOMPARE(capture.out(), std::string());

        // Without a rotation the message follows the `size` old bytes, which are skipped; after
        // one, the new file begins with it.
        const QString written = withoutStamp(readFile(logPath()).mid(rotated ? 0 : size).toStdString());
        QCOMPARE(written, QStringLiteral("Info: next\n"));
        const QStringList found = rotations();
        if (!rotated) {
            QCOMPARE(found, QStringList());
            return;
        }
        QCOMPARE(found.size(), 1);
        QCOMPARE(readFile(logDir() + QLatin1Char('/') + found[0]), old);
        // Plain numbers, no leading zeros.
        static const QRegularExpression plain(QStringLiteral(
            "^task_7\\.log\\.\\d{4}-([1-9]|1[0-2])-([1-9]|[12]\\d|3[01])H(0|[1-9]\\d?)-(0|[1-9]\\d?)-(0|["
            "1-9]\\d?)$"));
        QVERIFY2(plain.match(found[0]).hasMatch(), qPrintable(found[0]));
    }

    void maxRotateZeroPrunesEveryRotation()
    {
        // With a size limit of 0 any log that isn't empty rotates, here one of 9 bytes. With 0
        // rotations kept, the one just made is pruned as well, so the old line is gone for good.
        writeSettings(QStringLiteral("Info"), QStringLiteral("0"), QStringLiteral("0"));
        QVERIFY(writeFile(logPath(), "old line\n"));
        // The first two are rotations of this task and must go; the other two only resemble them
        // and must stay.
        for (const char* name : {"task_7.log.2020-1-1H0-0-0", "task_7.log.2023-12-31H23-59-59",
                                 "task_7.log.backup", "task_8.log.2020-1-1H0-0-0"})
            QVERIFY(writeFile(logDir() + QLatin1Char('/') + QLatin1String(name), "kept?\n"));
        logToFile("next");
        QCOMPARE(rotations(), QStringList());
        QCOMPARE(QDir(logDir()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"task_7.log", "task_7.log.backup", "task_8.log.2020-1-1H0-0-0"}));
        QCOMPARE(withoutStamp(readFile(logPath()).toStdString()), QStringLiteral("Info: next\n"));
    }

    void pruningKeepsTheNewest()
    {
        writeSettings(QStringLiteral("Info"), QStringLiteral("0"), QStringLiteral("2"));
        QVERIFY(writeFile(logPath(), "old line\n"));
        // Last written: the names say otherwise on purpose.
        const QDateTime now = QDateTime::currentDateTime();
        // Seconds relative to now. The name with the latest year is the oldest file, so pruning by
        // name would keep the wrong one.
        const std::vector<std::pair<const char*, int>> old{{"task_7.log.2024-1-1H0-0-0", -300},
                                                           {"task_7.log.2020-1-1H0-0-0", -200},
                                                           {"task_7.log.2022-1-1H0-0-0", -100}};
        for (const auto& entry : old) {
            QFile file(logDir() + QLatin1Char('/') + QLatin1String(entry.first));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("rotated\n");
            // The bytes must reach the disk before the time is set; a buffered write on closing
            // would move the modification time back to now.
            QVERIFY(file.flush());
            QVERIFY(file.setFileTime(now.addSecs(entry.second), QFileDevice::FileModificationTime));
        }
        logToFile("next");
        const QStringList found = rotations();
        // The new rotation makes four, and two are kept: that one, whose name depends on the
        // clock, and the file written 100 seconds ago.
        QCOMPARE(found.size(), 2);
        QVERIFY(found.contains(QStringLiteral("task_7.log.2022-1-1H0-0-0")));
        QVERIFY(!found.contains(QStringLiteral("task_7.log.2020-1-1H0-0-0")));
        QVERIFY(!found.contains(QStringLiteral("task_7.log.2024-1-1H0-0-0")));
    }

    // A second rotation within the same second would take the name of the
    // first one; the file grows instead, and nothing is lost.
    void rotationNeverReplacesAnEarlierOne()
    {
        writeSettings(QStringLiteral("Info"), QStringLiteral("0"), QStringLiteral("10"));
        QVERIFY(writeFile(logPath(), "current\n"));
        const std::time_t now = std::time(nullptr);
        // Takes the names of this second and the next two, in case the clock ticks before the
        // logger picks a name.
        for (int i = 0; i < 3; ++i)
            QVERIFY(writeFile(logDir() + QLatin1Char('/') + rotationName(now + i), "earlier\n"));
        logToFile("next");
        const QByteArray log = readFile(logPath());
        QVERIFY2(log.startsWith("current\n") && log.endsWith("Info: next\n"), log.constData());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readFile(logDir() + QLatin1Char('/') + rotationName(now + i)), QByteArray("earlier\n"));
    }

    void unwritableLogFileLosesTheMessageQuietly()
    {
        writeSettings(QStringLiteral("Info"), QStringLiteral("1"), QStringLiteral("10"));
        // The settings stay complete, so the only thing that can go wrong is opening the log file,
        // and that must not print anything.
        QVERIFY(QDir(logDir()).removeRecursively());
        OutputCapture capture;
        logToFile("lost");
        QCOMPARE(capture.out(), std::string());
        QCOMPARE(capture.err(), std::string());
        QVERIFY(!QFile::exists(logPath()));
    }
};

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestLogging)
#include "tst_logging.moc"
