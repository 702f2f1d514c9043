#pragma once

#include "LocalPolicyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The local schedule file: a fixed header, then one rule per line, ten
// fields separated by white space and the rule's name in double quotes:
//
//     filesystem 0 5 * * 1 /home/quilo full nocrypt none "Weekly home"
//
// module, minute, hour, day of month, month, day of week, resource (spaces
// written as "%20"), type, crypt, script, name. The table of the Local
// Schedule tab has one column per field, in that order.
class LocalScheduleFile
{
public:
    enum Column
    {
        Module,
        Minute,
        Hour,
        DayOfMonth,
        Month,
        DayOfWeek,
        Resource,
        Type,
        Crypt,
        Script,
        Name,
        ColumnCount,
    };

    // The rule lines of the file: those that hold a double quote (a line
    // without a name is no rule and is left out).
    static LocalPolicyFile::Reading read(const QString& path);
    // The same reading of bytes held in memory.
    static LocalPolicyFile::Reading parse(const QByteArray& bytes);

    // One rule line into the texts of the eleven columns, each field
    // normalised by its column (a number out of range, the shortcuts of the
    // type and the script); what is no single number or name (a range, a
    // list, a step, "jun") is kept as written. A field the line lacks stays
    // empty. Fields
    // past the tenth (a script path with a space) belong to the script,
    // joined by one space, so that nothing is lost when the rule is written
    // again.
    static QStringList cells(const QString& line);

    // A field's number: decimal, with an optional sign and white space
    // around it; nothing for a text that is no such number.
    static std::optional<int> integer(const QString& text);
    // The same, with 0 for a text that is no number.
    static int integerOf(const QString& text);

    // The line of one rule from the stored texts of its columns, without
    // the line feed.
    static QString line(const QStringList& cells);

    // The 56 lines of the header that every written file begins with.
    static const QByteArray& header();
    // A new file: the header and one line per rule.
    static QByteArray content(const QList<QStringList>& rows);

    // A row of the table: the rule of the base reading it was read from
    // (its index in the reading's lines, -1 for a new rule) and its cells.
    struct Row
    {
        int source = -1;
        QStringList cells;
    };
    // Whether `row` is its source rule as read, untouched.
    static bool unchanged(const LocalPolicyFile::Reading& base, const Row& row);
    // The file `base` was read from, with its rules replaced by `rows`: a
    // rule left as it was read keeps its bytes, an edited or new one is
    // written anew, and the lines that are no rules stay where they are
    // (LocalPolicyFile::merged). A file that held nothing gets the header.
    static QByteArray content(const LocalPolicyFile::Reading& base, const QList<Row>& rows);

    // Why `rows` cannot be written so that they read back the same, or an
    // empty text when they can: a field of columns 0 to 9 that is empty, a
    // double quote anywhere, a module that would make the line a comment,
    // white space that reading would move or change (or "%20" in the
    // resource), a text with a line break, or a line longer than reading
    // takes. `row` gets the row (from 0) at fault. Only the rows for which
    // `check` is true (all when it is empty) are looked at.
    static QString problem(const QList<QStringList>& rows, int* row = nullptr, const QList<bool>& check = {});
    // The same for the rows that `content` writes anew.
    static QString problem(const LocalPolicyFile::Reading& base, const QList<Row>& rows, int* row = nullptr);
};
