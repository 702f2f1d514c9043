#pragma once

#include "LocalPolicyFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

    // One rule line into the texts of the eleven columns, each field
    // normalised by its column; a field the line lacks stays empty. Fields
    // past the tenth (a script path with a space) belong to the script,
    // joined by one space, so that nothing is lost when the rule is written
    // again.
    static QStringList cells(const QString& line);

    // A field's number: decimal, with an optional sign and white space
    // around it; a text that is no such number counts as 0.
    static int integerOf(const QString& text);

    // The line of one rule from the stored texts of its columns, without
    // the line feed.
    static QString line(const QStringList& cells);

    // The 56 lines of the header that every written file begins with.
    static const QByteArray& header();
    // The whole file: the header and one line per rule.
    static QByteArray content(const QList<QStringList>& rows);

    // Why `rows` cannot be written so that they read back the same, or an
    // empty text when they can: a field of columns 0 to 9 that is empty or
    // holds a double quote, white space that reading would move or change
    // (or "%20" in the resource), a text with a line break, or a line longer
    // than reading takes. `row` gets the row (from 0) at fault.
    static QString problem(const QList<QStringList>& rows, int* row = nullptr);
};
