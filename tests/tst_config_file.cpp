// Settings files of name and value lines: what a file reads as, what it is
// written back as, and the errors a caller sees.

#include "ConfigFile.h"
#include "VariableAbsentException.h"
#include "WrongConfigException.h"
#include "single_quoted.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <sstream>

namespace {

// Writes the bytes exactly as given and closes the file on return, so the caller can read it at
// once. A failed QVERIFY here marks the test as failed but returns from this helper alone; the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // There is no Text flag, so "\r\n" in a row reaches the disk unchanged. Truncate matters
    // because the rows of readAndWrite share one file name, and a shorter row must not keep the
    // tail of a longer one.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker tells a file that was not created from an empty one: the "empty file" row expects
    // empty bytes, which a plain failed read would also give.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Flattens a configuration to one string per line, in iteration order and without line ends, so
// that order and content are compared together.
QStringList linesOf(const hv_config::ConfigFile& config)
{
    QStringList lines;
    for (const auto& line : config)
        lines << QString::fromStdString(line->get());
    return lines;
}

} // namespace

// The tests go through real files in one temporary directory or build a ConfigFile in memory, then
// compare linesOf() with the expected lines. That fixes the order of lines as well as their text,
// while lookups and exceptions are checked separately.
class TestConfigFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    // Each row gives the bytes on disk, the lines after loading and the bytes after saving. The
    // values must follow the order and types of the columns, since QFETCH finds them by name and
    // type.
    void readAndWrite_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("spacing around name and value")
            << QByteArray("  log_level   Debug  \n") << QStringList{"log_level Debug"}
            << QByteArray("log_level Debug\n");
        QTest::newRow("tabs between name and value")
            << QByteArray("log_level\t \tDebug\n") << QStringList{"log_level Debug"}
            << QByteArray("log_level Debug\n");
        // The name ends at the first blank and the rest is the value, inner space included: name
        // "name", value "a b".
        QTest::newRow("value of two words")
            << QByteArray("name a b\n") << QStringList{"name a b"} << QByteArray("name a b\n");
        // A name without a value still gets its separator, so the line is "lonely " with a
        // trailing space, both in memory and on disk.
        QTest::newRow("name alone") << QByteArray("lonely\n") << QStringList{"lonely "}
                                    << QByteArray("lonely \n");
        QTest::newRow("comment without a space")
            << QByteArray("#Logging level\n") << QStringList{"#Logging level"}
            << QByteArray("#Logging level\n");
        QTest::newRow("comment with a space")
            << QByteArray("# Logging level\n") << QStringList{"# Logging level"}
            << QByteArray("# Logging level\n");
        // Reading a=1, b=2, a=3 changes the value of the first line in place and adds no third
        // one.
        QTest::newRow("repeated name keeps the first place and the last value")
            << QByteArray("a 1\nb 2\na 3\n") << QStringList{"a 3", "b 2"} << QByteArray("a 3\nb 2\n");
        // The carriage return must not end up in a value or, as with "b\r", in a name. Saving
        // writes bare line feeds.
        QTest::newRow("carriage returns") << QByteArray("#c\r\na 1\r\nb\r\n")
                                          << QStringList{"#c", "a 1", "b "} << QByteArray("#c\na 1\nb \n");
        // Saving nothing must still create the file, otherwise readFile() would return its marker.
        QTest::newRow("empty file") << QByteArray() << QStringList() << QByteArray();
        QTest::newRow("blank lines and indentation are not kept")
            << QByteArray("\n   \n\tx 1\n\n  #c\n") << QStringList{"x 1", "#c"} << QByteArray("x 1\n#c\n");
        QTest::newRow("last line without a line end")
            << QByteArray("a 1\nb 2") << QStringList{"a 1", "b 2"} << QByteArray("a 1\nb 2\n");
        // A hash opens a comment only as the first character after any indentation; further on it
        // belongs to the value.
        QTest::newRow("hash inside a value")
            << QByteArray("x a#b\n") << QStringList{"x a#b"} << QByteArray("x a#b\n");
        QTest::newRow("semicolon starts a name")
            << QByteArray("; note\n") << QStringList{"; note"} << QByteArray("; note\n");
    }
    void readAndWrite()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, saved);
        writeFile(path("in.config"), content);
        const hv_config::ConfigFile config(path("in.config").toStdString());
        QCOMPARE(linesOf(config), lines);
        QVERIFY(config.save(path("out.config").toStdString()));
        QCOMPARE(readFile(path("out.config")), saved);
        // What was saved reads back the same.
        const hv_config::ConfigFile again(path("out.config").toStdString());
        // The saved form has to be stable: "lonely " must read back as a name with an empty value,
        // and a second load must not alter order or spacing.
        QCOMPARE(linesOf(again), lines);
    }

    void lookups()
    {
        writeFile(path("lookups.config"),
                  "  log_level   Debug  \nname a b\nlonely\n#log_level Error\na 1\na 2\n");
        // The object is const, so the lookups below cannot add an entry for a name that is not
        // there.
        const hv_config::ConfigFile config(path("lookups.config").toStdString());
        QCOMPARE(config["log_level"], std::string("Debug"));
        QCOMPARE(config["name"], std::string("a b"));
        QCOMPARE(config["lonely"], std::string());
        QCOMPARE(config["a"], std::string("2"));
        // Comments are looked up by their whole text, hash included. The commented-out log_level
        // neither replaces the real value above nor is found without its hash.
        QVERIFY(config.commentExists("#log_level Error"));
        QVERIFY(!config.commentExists("log_level Error"));
    }

    void editing()
    {
        hv_config::ConfigFile config;
        // addComment() takes the text after the hash and adds no space: " first" becomes "#
        // first", while "second" becomes "#second".
        config.addComment(" first");
        config.addVariable("a", "1");
        config.addComment("second");
        config.addVariable("b", "2");
        // Equal comments may stand side by side, unlike names: the next call, with the known name
        // a, changes the first variable in place instead of adding a line.
        config.addComment(" first");
        config.addVariable("a", "changed");
        QCOMPARE(linesOf(config), (QStringList{"# first", "a changed", "#second", "b 2", "# first"}));

        // removeComment() wants the hash that addComment() supplies itself. Of the two equal
        // comments the first one goes and the one at the end stays.
        config.removeComment("# first");
        config.removeVariable("b");
        QCOMPARE(linesOf(config), (QStringList{"a changed", "#second", "# first"}));
        // A removed name can come back; it goes to the end.
        config.addVariable("b", "3");
        QCOMPARE(linesOf(config), (QStringList{"a changed", "#second", "# first", "b 3"}));

        // Copies are whole and independent.
        hv_config::ConfigFile copy(config);
        hv_config::ConfigFile assigned;
        // Gives the target an entry of its own, to show that assignment replaces the old content,
        // lookup by name included, instead of merging into it.
        assigned.addVariable("stale", "x");
        assigned = config;
        // Changing and then clearing the source would show up in the copies if they shared line
        // objects with it.
        config.addVariable("a", "original");
        config.clear();
        QCOMPARE(linesOf(config), QStringList());
        QCOMPARE(linesOf(copy), (QStringList{"a changed", "#second", "# first", "b 3"}));
        QCOMPARE(linesOf(assigned), (QStringList{"a changed", "#second", "# first", "b 3"}));
        QCOMPARE(assigned["a"], std::string("changed"));
        QVERIFY_EXCEPTION_THROWN(assigned["stale"], hv_config::VariableAbsentException);
    }

    void missingFile()
    {
        // The directory does not exist, so opening fails, and the apostrophe in the file name
        // shows how the message quotes a path.
        const std::string missing = path("no such dir/it's.config").toStdString();
        try {
            hv_config::ConfigFile config(missing);
            QFAIL("no exception");
        } catch (const hv_config::WrongConfigException& e) {
            // The quote inside the path gets a backslash; the one in "Can't" lies outside the
            // quoted part and stays as it is.
            QCOMPARE(std::string(e.what()),
                     "Can't open file '" + path("no such dir").toStdString() + "/it\\'s.config'");
        }
        // The same through loadConfig: false and the text.
        hv_config::ConfigFile copy;
        std::string error;
        // A default-constructed configuration has an empty path. loadConfig() reports the failure
        // by its result and the text in error, where the constructor throws.
        QVERIFY(!copy.loadConfig(error)); // empty path
        QCOMPARE(error, std::string("Can't open file ''"));
    }

    void absentVariable()
    {
        hv_config::ConfigFile config;
        config.addVariable("present", "1");
        try {
            (void)config["log_level"];
            QFAIL("no exception on lookup");
        } catch (const hv_config::VariableAbsentException& e) {
            // The message of this exception is the bare name, with no sentence around it, so a
            // caller has to add its own wording.
            QCOMPARE(std::string(e.what()), std::string("log_level"));
        }
        try {
            config.removeVariable("log_file_max_size");
            QFAIL("no exception on removal");
        } catch (const hv_config::VariableAbsentException& e) {
            QCOMPARE(std::string(e.what()), std::string("log_file_max_size"));
        }
        // Neither the failed lookup nor the failed removal may leave a trace, such as an empty
        // log_level line.
        QCOMPARE(linesOf(config), QStringList{"present 1"});
    }

    void saveFailure()
    {
        hv_config::ConfigFile config;
        config.addVariable("a", "1");
        // Saving reports failure by its result, not by an exception, and leaves the lines in
        // memory untouched.
        QVERIFY(!config.save(path("no such dir/out.config").toStdString()));
        QCOMPARE(linesOf(config), QStringList{"a 1"});
    }

    void streamOperator()
    {
        hv_config::ConfigFile config;
        config.addComment("c");
        config.addVariable("n", "v");
        std::ostringstream out;
        // The stream operator adds the line end that get() leaves out.
        for (const auto& line : config)
            out << *line;
        QCOMPARE(out.str(), std::string("#c\nn v\n"));
    }

    void singleQuoted_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/opt/halvane/etc/hv_logger.config"
                               << "'/opt/halvane/etc/hv_logger.config'";
        QTest::newRow("empty") << ""
                               << "''";
        QTest::newRow("quote inside") << "it's"
                                      << "'it\\'s'";
        // The escape character is itself escaped: a, backslash, b becomes a, two backslashes, b
        // between the quotes. Otherwise a backslash in the text could be taken for the start of an
        // escape.
        QTest::newRow("backslash inside") << "a\\b"
                                          << "'a\\\\b'";
        QTest::newRow("double quote stays") << "say \"hi\""
                                            << "'say \"hi\"'";
    }
    void singleQuoted()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(QString::fromStdString(halvane_common::single_quoted(text.toStdString())), quoted);
        // single_quoted() must agree with the general as_quoted() when that gets the apostrophe as
        // quote and the backslash as escape.
        QCOMPARE(QString::fromStdString(halvane::as_quoted(text.toStdString(), '\'', '\\')), quoted);
    }
};

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_config_file.moc"
