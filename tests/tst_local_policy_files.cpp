// The local policy files without a window: the lines the local schedule and
// the restriction lists read as, the cells of a rule line, the bytes written
// back (the header and the rules, compared with a file kept in the
// repository), what makes a reading lossy, the backup copy's name, the
// outcomes of a write, the rows that cannot be written unchanged, and when a
// file is known not to have changed without reading it.

#include "LocalPolicyFile.h"
#include "LocalScheduleFile.h"
#include "RestrictionListFile.h"
#include "FileSizeLimit.h"
#include "FileStamp.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Reading = LocalPolicyFile::Reading;
using WriteResult = LocalPolicyFile::WriteResult;

// A file that can't be opened reads as the text "<missing>" and an empty file as no bytes, so a
// comparison tells the two apart. writeReplacesTheFileInPlace() needs that difference when it
// expects an emptied file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// True means the file opened, took the whole text and passed it on to the system. The flush
// belongs to the condition because QFile buffers: a short text can be accepted by write() and
// still fail when it goes out. Truncate empties an existing file and keeps it the same file, which
// the stamp test's "rewrite" case builds on.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

// The eleven cells of a rule, in the order of the columns.
QStringList rule(const QString& module, const QString& minute, const QString& hour, const QString& dayOfMonth,
                 const QString& month, const QString& dayOfWeek, const QString& resource, const QString& type,
                 const QString& crypt, const QString& script, const QString& name)
{
    // The position in the list is the column number, and several data tables below use bare
    // numbers for it: 3 is the day of the month, 6 the resource, 9 the script and 10 the name.
    return {module, minute, hour, dayOfMonth, month, dayOfWeek, resource, type, crypt, script, name};
}

// The cells expected from the line with the shortcuts "i" and "-", both spelled out here. The
// problem and read-back tests also take this row as their good one and spoil a single cell of it.
// It differs from the first fixture row in its type, which is "full" there.
QStringList weeklyHome()
{
    return rule("filesystem", "0", "5", "*", "*", "1", "/home/quilo", "incremental", "nocrypt", "none",
                "Weekly home");
}

// The two rules of tests/data/local_schedule_two_rules.lsf.
QList<QStringList> fixtureRows()
{
    // Order and texts have to match the fixture file, since writtenScheduleFile() compares the
    // written bytes with it. Cells hold the resource with a real space; in a line the same path
    // reads "/home/quilo/My%20Files".
    return {
        rule("filesystem", "0", "5", "*", "*", "1", "/home/quilo", "full", "nocrypt", "none", "Weekly home"),
        rule("filesystem", "30", "2", "1", "*", "*", "/home/quilo/My Files", "incremental", "AES-256-CBC",
             "/opt/hv/pre.sh", "Monthly files")};
}

QString fixturePath()
{
    // The directory macro has to be a string literal set by the build, because it is joined to the
    // file name by the concatenation of adjacent literals.
    return QStringLiteral(HVC_TEST_DATA_DIR "/local_schedule_two_rules.lsf");
}

// The first 56 lines of the fixture: the header every written file begins with.
QByteArray fixtureHeader()
{
    // Each round looks for the next line feed from `end` and moves one past it, so after 56 rounds
    // left(end) holds 56 whole lines including the last line feed. Taking the header from the
    // fixture and not from LocalScheduleFile::header() gives that method something independent to
    // be compared with.
    const QByteArray bytes = readBytes(fixturePath());
    int end = 0;
    for (int line = 0; line < 56 && end >= 0; ++line)
        end = bytes.indexOf('\n', end) + 1;
    return bytes.left(end);
}

// Rows as one text each, so that a failed comparison shows them.
QStringList texts(const QList<QStringList>& rows)
{
    // The brackets and bars keep empty cells and blanks at the ends visible: a row whose last two
    // cells are empty ends in "||]". QCOMPARE on string lists reports the first differing element,
    // here a complete row.
    QStringList texts;
    for (const QStringList& row : rows)
        texts << "[" + row.join("|") + "]";
    return texts;
}

// Turns the lines of a reading into rows the way the tests need them for problem() and content().
// The index of a row stays the index of its line in Reading::lines.
QList<QStringList> cellsOf(const QStringList& lines)
{
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << LocalScheduleFile::cells(line);
    return rows;
}

// A rule line that is `bytes` long, its name made long enough.
QByteArray ruleOfLength(int bytes,
                        const QByteArray& fields = "filesystem 0 5 * * 1 /home/quilo full nocrypt none")
{
    // The length counts the opening and the closing quote. The default fields take 50 bytes and
    // the blank and quote make 52, so for 100 bytes the name gets 47 letters and the last byte is
    // the closing quote. `bytes` has to be larger than the start plus that quote; the callers ask
    // for lengths around or above the line limit.
    const QByteArray start = fields + " \"";
    return start + QByteArray(bytes - start.size() - 1, 'n') + "\"";
}

QStringList withOneReplacementPerRun(QStringList lines)
{
    // Replacing pairs once would leave a long run unfinished, hence the loop: four characters
    // become two, then one; three become two, then one. The list is taken by value, so the
    // caller's reading stays as it was.
    const QString two(2, QChar(0xFFFD));
    for (QString& line : lines)
        while (line.contains(two))
            line.replace(two, QString(QChar(0xFFFD)));
    return lines;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once for each row
// of the function with the same name plus "_data". A slot writes the files it reads itself, so
// none depends on what an earlier one left. Names are reused from row to row, which is why
// leftovers that would get in the way are removed first. The names "no such dir" and "no such
// file" have to stay unused by every slot, as several of them need a path that does not exist.
class TestLocalPolicyFiles : public QObject
{
    Q_OBJECT

private:
    // One environment serves all the slots. restrictionPath() expects the production paths below
    // its root as well, so it has to be set up before a slot asks for such a path; as a member it
    // is built with the test object.
    TestEnvironment env;

    // An empty name gives the root directory with a slash, not an empty path.
    // writeWhereNoFileCanBeOpened() therefore handles the empty path on its own.
    QString path(const QString& name) const { return env.root() + "/" + name; }

private slots:
    // The lines of a local schedule file that are rules, as the file's
    // reading gives them.
    void scheduleLines_data()
    {
        // The column names have to be the variable names in the QFETCH lines of scheduleLines(),
        // since QFETCH looks the value up by that name.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        // Also the expected text of most rows, as it is already in the form a reading gives:
        // single blanks and nothing at the ends. The shortcuts "i" and "-" are still there,
        // because reading tidies white space and leaves the meaning of the fields to cells().
        const QByteArray weekly = "filesystem 0 5 * * 1 /home/quilo i nocrypt - \"Weekly home\"";
        QTest::newRow("one rule") << weekly + "\n" << QStringList{weekly};
        QTest::newRow("last line without a line feed") << "# c\n" + weekly << QStringList{weekly};
        // Runs of blanks and tabs shrink to one blank inside the quotes too, so "Weekly  \t home"
        // reads as "Weekly home". The lines of a reading are thus not the bytes of the file, and a
        // save that has to keep the bytes can't be built from them.
        QTest::newRow("tabs and runs of spaces, also in the name")
            << QByteArray("filesystem\t0  5\t\t*   * 1 /home/quilo   i nocrypt\t- \"Weekly  \t home\"\n")
            << QStringList{weekly};
        QTest::newRow("white space at both ends and a carriage return")
            << QByteArray(" \t filesystem 0 5 * * 1 /home/quilo i nocrypt - \"Weekly home\" \t\r\n")
            << QStringList{weekly};
        // The hash is looked for after the white space at the start, so indented comments count as
        // comments. The switched-off rule shows that a hash wins over the double quotes in the
        // same line, and "\r\n" alone counts as blank.
        QTest::newRow("comments, indented comments and blank lines")
            << "# a comment\n   # indented with spaces\n\t# indented with a tab\n#filesystem 0 5 * * 1 /x "
               "full nocrypt none \"off\"\n\n   \n\t\n\r\n" +
                   weekly + "\n\n# end\n"
            << QStringList{weekly};
        QTest::newRow("rules in file order")
            << QByteArray("b 1 1 1 1 1 /b full nocrypt none \"B\"\n# between\na 2 2 2 2 2 /a full nocrypt "
                          "none \"A\"\n")
            << QStringList{"b 1 1 1 1 1 /b full nocrypt none \"B\"",
                           "a 2 2 2 2 2 /a full nocrypt none \"A\""};
        // The double quote makes a line a rule. The first line has ten good fields and a name, but
        // without quotes it is passed over just like the loose words, and neither makes the
        // reading lossy.
        QTest::newRow("a line without a double quote is no rule")
            << "filesystem 0 5 * * 1 /home/quilo full nocrypt none Weekly\n" + weekly + "\nloose words\n"
            << QStringList{weekly};
        QTest::newRow("a hash after the start belongs to the rule")
            << QByteArray("filesystem 0 5 * * 1 /home/#quilo full nocrypt none \"#1\"\n")
            << QStringList{"filesystem 0 5 * * 1 /home/#quilo full nocrypt none \"#1\""};
        // These last rows expect no lines, yet scheduleLines() still demands `exists` and `opened`
        // for them. A file without rules is thereby told apart from one that could not be read.
        QTest::newRow("the header alone") << fixtureHeader() << QStringList();
        QTest::newRow("an empty file") << QByteArray() << QStringList();
        QTest::newRow("only blank lines") << QByteArray("\n\n \t \n") << QStringList();
    }
    void scheduleLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QVERIFY(writeBytes(path("halvane.lsf"), content));
        // The flags are checked before the lines, so that a file that failed to open can't pass
        // for one without rules in the rows that expect an empty list.
        const Reading reading = LocalScheduleFile::read(path("halvane.lsf"));
        QVERIFY(reading.exists);
        QVERIFY(reading.opened);
        QVERIFY(!reading.lossy);
        QCOMPARE(reading.lines, lines);
    }

    // One rule line into the eleven cells, each field normalised by its
    // column.
    void ruleCells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        const QString start = "filesystem ";
        const QString end = " /home/quilo full nocrypt none \"N\"";
        // Expected row in which just the five time and date cells vary. It matches a line made of
        // `start`, five fields and `end`.
        auto when = [](const QString& m, const QString& h, const QString& dom, const QString& mon,
                       const QString& dow) {
            return rule("filesystem", m, h, dom, mon, dow, "/home/quilo", "full", "nocrypt", "none", "N");
        };
        // The second half of the path that scheduleLines() begins: the reading hands over "i" and
        // "-", and cells() makes "incremental" and "none" of them.
        QTest::newRow("shortcuts i and -")
            << "filesystem 0 5 * * 1 /home/quilo i nocrypt - \"Weekly home\"" << weeklyHome();
        QTest::newRow("every field written out")
            << "block_devices 59 23 31 12 6 /dev/sda differential AES-256-CBC /opt/s.sh \"Disk\""
            << rule("block_devices", "59", "23", "31", "12", "6", "/dev/sda", "differential", "AES-256-CBC",
                    "/opt/s.sh", "Disk");
        // Days of the month and months begin at 1, the other three columns at 0. These are also
        // the values that a number outside its column's range turns into in the rows below.
        QTest::newRow("lowest values") << start + "0 0 1 1 0" + end << when("0", "0", "1", "1", "0");
        QTest::newRow("stars") << start + "* * * * *" + end << when("*", "*", "*", "*", "*");
        // A plain number out of range becomes the lowest value of its column, not the nearest one:
        // minute 60 gives "0", not "59".
        QTest::newRow("minute 60") << start + "60 5 * * 1" + end << when("0", "5", "*", "*", "1");
        QTest::newRow("minute -1") << start + "-1 5 * * 1" + end << when("0", "5", "*", "*", "1");
        QTest::newRow("minute */5 kept") << start + "*/5 5 * * 1" + end << when("*/5", "5", "*", "*", "1");
        QTest::newRow("minute not a number kept")
            << start + "abc 5 * * 1" + end << when("abc", "5", "*", "*", "1");
        // A sign is not treated alike in both directions: "-1" above counts as a number out of
        // range and becomes "0", while "+7" is kept as text.
        QTest::newRow("minute with a sign kept")
            << start + "+7 5 * * 1" + end << when("+7", "5", "*", "*", "1");
        QTest::newRow("hour 24") << start + "0 24 * * 1" + end << when("0", "0", "*", "*", "1");
        QTest::newRow("hour 1-5 kept") << start + "0 1-5 * * 1" + end << when("0", "1-5", "*", "*", "1");
        // Both ends of the range lead to the same place: 0 and 32 become "1", the lowest day of a
        // month, and not "0" as in the minute and hour columns.
        QTest::newRow("day of month 0") << start + "0 5 0 * 1" + end << when("0", "5", "1", "*", "1");
        QTest::newRow("day of month 32") << start + "0 5 32 * 1" + end << when("0", "5", "1", "*", "1");
        // What is no single number is kept as written, in every column of
        // time and date.
        QTest::newRow("day of month 1-5 kept") << start + "0 5 1-5 * 1" + end << when("0", "5", "1-5", "*", "1");
        QTest::newRow("day of month */2 kept") << start + "0 5 */2 * 1" + end << when("0", "5", "*/2", "*", "1");
        QTest::newRow("day of month 1,15 kept")
            << start + "0 5 1,15 * 1" + end << when("0", "5", "1,15", "*", "1");
        QTest::newRow("day of month not a number kept")
            << start + "0 5 x * 1" + end << when("0", "5", "x", "*", "1");
        QTest::newRow("month jun kept") << start + "0 5 * jun 1" + end << when("0", "5", "*", "jun", "1");
        QTest::newRow("month 6-8 kept") << start + "0 5 * 6-8 1" + end << when("0", "5", "*", "6-8", "1");
        QTest::newRow("day of week mon kept") << start + "0 5 * * mon" + end << when("0", "5", "*", "*", "mon");
        // QChar::isSpace() is true for the no-break space. Splitting or simplifying the line with
        // it would cut this path in two or change it to a plain blank, so the fields have to be
        // parted at ordinary white space.
        QTest::newRow("a no-break space inside a resource")
            << QString::fromUtf8("filesystem 0 5 * * 1 /home/My\u00a0Files full nocrypt none \"N\"")
            << rule("filesystem", "0", "5", "*", "*", "1", QString::fromUtf8("/home/My\u00a0Files"), "full",
                    "nocrypt", "none", "N");
        QTest::newRow("day of month 15") << start + "0 5 15 * 1" + end << when("0", "5", "15", "*", "1");
        QTest::newRow("month 13") << start + "0 5 * 13 1" + end << when("0", "5", "*", "1", "1");
        QTest::newRow("month 0") << start + "0 5 * 0 1" + end << when("0", "5", "*", "1", "1");
        // The 7 becomes "0" by the same rule that turns 8 into "0" in the next row: the range ends
        // at 6 and 0 is its lowest value.
        QTest::newRow("day of week 7") << start + "0 5 * * 7" + end << when("0", "5", "*", "*", "0");
        QTest::newRow("day of week 8") << start + "0 5 * * 8" + end << when("0", "5", "*", "*", "0");
        QTest::newRow("day of week 6") << start + "0 5 * * 6" + end << when("0", "5", "*", "*", "6");
        QTest::newRow("day of week 1-5 kept")
            << start + "0 5 * * 1-5" + end << when("0", "5", "*", "*", "1-5");
        // Each "%20" is turned back into a blank, not just the first. line() does the reverse,
        // which lets a resource with blanks stay one field.
        QTest::newRow("resource with %20")
            << "filesystem 0 5 * * 1 /home/quilo/My%20Files%20Old full nocrypt none \"N\""
            << rule("filesystem", "0", "5", "*", "*", "1", "/home/quilo/My Files Old", "full", "nocrypt",
                    "none", "N");
        QTest::newRow("type full") << "m 0 0 1 1 0 /r full nocrypt none \"N\""
                                   << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none",
                                           "N");
        // The type column takes the short forms "f", "i", "inc", "d" and "diff"; the rows from
        // here on cover those the first row does not.
        QTest::newRow("type f") << "m 0 0 1 1 0 /r f nocrypt none \"N\""
                                << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "N");
        QTest::newRow("type inc") << "m 0 0 1 1 0 /r inc nocrypt none \"N\""
                                  << rule("m", "0", "0", "1", "1", "0", "/r", "incremental", "nocrypt",
                                          "none", "N");
        QTest::newRow("type diff") << "m 0 0 1 1 0 /r diff nocrypt none \"N\""
                                   << rule("m", "0", "0", "1", "1", "0", "/r", "differential", "nocrypt",
                                           "none", "N");
        QTest::newRow("type d") << "m 0 0 1 1 0 /r d nocrypt none \"N\""
                                << rule("m", "0", "0", "1", "1", "0", "/r", "differential", "nocrypt", "none",
                                        "N");
        // The comparison minds upper and lower case. "Full" is no known text, so it is kept as
        // written and not turned into "full".
        QTest::newRow("type other texts kept")
            << "m 0 0 1 1 0 /r Full nocrypt none \"N\""
            << rule("m", "0", "0", "1", "1", "0", "/r", "Full", "nocrypt", "none", "N");
        // Texts that are shortcuts elsewhere stand one column off here: "i" as resource and
        // algorithm, "-" as module, type and name, "d" as script. They come out unchanged, so the
        // expansion has to go by the column and not by the text alone.
        QTest::newRow("shortcuts only in their own columns")
            << "- 0 0 1 1 0 i - i d \"-\"" << rule("-", "0", "0", "1", "1", "0", "i", "-", "i", "d", "-");
        QTest::newRow("script -- kept")
            << "m 0 0 1 1 0 /r full nocrypt -- \"N\""
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "--", "N");
        // The name runs from the first double quote to the next one. Of `"Say "hi" now"` that
        // leaves "Say " with its blank at the end, and the rest of the line is ignored as in the
        // next row.
        QTest::newRow("a name with a double quote ends at the quote")
            << "m 0 0 1 1 0 /r full nocrypt none \"Say \"hi\" now\""
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "Say ");
        QTest::newRow("text after the name ignored")
            << "m 0 0 1 1 0 /r full nocrypt none \"N\" trailing words"
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "N");
        // Without a second quote the name reaches to the end of the line. lossyReading() relies on
        // that form too, for a rule cut off inside its name.
        QTest::newRow("a name without its closing quote")
            << "m 0 0 1 1 0 /r full nocrypt none \"Open end"
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "Open end");
        QTest::newRow("an empty name")
            << "m 0 0 1 1 0 /r full nocrypt none \"\""
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "");
        QTest::newRow("a name of other letters")
            << QString::fromUtf8("m 0 0 1 1 0 /r\u00e9 full nocrypt none \"Sauvegarde d\u2019\u00e9t\u00e9\"")
            << rule("m", "0", "0", "1", "1", "0", QString::fromUtf8("/r\u00e9"), "full", "nocrypt", "none",
                    QString::fromUtf8("Sauvegarde d\u2019\u00e9t\u00e9"));
        // The fields before the quote fill the columns from the left, and the name is found by its
        // quote, not by counting. With three fields the columns 3 to 9 are empty and "Short" still
        // lands in the name.
        QTest::newRow("fields the line lacks stay empty")
            << "filesystem 0 5 \"Short\""
            << rule("filesystem", "0", "5", "", "", "", "", "", "", "", "Short");
        QTest::newRow("no field before the name")
            << "\"Only a name\"" << rule("", "", "", "", "", "", "", "", "", "", "Only a name");
        // Words beyond the tenth field are joined to the script with a blank, as it is the last
        // column before the name. The script can hold blanks for that reason without the "%20" of
        // the resource.
        QTest::newRow("a script path with a space")
            << "filesystem 0 5 * * 1 /home/q full nocrypt /opt/my script.sh \"N\""
            << rule("filesystem", "0", "5", "*", "*", "1", "/home/q", "full", "nocrypt", "/opt/my script.sh",
                    "N");
        QTest::newRow("a script path with three words")
            << "filesystem 0 5 * * 1 /home/q full nocrypt /opt/a b c \"N\""
            << rule("filesystem", "0", "5", "*", "*", "1", "/home/q", "full", "nocrypt", "/opt/a b c", "N");
        // A shortcut counts when it is the complete script text. "- x" is another text, so the
        // hyphen is not spelled out as "none".
        QTest::newRow("extra fields after a script shortcut")
            << "filesystem 0 5 * * 1 /home/q full nocrypt - x \"N\""
            << rule("filesystem", "0", "5", "*", "*", "1", "/home/q", "full", "nocrypt", "- x", "N");
    }
    void ruleCells()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        // Checks the data row itself: an expected list with a cell too few would otherwise show up
        // as a puzzling mismatch with cells().
        QCOMPARE(cells.size(), int(LocalScheduleFile::ColumnCount));
        QCOMPARE(LocalScheduleFile::cells(line), cells);
    }

    // The line of one rule from its stored texts.
    void ruleLine_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("line");
        QTest::newRow("the example") << rule("filesystem", "0", "5", "*", "*", "1", "/home/quilo", "full",
                                             "nocrypt", "none", "Weekly home")
                                     << "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Weekly home\"";
        // Four blanks give four "%20": one in front, two inside and one at the end. Left as blanks
        // they would be lost, since a reading trims the ends of a line's fields and shrinks runs.
        QTest::newRow("spaces of the resource as %20")
            << rule("filesystem", "0", "5", "*", "*", "1", " /home/My  Files ", "full", "nocrypt", "none",
                    "N")
            << "filesystem 0 5 * * 1 %20/home/My%20%20Files%20 full nocrypt none \"N\"";
        QTest::newRow("stored texts, not shown ones")
            << rule("block_devices", "*/5", "1-5", "1", "2", "0", "/dev/sda", "incremental", "AES", "/s.sh",
                    "D")
            << "block_devices */5 1-5 1 2 0 /dev/sda incremental AES /s.sh \"D\"";
        QTest::newRow("an empty name")
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "")
            << "m 0 0 1 1 0 /r full nocrypt none \"\"";
        QTest::newRow("a name with a double quote as it is")
            << rule("m", "0", "0", "1", "1", "0", "/r", "full", "nocrypt", "none", "Say \"hi\"")
            << "m 0 0 1 1 0 /r full nocrypt none \"Say \"hi\"\"";
        // The script keeps its blank as it is, unlike the resource. That reads back because
        // cells() joins the surplus words to the script.
        QTest::newRow("a script path with a space")
            << rule("filesystem", "0", "5", "*", "*", "1", "/home/q", "full", "nocrypt", "/opt/my script.sh",
                    "N")
            << "filesystem 0 5 * * 1 /home/q full nocrypt /opt/my script.sh \"N\"";
    }
    void ruleLine()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, line);
        QCOMPARE(LocalScheduleFile::line(cells), line);
    }

    // Lines that the writer gives back unchanged once read into cells.
    void ruleLineReadsBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("the example") << "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Weekly home\"";
        QTest::newRow("a resource with spaces")
            << "filesystem 0 5 * * 1 /home/My%20Files full nocrypt none \"N\"";
        QTest::newRow("a script path with a space")
            << "filesystem 0 5 * * 1 /home/q full nocrypt /opt/my script.sh \"N\"";
        QTest::newRow("a script path with three words")
            << "filesystem 0 5 * * 1 /home/q full nocrypt /a b c \"N\"";
        // Texts without a special meaning go through unchanged in both directions: steps, ranges,
        // an unknown type, an unknown algorithm, a script that starts with a hyphen, and an empty
        // name.
        QTest::newRow("kept texts") << "m */5 1-5 * * 1-5 /r weekly gost - x \"\"";
    }
    void ruleLineReadsBack()
    {
        QFETCH(QString, line);
        // The lines of this table are in the form the writer uses, with single blanks and types
        // spelled out. A line with "i" would fail the first comparison, as it comes back with
        // "incremental".
        const QStringList cells = LocalScheduleFile::cells(line);
        QCOMPARE(LocalScheduleFile::line(cells), line);
        QCOMPARE(LocalScheduleFile::cells(LocalScheduleFile::line(cells)), cells);
    }

    // The whole file as written: the header of 56 lines and the rules, byte
    // for byte as the file kept in the repository.
    void writtenScheduleFile()
    {
        const QByteArray expected = readBytes(fixturePath());
        // When the fixture is not found, readBytes() gives "<missing>", this check fails and the
        // message names the path that was tried.
        QVERIFY2(expected.startsWith("# Halvane local schedule file\n"), qPrintable(fixturePath()));
        // The 56 lines of the header plus one line for each of the two rules, each closed by a
        // line feed.
        QCOMPARE(expected.count('\n'), 58);

        QCOMPARE(LocalScheduleFile::header(), fixtureHeader());
        QCOMPARE(LocalScheduleFile::header().count('\n'), 56);
        // Without rows the one-argument form gives the header alone. It writes a complete new file
        // from cells; the form that takes a reading as well is the one that keeps the lines of an
        // existing file.
        QCOMPARE(LocalScheduleFile::content({}), fixtureHeader());
        QCOMPARE(LocalScheduleFile::content(fixtureRows()), expected);
        QCOMPARE(LocalScheduleFile::problem(fixtureRows()), QString());

        const QString file = path("written.lsf");
        // Old bytes are put in the file first, so that the comparison after the write would show
        // anything of them left behind the new text.
        QVERIFY(writeBytes(file, "an older and longer text than the header, to be replaced entirely\n" +
                                     QByteArray(4000, 'x')));
        QString error;
        QCOMPARE(LocalPolicyFile::write(file, LocalScheduleFile::content(fixtureRows()), &error),
                 WriteResult::Ok);
        QCOMPARE(readBytes(file), expected);

        // And the file reads as the rules it was written from.
        const Reading reading = LocalScheduleFile::read(fixturePath());
        QVERIFY(!reading.lossy);
        QCOMPARE(reading.lines.size(), 2);
        // Closes the circle: the "%20" of the second rule has become a blank again, so the cells
        // equal the rows the file was written from.
        QCOMPARE(texts(cellsOf(reading.lines)), texts(fixtureRows()));
    }

    // Files as administrators write them. A save after an edit elsewhere
    // writes every line the user did not edit back as its bytes stand:
    // ranges, steps, lists and names in the time fields, comments and lines
    // that are no rules, tabs and runs of blanks, a no-break space, a missing
    // last line feed, carriage returns, bytes that are not UTF-8.
    void unrelatedEditsKeepEveryOtherLine_data()
    {
        // Each row gives a file and what it has to look like once one rule is added. The slot
        // derives the expectations for an edit and for a deletion from `file` itself.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("afterAdd");
        // The line that the new row in unrelatedEditsKeepEveryOtherLine() is written as. The two
        // have to be changed together.
        const QByteArray added = "filesystem 0 0 1 * * /home full nocrypt none \"Unknown name\"\n";
        const QByteArray summer = "filesystem 0 2 1-7 6-8 0 /home full nocrypt none \"Summer Sundays\"\n";
        // Types and scripts in short form stay short here: "inc" and "-" are what the file holds.
        // Writing this line anew from its cells would give "incremental" and "none".
        QTest::newRow("ranges, steps, lists and names")
            << summer + "filesystem */15 1,13 */2 jun mon-fri /srv inc nocrypt - \"Steps\"\n"
            << summer + "filesystem */15 1,13 */2 jun mon-fri /srv inc nocrypt - \"Steps\"\n" + added;
        // The new rule goes directly after the last rule, not to the end of the file, so the
        // closing comment stays below it.
        QTest::newRow("the header, and a comment below the rules")
            << LocalScheduleFile::header() + summer + "# the rule above is for the holidays\n"
            << LocalScheduleFile::header() + summer + added + "# the rule above is for the holidays\n";
        QTest::newRow("comments between the rules and blank lines")
            << "# mine\n\n" + summer + "  # next one\n\t\n" + summer + "\n"
            << "# mine\n\n" + summer + "  # next one\n\t\n" + summer + added + "\n";
        // Lines that are no rules have no row in the table and are kept all the same. "junk"
        // stands after the last rule and thus ends up below the new one.
        QTest::newRow("a line without a name stays in its place")
            << "filesystem 0 5 * * 1 /x full nocrypt none\n" + summer + "junk\n"
            << "filesystem 0 5 * * 1 /x full nocrypt none\n" + summer + added + "junk\n";
        // The literal is split after \xa0 because the F of "Files" is a hexadecimal digit and
        // would otherwise be read as part of the escape.
        QTest::newRow("a no-break space inside a resource")
            << QByteArray("filesystem 0 5 * * 1 /home/My\xc2\xa0" "Files full nocrypt none \"N\"\n")
            << QByteArray("filesystem 0 5 * * 1 /home/My\xc2\xa0" "Files full nocrypt none \"N\"\n") + added;
        QTest::newRow("tabs, runs of blanks and shortcuts")
            << QByteArray("\tfilesystem\t0  5 * * 7 /home i nocrypt - \"Two  spaces\"  \n")
            << QByteArray("\tfilesystem\t0  5 * * 7 /home i nocrypt - \"Two  spaces\"  \n") + added;
        // The last rule lacks its line feed, and one has to be put in before the new rule; without
        // it the two would run together in one line. In the next row the closing comment remains
        // without a line feed, as nothing is placed after it.
        QTest::newRow("no line feed after the last rule")
            << summer + summer.left(summer.size() - 1) << summer + summer + added;
        QTest::newRow("no line feed after a last comment")
            << summer + "# end" << summer + added + "# end";
        // The old lines keep "\r\n" while the new one ends with "\n" alone: the line ending of the
        // file is not taken over for a line that is written anew.
        QTest::newRow("carriage returns")
            << QByteArray("# dos\r\n") + summer.left(summer.size() - 1) + "\r\n"
            << QByteArray("# dos\r\n") + summer.left(summer.size() - 1) + "\r\n" + added;
        // The row's cells hold a replacement character in place of the byte e9. Written from the
        // cells the path would become another one, so the line has to be copied from the bytes of
        // the reading.
        QTest::newRow("bytes that are not UTF-8 in a rule")
            << QByteArray("filesystem 0 5 * * 1 /home/caf\xe9 full nocrypt none \"N\"\n")
            << QByteArray("filesystem 0 5 * * 1 /home/caf\xe9 full nocrypt none \"N\"\n") + added;
        // A line over the limit is missing from Reading::lines, and so from the table, but its
        // bytes are still known to the reading and go back into the file.
        QTest::newRow("a line over the limit")
            << summer + ruleOfLength(int(LocalPolicyFile::maximumLineBytes) + 10) + "\n"
            << summer + added + ruleOfLength(int(LocalPolicyFile::maximumLineBytes) + 10) + "\n";
        // The file holds something, if no rule, so no header is put in front of it.
        // anEmptyFileGetsTheHeader() covers the opposite case.
        QTest::newRow("only comments") << QByteArray("# nothing yet\n") << QByteArray("# nothing yet\n") + added;
    }
    void unrelatedEditsKeepEveryOtherLine()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, afterAdd);
        // parse() works on bytes in memory, so no file is involved in this slot. Its reading
        // serves as the base that the three edits below are laid over.
        const Reading base = LocalScheduleFile::parse(file);
        QList<LocalScheduleFile::Row> rows;
        // A row carries the index of its line in `base.lines` beside its cells. With the index
        // content() can find the old bytes; -1 marks a row that was not read from the file.
        for (int line = 0; line < base.lines.size(); ++line)
            rows.append({line, LocalScheduleFile::cells(base.lines.at(line))});

        // Nothing edited: the same bytes.
        QCOMPARE(LocalScheduleFile::content(base, rows), file);
        // Rows that have not been edited raise no problem, even the one whose bytes are not UTF-8,
        // as its line is copied and not written from the cells.
        QCOMPARE(LocalScheduleFile::problem(base, rows), QString());

        // A rule added: after the last rule, the rest as it was.
        QList<LocalScheduleFile::Row> withNew = rows;
        withNew.append({-1, rule("filesystem", "0", "0", "1", "*", "*", "/home", "full", "nocrypt", "none",
                                 "Unknown name")});
        QCOMPARE(LocalScheduleFile::content(base, withNew), afterAdd);

        // The "only comments" row has no rule to edit or delete, and first() must not be called on
        // an empty list.
        if (rows.isEmpty())
            return;
        // One rule edited: only its line changes; it is written anew.
        QList<LocalScheduleFile::Row> edited = rows;
        // The index is left as it was, so content() can tell the edit just by comparing the cells
        // with those of the line read.
        edited.first().cells[LocalScheduleFile::Name] = "Renamed";
        const QList<QByteArray> before = file.split('\n');
        const QList<QByteArray> after = LocalScheduleFile::content(base, edited).split('\n');
        QCOMPARE(after.size(), before.size());
        // `lineOf` gives the line of the file for a rule, comments and blank lines included. With
        // "# mine", a blank line and then the first rule it is 2, while the rule's index in
        // `lines` is 0.
        const int line = base.lineOf.first();
        // The edited line has to be exactly what line() gives. In the carriage return case it
        // therefore loses its "\r", while the comment above it keeps its own.
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i), i == line ? LocalScheduleFile::line(edited.first().cells).toUtf8() : before.at(i));

        // One rule deleted: only its line is gone.
        QList<QByteArray> without = before;
        // Both sides are split at the line feeds, so a deleted rule has to take its line feed with
        // it; a blank line left in its place would make the lists differ. The rows that remain
        // keep their old indexes, so the first of them can be 1. In a file with a single rule the
        // list is empty, and the comments have to stay without a header being added.
        without.removeAt(line);
        QCOMPARE(LocalScheduleFile::content(base, rows.mid(1)).split('\n'), without);
    }

    // The places of the rules keep their order when the table was sorted:
    // the comments stay where they are, the rules fill the places in the
    // table's order, and a rule that was read keeps its bytes.
    void sortedRowsTakeTheRulesPlaces()
    {
        // The two blanks after "/a" are there to show a rewrite: line() would put one. They
        // survive the move, so the rule was copied from its bytes.
        const QByteArray a = "filesystem 0 1 * * * /a  full nocrypt none \"A\"";
        const QByteArray b = "filesystem 0 2 * * * /b full nocrypt none \"B\"";
        const Reading base = LocalScheduleFile::parse("# top\n" + a + "\n# middle\n" + b + "\n# end\n");
        // Row 1 now comes before row 0. The first rule place, between "# top" and "# middle", gets
        // rule b and the second gets rule a, while the three comments do not move.
        const QList<LocalScheduleFile::Row> sorted{{1, LocalScheduleFile::cells(base.lines.at(1))},
                                                   {0, LocalScheduleFile::cells(base.lines.at(0))}};
        QCOMPARE(LocalScheduleFile::content(base, sorted),
                 "# top\n" + b + "\n# middle\n" + a + "\n# end\n");
    }

    // A new file, or one that holds nothing, begins with the header.
    void anEmptyFileGetsTheHeader()
    {
        // The index -1 says that neither row stems from the file. An absent file, given as a
        // default Reading, and an empty one lead to the same bytes as the one-argument content().
        const QList<LocalScheduleFile::Row> rows{{-1, fixtureRows().at(0)}, {-1, fixtureRows().at(1)}};
        const QByteArray expected = readBytes(fixturePath());
        QCOMPARE(LocalScheduleFile::content(Reading(), rows), expected);
        QCOMPARE(LocalScheduleFile::content(LocalScheduleFile::parse(QByteArray()), rows), expected);
    }

    // The restriction lists keep their comments and untouched entries too.
    void restrictionEditsKeepEveryOtherLine()
    {
        // The tab before the first entry, the blanks after the second and the missing last line
        // feed are the marks by which the comparisons below recognise copied bytes.
        const QByteArray file = "# not these\n\t/home/a\n\n/srv/b  \n# end";
        const Reading base = LocalPolicyFile::parse(file);
        QCOMPARE(base.lines, (QStringList{"/home/a", "/srv/b"}));
        using Entry = RestrictionListFile::Entry;
        QCOMPARE(RestrictionListFile::content(base, {{0, "/home/a"}, {1, "/srv/b"}}), file);
        // The new entry follows the last old one and stands before "# end". The empty one, as an
        // unfilled line of the editor would give it, writes nothing.
        QCOMPARE(RestrictionListFile::content(base, {{0, "/home/a"}, {1, "/srv/b"}, {-1, "/new"}, {-1, ""}}),
                 QByteArray("# not these\n\t/home/a\n\n/srv/b  \n/new\n# end"));
        // An edited entry keeps its place; a deleted one is gone.
        QCOMPARE(RestrictionListFile::content(base, {{1, "/srv/c"}}), QByteArray("# not these\n\n/srv/c\n# end"));
        // The edited entry is written without the tab that stood before the old one, while the
        // untouched "/srv/b" keeps its two blanks at the end.
        QCOMPARE(RestrictionListFile::content(base, {{0, "/home/c"}, {1, "/srv/b"}}),
                 QByteArray("# not these\n/home/c\n\n/srv/b  \n# end"));
        // Deleting every entry leaves the comments and the blank line. As with the schedule, what
        // is no entry does not go with the entries.
        QCOMPARE(RestrictionListFile::content(base, QList<Entry>()), QByteArray("# not these\n\n# end"));
    }

    // A file whose bytes are not all in the reading.
    void lossyReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("lossy");
        const QByteArray a = "a 1 1 1 1 1 /a full nocrypt none \"A\"";
        const QByteArray b = "b 2 2 2 2 2 /b full nocrypt none \"B\"";
        const QString replacement(QChar(0xFFFD));
        QTest::newRow("valid UTF-8 of other letters")
            << QByteArray("a 1 1 1 1 1 /\xc3\xa9t\xc3\xa9 full nocrypt none \"\xe2\x80\x99\"\n")
            << QStringList{QString::fromUtf8("a 1 1 1 1 1 /\u00e9t\u00e9 full nocrypt none \"\u2019\"")}
            << false;
        // A replacement character that is in the file as valid UTF-8 loses nothing. Looking for
        // U+FFFD in the decoded text is therefore not enough to set `lossy`; the bytes have to be
        // checked.
        QTest::newRow("a replacement character written as such")
            << QByteArray("a 1 1 1 1 1 /a full nocrypt none \"\xef\xbf\xbd\"\n")
            << QStringList{"a 1 1 1 1 1 /a full nocrypt none \"" + replacement + "\""} << false;
        QTest::newRow("a byte that is not UTF-8")
            << QByteArray("a 1 1 1 1 1 /caf\xe9 full nocrypt none \"A\"\n" + b + "\n")
            << QStringList{"a 1 1 1 1 1 /caf" + replacement + " full nocrypt none \"A\"", QString(b)} << true;
        // c0 af is a two-byte form of a character that needs one byte. UTF-8 forbids it, so it
        // must come out as a replacement and not as "/".
        QTest::newRow("an overlong encoding")
            << QByteArray("a 1 1 1 1 1 /a full nocrypt none \"\xc0\xaf\"\n")
            << QStringList{"a 1 1 1 1 1 /a full nocrypt none \"" + replacement + "\""} << true;
        // The unfinished sequence must not swallow the line feed after it, or the second rule
        // would be joined to the first. The cut line still counts as a rule, since it holds a
        // double quote.
        QTest::newRow("a sequence cut at the end of a line")
            << QByteArray("b 2 2 2 2 2 /b full nocrypt none \"B\xe2\x80\n" + a + "\n")
            << QStringList{"b 2 2 2 2 2 /b full nocrypt none \"B" + replacement, QString(a)} << true;
        QTest::newRow("a sequence cut at the end of the file")
            << QByteArray(a + "\n" + "b 2 2 2 2 2 /b full nocrypt none \"B\xc3")
            << QStringList{QString(a), "b 2 2 2 2 2 /b full nocrypt none \"B" + replacement} << true;
        // A line that is too long is dropped whole and not shortened, as a shortened rule could
        // read as a different one. The rules on both sides of it are still read, and `lossy`
        // records the gap.
        QTest::newRow("a line over the limit, between two rules")
            << a + "\n" + ruleOfLength(int(LocalPolicyFile::maximumLineBytes) + 100) + "\n" + b + "\n"
            << QStringList{QString(a), QString(b)} << true;
        QTest::newRow("a long line within the limit")
            << ruleOfLength(int(LocalPolicyFile::maximumLineBytes) - 100) + "\n" + b + "\n"
            << QStringList{QString(ruleOfLength(int(LocalPolicyFile::maximumLineBytes) - 100)), QString(b)}
            << false;
        // Here no line feed ends the long line, so the end of the file has to be recognised as its
        // end too. At three times the limit it is well past any one piece of allowed length.
        QTest::newRow("a last line over the limit without a line feed")
            << a + "\n" + ruleOfLength(int(LocalPolicyFile::maximumLineBytes) * 3) << QStringList{QString(a)}
            << true;
    }
    void lossyReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(bool, lossy);
        QVERIFY(writeBytes(path("lossy.lsf"), content));
        const Reading reading = LocalScheduleFile::read(path("lossy.lsf"));
        QVERIFY(reading.exists);
        QVERIFY(reading.opened);
        QCOMPARE(reading.lossy, lossy);
        // How many replacement characters stand for a run of bad bytes is
        // the decoder's choice.
        QCOMPARE(withOneReplacementPerRun(reading.lines), lines);
        // The restriction lists read the same way.
        QCOMPARE(RestrictionListFile::read(path("lossy.lsf")).lossy, lossy);
    }

    // Past the size limit the rest of the file is left out, and what is
    // read holds only whole lines.
    void fileOverTheSizeLimit()
    {
        QByteArray content;
        int written = 0;
        // The content ends up more than 1000 bytes over the limit. Each rule carries its number,
        // counted from 0, so a missing or shortened line can be told from its text.
        while (content.size() <= LocalPolicyFile::maximumFileBytes + 1000) {
            content += "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Rule " +
                       QByteArray::number(written) + "\"\n";
            ++written;
        }
        QVERIFY(writeBytes(path("big.lsf"), content));
        const Reading reading = LocalScheduleFile::read(path("big.lsf"));
        QVERIFY(reading.opened);
        QVERIFY(reading.lossy);
        QVERIFY(!reading.lines.isEmpty());
        // At least one rule has to be missing, and the loop below shows that the missing ones are
        // at the end: line i has to be rule i. A rule cut in the middle would lack its closing
        // quote and fail there.
        QVERIFY(reading.lines.size() < written);
        for (int i = 0; i < reading.lines.size(); ++i) {
            const QString expected =
                "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Rule " + QString::number(i) + "\"";
            if (reading.lines[i] != expected)
                QFAIL(qPrintable(QString("line %1 reads as %2").arg(i).arg(reading.lines[i].left(100))));
        }

        // Up to the limit the file is read whole.
        const QByteArray within =
            content.left(content.lastIndexOf('\n', int(LocalPolicyFile::maximumFileBytes) - 1) + 1);
        // The text was cut after the last line feed at or before index limit - 1, so it is at most
        // the limit long and ends with a whole line. With a limit of 100, a line feed at index 99
        // would leave exactly 100 bytes.
        QVERIFY(writeBytes(path("big.lsf"), within));
        const Reading whole = LocalScheduleFile::read(path("big.lsf"));
        QVERIFY(!whole.lossy);
        // The content has neither comments nor blank lines, so the number of line feeds is the
        // number of rules.
        QCOMPARE(whole.lines.size(), within.count('\n'));
        QCOMPARE(whole.lines.last(), "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Rule " +
                                         QString::number(whole.lines.size() - 1) + "\"");
    }

    // An absent file is no failure to read: nothing was lost, so `lossy` stays false, and `exists`
    // is what tells it from a file that is there but can't be opened, as in unreadableFile().
    void missingFile()
    {
        const QString missing = path("no such dir/halvane.lsf");
        for (const Reading& reading : {LocalScheduleFile::read(missing), RestrictionListFile::read(missing),
                                       LocalPolicyFile::read(missing)}) {
            QVERIFY(!reading.exists);
            QVERIFY(!reading.opened);
            QVERIFY(!reading.lossy);
            QCOMPARE(reading.lines, QStringList());
        }
    }

    void unreadableFile()
    {
        const QString file = path("unreadable.lsf");
        QVERIFY(writeBytes(file, "filesystem 0 5 * * 1 /home/quilo full nocrypt none \"Weekly home\"\n"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        // A user such as root may read a file in spite of its permissions. The case can't be set
        // up then, so the slot asks the system first and skips.
        if (::access(QFile::encodeName(file).constData(), R_OK) == 0)
            QSKIP("the file stays readable to this user (root)");
        const Reading reading = LocalScheduleFile::read(file);
        // `exists` without `opened` is what marks this case. The list of lines is empty as for a
        // file without rules, so a caller that looks at the lines alone would take the file for
        // empty.
        QVERIFY(reading.exists);
        QVERIFY(!reading.opened);
        QCOMPARE(reading.lines, QStringList());
    }

    // The restriction lists: one entry per line, any text.
    void restrictionReading_data()
    {
        // Entries follow the white space and comment rules of the schedule, but need no double
        // quote and are not split into fields.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("comments, blank lines, a tab-indented entry")
            << QByteArray("# restricted\n\n/home/quilo/private\n   \n\t/srv/secret\n  # indented comment\n"
                          "\t# tab-indented comment\n")
            << QStringList{"/home/quilo/private", "/srv/secret"};
        QTest::newRow("two spaces reduced to one")
            << QByteArray("/home/quilo/My  Files\n") << QStringList{"/home/quilo/My Files"};
        // The tab inside the entry becomes a blank, and the white space at the ends goes, carriage
        // return included: "  /a\tb \t \r\n" reads as "/a b".
        QTest::newRow("tabs and white space at the ends")
            << QByteArray("  /a\tb \t \r\n") << QStringList{"/a b"};
        // Double quotes have no meaning in these lists. They stay part of the entry, at the ends
        // as well as in the middle.
        QTest::newRow("entries without and with double quotes")
            << QByteArray("INBOX\n\"Sent items\"\n/a\"b\n")
            << QStringList{"INBOX", "\"Sent items\"", "/a\"b"};
        QTest::newRow("a hash inside an entry") << QByteArray("/a#b\n") << QStringList{"/a#b"};
        QTest::newRow("last line without a line feed") << QByteArray("/a\n/b") << QStringList{"/a", "/b"};
        QTest::newRow("empty") << QByteArray() << QStringList();
        QTest::newRow("only comments") << QByteArray("#\n# x\n") << QStringList();
    }
    void restrictionReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, entries);
        QVERIFY(writeBytes(path("halvane_restriction.list.filesystem"), content));
        const Reading reading = RestrictionListFile::read(path("halvane_restriction.list.filesystem"));
        QVERIFY(reading.exists);
        QVERIFY(reading.opened);
        QVERIFY(!reading.lossy);
        QCOMPARE(reading.lines, entries);
    }

    void restrictionContent_data()
    {
        // `readBack` is a column of its own because empty entries are not written: {"", "/a", "",
        // "", "/b", ""} comes back as two entries.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("readBack");
        QTest::newRow("entries, each with a line feed") << QStringList{"/home/quilo/private", "/srv/secret"}
                                                        << QByteArray("/home/quilo/private\n/srv/secret\n")
                                                        << QStringList{"/home/quilo/private", "/srv/secret"};
        QTest::newRow("empty entries left out")
            << QStringList{"", "/a", "", "", "/b", ""} << QByteArray("/a\n/b\n") << QStringList{"/a", "/b"};
        QTest::newRow("no entries") << QStringList() << QByteArray() << QStringList();
        QTest::newRow("only an empty entry") << QStringList{""} << QByteArray() << QStringList();
        QTest::newRow("spaces and other letters kept")
            << QStringList{QString::fromUtf8("/home/My Files/\u00e9t\u00e9"), "Sent items"}
            << QByteArray("/home/My Files/\xc3\xa9t\xc3\xa9\nSent items\n")
            << QStringList{QString::fromUtf8("/home/My Files/\u00e9t\u00e9"), "Sent items"};
    }
    void restrictionContent()
    {
        QFETCH(QStringList, entries);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, readBack);
        QCOMPARE(RestrictionListFile::content(entries), content);
        // Empty entries are no problem to report, as they are simply left out. Problems are kept
        // for texts that would read back as something else.
        QCOMPARE(RestrictionListFile::problem(entries), QString());
        const QString file = path("halvane_restriction.list.mail");
        QCOMPARE(LocalPolicyFile::write(file, RestrictionListFile::content(entries)), WriteResult::Ok);
        QCOMPARE(readBytes(file), content);
        QCOMPARE(RestrictionListFile::read(file).lines, readBack);
    }

    // The kind of the list is the end of the file name, put there as it is given, underscore
    // included.
    void restrictionPath()
    {
        QCOMPARE(RestrictionListFile::path("filesystem"),
                 env.root() + "/etc/halvane_restriction.list.filesystem");
        QCOMPARE(RestrictionListFile::path("block_devices"),
                 env.root() + "/etc/halvane_restriction.list.block_devices");
    }

    // The entry that cannot be written as it stands.
    void restrictionProblem_data()
    {
        // The expected row is an index into the entries, empty ones counted, and -1 stands for a
        // list without a problem.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("row");
        QTest::newRow("fine") << QStringList{"/a", "", "/b c"} << -1;
        // Written as it is, this entry would become two, "/b" and "/c". A carriage return, as in
        // the next row, would be trimmed off on reading and "/a" would come back.
        QTest::newRow("a line feed") << QStringList{"/a", "/b\n/c"} << 1;
        QTest::newRow("a carriage return") << QStringList{"/a\r", "/b"} << 0;
        QTest::newRow("the first of two") << QStringList{"/a", "/b\n", "\n"} << 1;
        QTest::newRow("a line feed alone") << QStringList{"\n"} << 0;
    }
    void restrictionProblem()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, row);
        int found = -1;
        const QString problem = RestrictionListFile::problem(entries, &found);
        // An empty text means that the list can be written. What `found` holds in that case is
        // left open, so it is compared just where a row is expected.
        QCOMPARE(problem.isEmpty(), row < 0);
        if (row >= 0)
            QCOMPARE(found, row);
    }

    // The row that cannot be written so that it reads back the same.
    void scheduleProblem_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("row");
        const QStringList good = weeklyHome();
        // Gives a copy of the good row with one cell changed, so that whatever is reported can be
        // put down to that cell.
        auto with = [&good](int column, const QString& text) {
            QStringList row = good;
            row[column] = text;
            return row;
        };
        QTest::newRow("fine") << QList<QStringList>{good, good} << -1;
        QTest::newRow("no rows") << QList<QStringList>() << -1;
        // The name is the one cell that may be empty, because its quotes still mark its place in
        // the line.
        QTest::newRow("an empty name is fine") << QList<QStringList>{good, with(10, "")} << -1;
        QTest::newRow("spaces in resource, script and name are fine")
            << QList<QStringList>{with(6, "/My Files"), with(9, "/opt/my script.sh"), with(10, "a b")} << -1;
        // The other ten cells are parted by white space alone, so an empty one would vanish. With
        // the minute empty, "filesystem  5 * * 1" reads with 5 as the minute, and each later field
        // moves one column to the left.
        for (int column = 0; column < 10; ++column)
            QTest::addRow("empty column %d", column)
                << QList<QStringList>{good, good, with(column, ""), good} << 2;
        // The text after the line feed is a complete rule. Written unchecked, one row would put a
        // second rule into the schedule, whichever column it came from.
        for (int column = 0; column < 11; ++column)
            QTest::addRow("a line feed in column %d", column)
                << QList<QStringList>{with(column, good[column] + "\nx 0 0 1 1 0 /r full nocrypt none \"Y\"")}
                << 0;
        QTest::newRow("a carriage return in the resource") << QList<QStringList>{good, with(6, "/a\r")} << 1;
        QTest::newRow("a carriage return in the name") << QList<QStringList>{with(10, "\r")} << 0;
        // Rows 1 and 2 are both bad; the lower index has to be the one that is named.
        QTest::newRow("the first of two") << QList<QStringList>{good, with(3, ""), with(10, "\n")} << 1;
        // The first double quote of a line begins the name.
        for (int column = 0; column < 10; ++column)
            QTest::addRow("a double quote in column %d", column)
                << QList<QStringList>{good, with(column, good[column] + "\"")} << 1;
    }
    void scheduleProblem()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, row);
        // `found` starts at -1, which no expected row uses where a problem is due, so a problem
        // reported without its row would be noticed.
        int found = -1;
        const QString problem = LocalScheduleFile::problem(rows, &found);
        QCOMPARE(problem.isEmpty(), row < 0);
        if (row >= 0)
            QCOMPARE(found, row);
    }

    // Rows read from a file and found fine are written so that they read
    // back the same, also when their line grows by the writing (a shortcut
    // spelled out, a type "i" turned into "incremental") beyond the length
    // a line may have; or else the row is named as one that cannot be.
    void rowsNearTheLineLimitReadBack_data()
    {
        // How many bytes the line read stays below the limit. Writing this rule adds 13 bytes: 10
        // from "i" to "incremental" and 3 from "-" to "none". From 14 under it ends 1 byte under,
        // from 4 under it ends 9 over, and from the limit itself 13 over.
        QTest::addColumn<int>("shortBy");
        QTest::newRow("well under") << 1000;
        QTest::newRow("14 bytes under") << 14;
        QTest::newRow("4 bytes under") << 4;
        QTest::newRow("at the limit") << 0;
    }
    void rowsNearTheLineLimitReadBack()
    {
        QFETCH(int, shortBy);
        const QByteArray line = ruleOfLength(int(LocalPolicyFile::maximumLineBytes) - shortBy,
                                             "filesystem 0 5 * * 1 /home/quilo i x -");
        QVERIFY(writeBytes(path("near.lsf"), line + "\n"));
        const Reading reading = LocalScheduleFile::read(path("near.lsf"));
        // The reader decides whether a line of exactly the limit still counts. If it does not,
        // there is no row to write and nothing to compare.
        if (reading.lines.isEmpty())
            QSKIP("a line of this length is over the limit already");
        const QList<QStringList> rows = cellsOf(reading.lines);
        // Makes sure the cells hold the long form, without which the line would not grow and the
        // case would prove nothing.
        QCOMPARE(rows[0][LocalScheduleFile::Type], QString("incremental"));
        int found = -1;
        // Naming the row is as good an answer as writing it. What is not accepted is a row called
        // fine whose line the reader then drops, which the check on the size below would show.
        if (!LocalScheduleFile::problem(rows, &found).isEmpty()) {
            QCOMPARE(found, 0);
            return;
        }
        QCOMPARE(LocalPolicyFile::write(path("near.lsf"), LocalScheduleFile::content(rows)), WriteResult::Ok);
        const Reading again = LocalScheduleFile::read(path("near.lsf"));
        QVERIFY2(again.lines.size() == 1, "the rule written is no longer read");
        QCOMPARE(texts(cellsOf(again.lines)), texts(rows));
    }

    // Rows as the editor may hold them (paths from the choosers, the
    // algorithms the service reports), whose line would read back as
    // another rule: named, or else written so that they read back the same.
    void editedRowsReadBackOrAreNamed_data()
    {
        // The rows don't say which of the two answers is expected. Both are accepted, so problem()
        // and line() may share the work differently as long as no row comes back changed.
        QTest::addColumn<QStringList>("row");
        const QStringList good = weeklyHome();
        auto with = [&good](int column, const QString& text) {
            QStringList row = good;
            row[column] = text;
            return row;
        };
        QTest::newRow("a resource with spaces") << with(LocalScheduleFile::Resource, " /home/My  Files ");
        // A reading takes a tab for white space, so in a line it would part the fields or turn
        // into a blank.
        QTest::newRow("a resource with a tab") << with(LocalScheduleFile::Resource, "/home/My\tFiles");
        QTest::newRow("a resource with a no-break space")
            << with(LocalScheduleFile::Resource, QString::fromUtf8("/home/My\u00a0Files"));
        // The name really holds the three characters "%20". If line() left them alone, cells()
        // would make a blank of them and the rule would point to another file.
        QTest::newRow("a resource with %20 in its name")
            << with(LocalScheduleFile::Resource, "/home/quilo/Report%202024.pdf");
        QTest::newRow("a script with a space") << with(LocalScheduleFile::Script, "/opt/my script.sh");
        // Two blanks shrink to one when the line is read, so joining the surplus words can't bring
        // this path back.
        QTest::newRow("a script with two spaces") << with(LocalScheduleFile::Script, "/opt/my  script.sh");
        QTest::newRow("a script with a tab") << with(LocalScheduleFile::Script, "/opt/my\tscript.sh");
        // Outside the resource and the script a blank makes one field into two: "AES 256" would
        // leave "AES" as the algorithm and move "256" into the script.
        QTest::newRow("an algorithm with a space") << with(LocalScheduleFile::Crypt, "AES 256");
        QTest::newRow("a module with a space") << with(LocalScheduleFile::Module, "file system");
        QTest::newRow("a type with a space") << with(LocalScheduleFile::Type, "full copy");
        QTest::newRow("a minute with a space inside") << with(LocalScheduleFile::Minute, "1 2");
        QTest::newRow("a name of other letters")
            << with(LocalScheduleFile::Name, QString::fromUtf8("Sauvegarde d\u2019\u00e9t\u00e9"));
    }
    void editedRowsReadBackOrAreNamed()
    {
        QFETCH(QStringList, row);
        // The row in question stands between two good ones. A report has to name index 1, and a
        // line that spoils its neighbours shows as well, as all three rows are compared.
        const QList<QStringList> rows{weeklyHome(), row, weeklyHome()};
        int found = -1;
        if (!LocalScheduleFile::problem(rows, &found).isEmpty()) {
            QCOMPARE(found, 1);
            return;
        }
        QCOMPARE(LocalPolicyFile::write(path("edited.lsf"), LocalScheduleFile::content(rows)),
                 WriteResult::Ok);
        const Reading again = LocalScheduleFile::read(path("edited.lsf"));
        QCOMPARE(texts(cellsOf(again.lines)), texts(rows));
    }

    // An entry is written so that it reads back, or is named.
    void restrictionEntriesReadBackOrAreNamed_data()
    {
        QTest::addColumn<QString>("entry");
        // The limit is one of bytes in the file, not of characters, which is why the same lengths
        // are tried with letters of two bytes.
        const int limit = int(LocalPolicyFile::maximumLineBytes);
        QTest::newRow("a long path") << "/" + QString(limit - 1, 'p');
        QTest::newRow("a path over the line limit") << "/" + QString(limit, 'p');
        // With a limit of 100, say, this entry has the slash and 49 letters of two bytes, 99 bytes
        // in all. The next row has 50 such letters and 101 bytes, though just 51 characters.
        QTest::newRow("letters of two bytes, within") << "/" + QString(limit / 2 - 1, QChar(0xe9));
        QTest::newRow("letters of two bytes, over") << "/" + QString(limit / 2, QChar(0xe9));
    }
    void restrictionEntriesReadBackOrAreNamed()
    {
        QFETCH(QString, entry);
        const QStringList entries{"/a", entry, "/b"};
        int found = -1;
        // As with the schedule rows, an entry may be refused or written, but one that was accepted
        // must come back. A line over the limit would be dropped by the reader and leave two
        // entries.
        if (!RestrictionListFile::problem(entries, &found).isEmpty()) {
            QCOMPARE(found, 1);
            return;
        }
        const QString file = path("halvane_restriction.list.long");
        QCOMPARE(LocalPolicyFile::write(file, RestrictionListFile::content(entries)), WriteResult::Ok);
        const Reading again = RestrictionListFile::read(file);
        QCOMPARE(again.lines.size(), 3);
        QVERIFY(again.lines == entries);
    }

    // "<path>.old.yyyy-MM-ddTHH:mm:ss" in local time.
    void backupPath()
    {
        // The 789 milliseconds must not show in the name and must not round the second up: the
        // copy is named 09:30:00.
        const QDateTime when(QDate(2024, 5, 17), QTime(9, 30, 0, 789), Qt::LocalTime);
        QCOMPARE(LocalPolicyFile::backupPath("/x/etc/halvane.lsf", when),
                 QString("/x/etc/halvane.lsf.old.2024-05-17T09:30:00"));
        QCOMPARE(
            LocalPolicyFile::backupPath("/x/etc/halvane_restriction.list.filesystem",
                                        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), Qt::LocalTime)),
            QString("/x/etc/halvane_restriction.list.filesystem.old.2026-12-31T23:59:59"));
        // Two saves within one second want the same name, so the second copy
        // finds it taken.
        QCOMPARE(LocalPolicyFile::backupPath("/a", when),
                 LocalPolicyFile::backupPath("/a", when.addMSecs(-789)));
        QVERIFY(LocalPolicyFile::backupPath("/a", when) !=
                LocalPolicyFile::backupPath("/a", when.addSecs(1)));

        // A moment given in another zone is named in local time.
        const QDateTime utc(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
        // The expected name is put together from the parts of the local time, so the check holds
        // in whatever time zone the test runs; where that is UTC the two times are simply equal.
        const QDateTime local = utc.toLocalTime();
        const QString expected = QString::asprintf(
            "/a.old.%04d-%02d-%02dT%02d:%02d:%02d", local.date().year(), local.date().month(),
            local.date().day(), local.time().hour(), local.time().minute(), local.time().second());
        QCOMPARE(LocalPolicyFile::backupPath("/a", utc), expected);
    }

    void writeReplacesTheFileInPlace()
    {
        const QString file = path("inplace.lsf");
        const QString link = path("inplace-link.lsf");
        QVERIFY(writeBytes(file, QByteArray(5000, 'o')));
        // link() refuses a name that is already taken, so one left over has to go first.
        QFile::remove(link);
        // A hard link is a second name for the same file. A write that made a new file and renamed
        // it over the old one would leave the old bytes under this name.
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadGroup));
        QString error = "untouched";
        QCOMPARE(LocalPolicyFile::write(file, "new\n", &error), WriteResult::Ok);
        QCOMPARE(readBytes(file), QByteArray("new\n"));
        // The same file, not a new one in its place: the other name sees it,
        // and its permissions are kept.
        QCOMPARE(readBytes(link), QByteArray("new\n"));
        // QFile::permissions() also reports what the current user may do. The mask drops those
        // bits and leaves owner, group and others, which were set above.
        const QFileDevice::Permissions modeBits =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
            QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFile::permissions(file) & modeBits,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        // Writing nothing has to empty the file, not leave the four bytes of the write before.
        QCOMPARE(LocalPolicyFile::write(file, QByteArray()), WriteResult::Ok);
        QCOMPARE(readBytes(file), QByteArray());
        // A file that is not there yet is made.
        QCOMPARE(LocalPolicyFile::write(path("created.lsf"), "x\n"), WriteResult::Ok);
        QCOMPARE(readBytes(path("created.lsf")), QByteArray("x\n"));
    }

    // /dev/full opens normally and then refuses what is written with the error of a full disk. The
    // outcome is therefore WriteFailed and not CannotOpen.
    void writeOntoAFullDevice()
    {
        if (!QFile::exists("/dev/full"))
            QSKIP("no /dev/full here");
        QString error;
        QCOMPARE(LocalPolicyFile::write("/dev/full", LocalScheduleFile::content(fixtureRows()), &error),
                 WriteResult::WriteFailed);
        QVERIFY(!error.isEmpty());
        // Even a single byte does not fit.
        QCOMPARE(LocalPolicyFile::write("/dev/full", "x"), WriteResult::WriteFailed);
    }

    // A write stopped part way (here by a file size limit, as a full disk
    // would) puts the old bytes back: the file is never left cut short.
    void aWriteStoppedPartWayPutsTheOldBytesBack_data()
    {
        // In the first row the write stops at 4096 of 5000 bytes and the old 3000 fit back in. In
        // the second the old file is 5000 bytes long, so its last 904 could not be written again
        // under the limit; they have to be still in place. In the third nothing can be written at
        // all, so the old bytes survive only if the file is not emptied first.
        QTest::addColumn<int>("oldSize");
        QTest::addColumn<int>("newSize");
        QTest::addColumn<int>("limit");
        QTest::newRow("the new bytes pass the limit") << 3000 << 5000 << 4096;
        QTest::newRow("the old file is over the limit already") << 5000 << 6000 << 4096;
        QTest::newRow("not a byte fits") << 100 << 200 << 0;
    }
    void aWriteStoppedPartWayPutsTheOldBytesBack()
    {
        QFETCH(int, oldSize);
        QFETCH(int, newSize);
        QFETCH(int, limit);
        const QString file = path("limited.lsf");
        QByteArray old;
        // The old bytes run through the alphabet, the new ones are all "n". Bytes of the new text
        // or old ones put back at the wrong offset would both show.
        for (int i = 0; i < oldSize; ++i)
            old += char('a' + i % 26);
        QVERIFY(writeBytes(file, old));
        QString error;
        QString restoreError = "untouched";
        WriteResult result;
        {
            // The limit is bound to this block, so that it covers the write alone and not the
            // reading and comparing that follow.
            const FileSizeLimit limited(limit);
            QVERIFY(limited.isSet());
            result = LocalPolicyFile::write(file, QByteArray(newSize, 'n'), &error, &restoreError);
        }
        QCOMPARE(result, WriteResult::WriteFailed);
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        // The second error text is for a failure to put the old bytes back. That worked here, so
        // the text must not have been touched, while `error` gives the reason the write stopped.
        QCOMPARE(restoreError, QString("untouched"));
        QCOMPARE(readBytes(file), old);
    }

    // The copy made before a save: the same bytes and permissions, on the
    // disk; an existing name is never replaced.
    void copyOfAFile()
    {
        const QString file = path("copied.lsf");
        const QByteArray bytes = "filesystem 0 5 * * 1 /home full nocrypt none \"A\"\n# mine\n";
        QVERIFY(writeBytes(file, bytes));
        // Permissions narrower than a new file usually gets, so a copy made with the default ones
        // would be noticed below.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString copy = LocalPolicyFile::backupPath(file, QDateTime::currentDateTime());
        // The name is made from the current second; a copy of that name left from elsewhere would
        // make the first copy() fail.
        QFile::remove(copy);
        QString error;
        QVERIFY(LocalPolicyFile::copy(file, copy, &error));
        QCOMPARE(readBytes(copy), bytes);
        // The mask takes in the bits for owner, group and others and leaves out those for the
        // current user, which permissions() reports too.
        QCOMPARE(QFile::permissions(copy) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // The source is changed before the second copy, so that a copy that had been replaced
        // would read "changed".
        QVERIFY(writeBytes(file, "changed\n"));
        QVERIFY(!LocalPolicyFile::copy(file, copy, &error));
        QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EEXIST)));
        QCOMPARE(readBytes(copy), bytes);

        QVERIFY(!LocalPolicyFile::copy(path("no such file"), path("no such copy"), &error));
        // A source that can't be read must not leave an empty copy behind, which would look like a
        // backup.
        QVERIFY(!QFile::exists(path("no such copy")));
        QVERIFY(!LocalPolicyFile::copy(file, path("no such dir/copy"), &error));
        QVERIFY(!error.isEmpty());
    }

    void writeWhereNoFileCanBeOpened_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("in a directory that does not exist") << "no such dir/halvane.lsf";
        QTest::newRow("a directory") << "a directory";
        QTest::newRow("an empty path") << "";
    }
    void writeWhereNoFileCanBeOpened()
    {
        QFETCH(QString, name);
        QVERIFY(QDir().mkpath(path("a directory")));
        // path("") would be the root directory and repeat the case of the row before, so the empty
        // name is passed on as an empty path.
        const QString target = name.isEmpty() ? QString() : path(name);
        QString error;
        // The outcome has to be CannotOpen and not WriteFailed: no byte of an existing file has
        // been touched at this point.
        QCOMPARE(LocalPolicyFile::write(target, "x\n", &error), WriteResult::CannotOpen);
        QVERIFY(!error.isEmpty());
        QVERIFY(QFileInfo(path("a directory")).isDir());
    }

    void writeIntoAReadOnlyDirectory()
    {
        const QString directory = path("readonly");
        QVERIFY(QDir().mkpath(directory));
        const QString existing = directory + "/halvane.lsf";
        QVERIFY(writeBytes(existing, "old\n"));
        // Two different obstacles: the file may not be written, and the directory allows no new
        // file. Each gets a write of its own below.
        QVERIFY(QFile::setPermissions(existing, QFileDevice::ReadOwner));
        QVERIFY(QFile::setPermissions(directory, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Asked before the writes, while the narrow permissions are in force. For a user they do
        // not bind, the results below mean nothing.
        const bool canWrite = ::access(QFile::encodeName(directory).constData(), W_OK) == 0 ||
                              ::access(QFile::encodeName(existing).constData(), W_OK) == 0;
        QString error;
        const WriteResult created = LocalPolicyFile::write(directory + "/new.lsf", "x\n", &error);
        const WriteResult rewritten = LocalPolicyFile::write(existing, "new\n");
        // The permissions are widened again before the first check, because QSKIP and a failing
        // QCOMPARE leave the function at once. The directory would otherwise stay closed to
        // writing, and its content could not be removed.
        QFile::setPermissions(directory,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(existing, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (canWrite)
            QSKIP("the directory stays writable to this user (root)");
        QCOMPARE(created, WriteResult::CannotOpen);
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(directory + "/new.lsf"));
        QCOMPARE(rewritten, WriteResult::CannotOpen);
        QCOMPARE(readBytes(existing), QByteArray("old\n"));
    }
    void aFileIsKnownUnchangedOnlyWhenNothingCanHaveChanged_data()
    {
        // The texts of this column are matched one by one in the slot below. One that matches no
        // branch changes nothing and behaves like the row "nothing", so the two places have to be
        // kept in step.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("nothing") << "" << true;
        // The same bytes written again: its times move on.
        QTest::newRow("rewritten alike") << "rewrite" << false;
        // Same size, and its modification time put back as it was: the
        // change time still moves on.
        QTest::newRow("same size, time put back") << "same size, time put back" << false;
        QTest::newRow("replaced by another file") << "replace" << false;
        QTest::newRow("removed") << "remove" << false;
        QTest::newRow("another path to it") << "other path" << false;
    }

    // The refresh reads a local file again only when its stamp says it may
    // have changed; a change it missed would never be shown.
    void aFileIsKnownUnchangedOnlyWhenNothingCanHaveChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, unchanged);
        const QString file = path("stamped.lsf");
        QFile::remove(file);
        QVERIFY(writeBytes(file, "one\n"));
        // Just written: a second write in the same clock tick could carry
        // the same times, so nothing is known yet.
        QVERIFY(!FileStamp::of(file).unchangedSince(FileStamp::of(file)));
        FileStamp earlier;
        // Takes a new stamp in each round until one counts as settled, for ten seconds at most.
        // `earlier` is then the stamp that passed, and the changes below are measured against it.
        QVERIFY(QTest::qWaitFor(
            [&] {
                earlier = FileStamp::of(file);
                return FileStamp::of(file).unchangedSince(earlier);
            },
            10000));
        QString looked = file;
        if (change == QLatin1String("rewrite")) {
            QVERIFY(writeBytes(file, "one\n"));
        } else if (change == QLatin1String("same size, time put back")) {
            // Keeps the times from before the write. "two" and "one" have the same length, so
            // after utimensat() neither size nor modification time gives the change away. The
            // system sets the change time itself, and a program can't put it back this way.
            struct stat before
            {
            };
            QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);
            QVERIFY(writeBytes(file, "two\n"));
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        } else if (change == QLatin1String("replace")) {
            QVERIFY(writeBytes(path("other.lsf"), "two\n"));
            // The other file takes over the name by a rename, with the same size as before. What
            // tells it apart is that it is a different file.
            QVERIFY(::rename(QFile::encodeName(path("other.lsf")).constData(),
                             QFile::encodeName(file).constData()) == 0);
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(file));
        } else if (change == QLatin1String("other path")) {
            looked = path("link to stamped.lsf");
            // A link left by an earlier run of this branch would make the call below fail.
            QFile::remove(looked);
            // A symbolic link leads to the very same bytes. The stamp of that path must still not
            // pass for the one of the file, so `looked` replaces `file` in the last comparison.
            QVERIFY(QFile::link(file, looked));
        }
        QCOMPARE(FileStamp::of(looked).unchangedSince(earlier), unchanged);
    }

    // A device has no times of its own to go by: what counts is that the
    // same one is there.
    void aDeviceIsKnownByItsStamp()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("this host has no /dev/full");
        const FileStamp earlier = FileStamp::of(QStringLiteral("/dev/full"));
        // Unlike a file just written, a device counts as unchanged at once, with no waiting for
        // its times to settle.
        QVERIFY(FileStamp::of(QStringLiteral("/dev/full")).unchangedSince(earlier));
        QVERIFY(!FileStamp::of(QStringLiteral("/dev/null")).unchangedSince(earlier));
        // Two stamps of an absent file don't count as unchanged either: there is nothing that
        // could be known to be the same.
        QVERIFY(!FileStamp::of(path("no such file")).unchangedSince(FileStamp::of(path("no such file"))));
    }
};

// The include after this line brings in the meta-object code. It is needed here because the class
// with Q_OBJECT is declared in a source file and not in a header, and without it the slots could
// not be found and run.
QTEST_MAIN(TestLocalPolicyFiles)
#include "tst_local_policy_files.moc"
