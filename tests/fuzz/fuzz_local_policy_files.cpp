// The local policy files, read from a file that holds the input: as the
// local schedule and as a restriction list. Whatever the bytes, every line
// read is trimmed, its ASCII white space single spaces, neither a comment
// nor empty; a rule line holds a double quote; a reading of UTF-8 text takes
// every line whole and is not lossy, any other is lossy. Written back with
// nothing edited, a file is the same bytes; with an entry added, it reads as
// before with that entry after the others. The rows of the rules that
// problem() lets through are written so that they read back the same, and
// it refuses a rule only for a missing field; the restriction entries are
// written and read back the same.

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "LocalPolicyFile.h"
#include "LocalScheduleFile.h"
#include "RestrictionListFile.h"

#include <QString>
#include <QTextCodec>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool isUtf8(const QByteArray& bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

bool isAsciiBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QLatin1Char('\r');
}

void checkLines(const QStringList& lines)
{
    for (const QString& line : lines) {
        fuzzCheck(!line.isEmpty(), "a line read is not empty");
        fuzzCheck(!line.startsWith(QLatin1Char(' ')) && !line.endsWith(QLatin1Char(' ')) &&
                      !line.contains(QLatin1String("  ")),
                  "a line read is trimmed, its blanks single spaces");
        for (const QChar c : line)
            fuzzCheck(!isAsciiBlank(c) || c == QLatin1Char(' '), "a line read holds no blank but the space");
        fuzzCheck(!line.startsWith(QLatin1Char('#')), "a line read is not a comment");
    }
}

// The lines of UTF-8 text as the file's format has them, taken here
// without the reader's code.
QStringList expectedLines(const QByteArray& bytes)
{
    QStringList lines;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Only ASCII white space is white space; UTF-8 never holds its bytes
        // inside a letter.
        const QByteArray simplified = raw.simplified();
        const QString line = QString::fromUtf8(simplified.constData(), simplified.size());
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            lines.append(line);
    }
    return lines;
}

QList<QStringList> rowsOf(const QStringList& lines)
{
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows.append(LocalScheduleFile::cells(line));
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path = QString::fromStdString(FuzzScratch::directory() + "/halvane.lsf");
    fuzzCheck(FuzzScratch::write(path.toStdString(), data, size), "the scratch file is written");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const bool small = qint64(size) <= LocalPolicyFile::maximumLineBytes;

    // As a restriction list: every line that is not a comment is an entry.
    const LocalPolicyFile::Reading list = RestrictionListFile::read(path);
    fuzzCheck(list.exists && list.opened, "the file is there and opened");
    checkLines(list.lines);
    if (small) {
        fuzzCheck(list.lossy == !isUtf8(bytes), "a small reading is lossy exactly when it is not UTF-8");
        if (!list.lossy)
            fuzzCheck(list.lines == expectedLines(bytes), "UTF-8 text is read line by line, whole");
    }

    // As the local schedule: the same lines, those with a double quote.
    const LocalPolicyFile::Reading schedule = LocalScheduleFile::read(path);
    fuzzCheck(schedule.lossy == list.lossy, "both readings are alike lossy");
    QStringList rules;
    for (const QString& line : list.lines) {
        if (line.contains(QLatin1Char('"')))
            rules.append(line);
    }
    fuzzCheck(schedule.lines == rules, "the rules are the lines with a double quote");

    const QList<QStringList> rows = rowsOf(schedule.lines);
    for (const QStringList& row : rows)
        fuzzCheck(row.size() == LocalScheduleFile::ColumnCount, "a rule has a cell per column");
    int faulty = -1;
    const QString problem = LocalScheduleFile::problem(rows, &faulty);
    if (!problem.isEmpty()) {
        fuzzCheck(faulty >= 0 && faulty < rows.size(), "the rule at fault is one of them");
        bool missing = false;
        for (int column = 0; column < LocalScheduleFile::Name; ++column)
            missing = missing || rows[faulty][column].isEmpty();
        fuzzCheck(missing || !small, "a rule read is refused only for a missing field");
    } else {
        const QByteArray content = LocalScheduleFile::content(rows);
        fuzzCheck(content.startsWith(LocalScheduleFile::header()), "the file written begins with the header");
        // Read from memory: a write to the disk waits for it (fsync), and
        // the tests of the writing cover it.
        const LocalPolicyFile::Reading again = LocalScheduleFile::parse(content);
        fuzzCheck(!again.lossy, "the file written is read whole");
        fuzzCheck(rowsOf(again.lines) == rows, "the rules written read back the same");
    }

    // Written back with nothing edited, the file is the same bytes; an
    // entry added reads back after the others.
    if (list.complete) {
        QList<RestrictionListFile::Entry> entries;
        for (int line = 0; line < list.lines.size(); ++line)
            entries.append({line, list.lines.at(line)});
        fuzzCheck(RestrictionListFile::content(list, entries) == bytes, "an untouched list is written as it was");
        entries.append({-1, QStringLiteral("/added")});
        const LocalPolicyFile::Reading again = LocalPolicyFile::parse(RestrictionListFile::content(list, entries));
        fuzzCheck(again.lines == list.lines + QStringList{QStringLiteral("/added")},
                  "an added entry reads back after the others");
    }
    if (schedule.complete && !bytes.isEmpty()) {
        QList<LocalScheduleFile::Row> rows;
        for (int line = 0; line < schedule.lines.size(); ++line)
            rows.append({line, LocalScheduleFile::cells(schedule.lines.at(line))});
        fuzzCheck(LocalScheduleFile::content(schedule, rows) == bytes, "an untouched schedule is written as it was");
    }

    // The entries written read back the same.
    int faultyEntry = -1;
    const QString entryProblem = RestrictionListFile::problem(list.lines, &faultyEntry);
    fuzzCheck(entryProblem.isEmpty() || !small, "entries read can be written");
    if (entryProblem.isEmpty()) {
        const QByteArray content = RestrictionListFile::content(list.lines);
        const LocalPolicyFile::Reading again = LocalPolicyFile::parse(content);
        fuzzCheck(!again.lossy, "the entries written are read whole");
        fuzzCheck(again.lines == list.lines, "the entries written read back the same");
    }
    return 0;
}
