/*
 * Turns rule lines of the schedule file into eleven column texts and back, and checks that edited
 * rows will survive the trip. Reading goes through LocalPolicyFile, is narrowed to lines with a
 * double quote, and is split into normalised cells on demand. Writing goes the other way: rows
 * still equal to their source line keep its bytes, the others are spelled out anew, and
 * LocalPolicyFile merges both into the old file. Building the content checks nothing, so a caller
 * asks for a problem first, with the same base and rows. Apart from the constant header, no state
 * is kept between calls.
 */
#include "LocalScheduleFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Minute, hour and day of week: a number out of range becomes "0"; "*"
// and whatever is no single number (a range, a list, a step, a name) are
// kept as written.
QString timeField(const QString& field, int upper)
{
    const std::optional<int> value = LocalScheduleFile::integer(field);
    return value && (*value < 0 || *value > upper) ? QStringLiteral("0") : field;
}

// Day of month and month: a number out of range becomes "1"; the rest is
// kept as written, as for the time fields.
QString dateField(const QString& field, int upper)
{
    // These fields start at 1, so zero is out of range here: for a month, "0" and "13" both become
    // "1", and "jun" stays.
    const std::optional<int> value = LocalScheduleFile::integer(field);
    return value && (*value < 1 || *value > upper) ? QStringLiteral("1") : field;
}

// The match is exact and case-sensitive: "i" becomes "incremental", but "Inc" or an unknown word
// passes through as written.
QString typeField(const QString& field)
{
    if (field == QLatin1String("full") || field == QLatin1String("f"))
        return QStringLiteral("full");
    if (field == QLatin1String("inc") || field == QLatin1String("i"))
        return QStringLiteral("incremental");
    if (field == QLatin1String("diff") || field == QLatin1String("d"))
        return QStringLiteral("differential");
    return field;
}

// Applied to fields before the name only; the name is taken from between the quotes without
// passing here. Module and crypt fall to the default and stay as written.
QString normalised(int column, const QString& field)
{
    switch (column) {
    case LocalScheduleFile::Minute:
        return timeField(field, 59);
    case LocalScheduleFile::Hour:
        return timeField(field, 23);
    case LocalScheduleFile::DayOfMonth:
        return dateField(field, 31);
    case LocalScheduleFile::Month:
        return dateField(field, 12);
    case LocalScheduleFile::DayOfWeek:
        // The limit is 6, so a "7" is shown as "0"; the header text lists both as Sunday.
        return timeField(field, 6);
    case LocalScheduleFile::Resource:
        // Undoes what line() does to the spaces of a resource: "/srv/my%20data" is shown as
        // "/srv/my data".
        return QString(field).replace(QLatin1String("%20"), QLatin1String(" "));
    case LocalScheduleFile::Type:
        return typeField(field);
    case LocalScheduleFile::Script:
        return field == QLatin1String("-") ? QStringLiteral("none") : field;
    default:
        return field;
    }
}

// Reading turns ASCII white space into single spaces between fields: the
// resource keeps its spaces as "%20", the script takes the fields after the
// tenth and the name keeps single spaces, but any other white space would
// end up elsewhere.
bool hasBlankOtherThanSpace(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c != QLatin1Char(' ') && LocalPolicyFile::isBlank(c);
    });
}

// Tells whether white space in a cell survives being written by line() and split again by cells().
// The answer depends on the column, because each is protected in a different way.
bool whiteSpaceReadsBack(int column, const QString& text)
{
    switch (column) {
    case LocalScheduleFile::Resource:
        // Runs of spaces are fine here, as each space is written as its own "%20".
        return !hasBlankOtherThanSpace(text);
    case LocalScheduleFile::Script:
        // The script is rebuilt from fields joined by one space, so "run.sh -v" survives, but two
        // spaces in a row or one at either end would not.
        return text == LocalPolicyFile::simplified(text);
    case LocalScheduleFile::Name:
        // The quotes keep a single space at either end of the name, but a double space would
        // shrink to one when the line is read.
        return !hasBlankOtherThanSpace(text) && !text.contains(QLatin1String("  "));
    default:
        // A blank inside any other field would split it in two and push the following fields one
        // column to the right.
        return !LocalPolicyFile::simplified(text).contains(QLatin1Char(' '));
    }
}

} // namespace

// The whole text must be the number: "1-5", "*" and a value too large for an int all give nothing,
// which leaves such fields unnormalised.
std::optional<int> LocalScheduleFile::integer(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The result does not tell "0" from "*"; use integer() where that difference matters.
int LocalScheduleFile::integerOf(const QString& text)
{
    return integer(text).value_or(0);
}

namespace {

// A rule always ends with its name in double quotes; any other line is no
// rule and stays as it is.
LocalPolicyFile::Reading rulesOf(LocalPolicyFile::Reading reading)
{
    // Both lists are filtered in step, since entry i of one belongs to entry i of the other. The
    // raw lines are left whole, so merging still sees a dropped line and keeps it in place as one
    // that is no entry. Row sources index this filtered list.
    QStringList rules;
    QVector<int> lineOf;
    for (int i = 0; i < reading.lines.size(); ++i) {
        if (reading.lines.at(i).contains(QLatin1Char('"'))) {
            rules.append(reading.lines.at(i));
            lineOf.append(reading.lineOf.at(i));
        }
    }
    reading.lines = rules;
    reading.lineOf = lineOf;
    return reading;
}

} // namespace

LocalPolicyFile::Reading LocalScheduleFile::read(const QString& path)
{
    return rulesOf(LocalPolicyFile::read(path));
}

LocalPolicyFile::Reading LocalScheduleFile::parse(const QByteArray& bytes)
{
    return rulesOf(LocalPolicyFile::parse(bytes));
}

// The result has eleven entries whatever the line holds, so callers may index it by column.
QStringList LocalScheduleFile::cells(const QString& line)
{
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells.append(QString());

    // The first part holds the unquoted fields and the second the name. A later quote ends the
    // name; without one, the name runs to the end of the line.
    const QStringList parts = line.split(QLatin1Char('"'));
    // Fields are split at ASCII white space only: a no-break space belongs
    // to its field.
    QStringList fields = LocalPolicyFile::simplified(parts.value(0)).split(QLatin1Char(' '));
    // Ten fields fit the columns before the name. With twelve, the fields at 9, 10 and 11 become
    // one script text, which also keeps the loop below from running into the name's cell or past
    // the end.
    if (fields.size() > Name) {
        // More fields than the rule has: the script path had a space.
        const QStringList script = fields.mid(Script);
        fields = fields.mid(0, Script);
        fields.append(script.join(QLatin1Char(' ')));
    }
    for (int column = 0; column < fields.size(); ++column)
        cells[column] = normalised(column, fields.at(column));
    if (parts.size() > 1)
        cells[Name] = parts.at(1);
    return cells;
}

// Writes the cells without checking them: a quote or an inner blank in a wrong place would yield a
// line that reads differently, which is what problem() looks for beforehand.
QString LocalScheduleFile::line(const QStringList& cells)
{
    QString line;
    for (int column = 0; column < cells.size(); ++column) {
        const QString& text = cells.at(column);
        if (column == Name) {
            line += QLatin1Char('"') + text + QLatin1Char('"');
            continue;
        }
        if (column == Resource)
            line += QString(text).replace(QLatin1Char(' '), QLatin1String("%20"));
        else
            line += text;
        line += QLatin1Char(' ');
    }
    return line;
}

const QByteArray& LocalScheduleFile::header()
{
    // Built once, on the first call, and returned by reference afterwards. Its lines are comments
    // or blank, so parsing it yields no rules, and it ends with a line feed so that the first rule
    // starts on its own line.
    static const QByteArray text(
        "# Halvane local schedule file\n"
        "#\n"
        "# v.0.2 format \n"
        "#\n"
        "# If you change this file all rules will be reload automatically and \n"
        "# executed rules will be stopped \n"
        "#\n"
        "# To use a local schedule backup politics you must have:\n"
        "# - a right to have a local backup politics at backup server\n"
        "# - approved time window at backup server\n"
        "# - approved storage at backup server\n"
        "# without this approvals please ask your backup admin to include you resources\n"
        "# in the global backup politics at the backup server\n"
        "#\n"
        "# If you want to make local backups and store copies locally, you can use:\n"
        "# - tar, dd, cp, crontab and others\n"
        "#\n"
        "# If you have restrictions to do a backup copy of some resources,\n"
        "# please use halvane_restrictions.list.system_module_name\n"
        "# It works ONLY if you have a right to have a local backup politics\n"
        "# and right to set restrictions by yourself!!!\n"
        "#\n"
        "# Format file and keywords:\n"
        "#\n"
        "# when - when to do backup, like do it crontab:\n"
        "# m h dom mon dow \n"
        "# m - minute, h - hour, dom - day of month, mon - month, dow - day of the week\n"
        "# for example, you can run a backup (if you have appropriate backup time window\n"
        "# at backup server, at 5 a.m every week with:\n"
        "# 0 5 * * 1\n"
        "#\n"
        "# field          allowed values\n"
        "# -----          --------------\n"
        "# module         system module name, see hv_archives -L\n"
        "# minute         0-59\n"
        "# hour           0-23\n"
        "# day of month   1-31\n"
        "# month          1-12 (or names, see below)\n"
        "# day of week    0-7 (1 is Mon, 0 or 7 is Sun)\n"
        "#\n"
        "# resource - file, directory, filesystem, ...\n"
        "# type - type of backup: full, inc(remental), diff(erential)\n"
        "# crypt - crypt ot nocrypt, default nocrypt\n"
        "# script - shell script, which will be executed before and after rule\n"
        "# name - name of backup, it'll be stored at halvane server to find a copy.\n"
        "# Name should be in \"\"\n"
        "# \n"
        "##########################################################################\n"
        "#\n"
        "#module     when         resource        type    crypt   script          name\n"
        "#filesystem 0 0 * * 1    /home/quilo     full    crypt   ./script.sh     \"Full backup of Quilo's "
        "files\"\n"
        "#filesystem * * * * *    /home/quilo     inc     nocrypt ./script.sh     "
        "\"Incremental_backup_of_Quilo_files\"\n"
        "#\n"
        "#\n"
        "\n"
        "\n");
    return text;
}

QByteArray LocalScheduleFile::content(const QList<QStringList>& rows)
{
    // A source of -1 marks each row as new, and the default reading has no bytes, which is what
    // makes the other overload put the header first.
    QList<Row> fresh;
    for (const QStringList& cells : rows)
        fresh.append({-1, cells});
    return content(LocalPolicyFile::Reading(), fresh);
}

bool LocalScheduleFile::unchanged(const LocalPolicyFile::Reading& base, const Row& row)
{
    // The bounds are tested before the line is fetched. Normalised cells are compared, not bytes,
    // so a rule written with "inc" and shown as "incremental" still counts as untouched and keeps
    // its short form in the file.
    return row.source >= 0 && row.source < base.lines.size() && cells(base.lines.at(row.source)) == row.cells;
}

QByteArray LocalScheduleFile::content(const LocalPolicyFile::Reading& base, const QList<Row>& rows)
{
    QList<LocalPolicyFile::Line> lines;
    for (const Row& row : rows) {
        // No text tells the merge to reuse the source line's own bytes. An edited row still passes
        // its source, while a new one passes -1.
        if (unchanged(base, row))
            lines.append({row.source, std::nullopt});
        else
            lines.append({row.source, line(row.cells).toUtf8()});
    }
    // A file that holds nothing yet begins with the header.
    return LocalPolicyFile::merged(base.bytes.isEmpty() ? LocalPolicyFile::parse(header()) : base, lines);
}

QString LocalScheduleFile::problem(const LocalPolicyFile::Reading& base, const QList<Row>& rows, int* row)
{
    QList<QStringList> cellsOfRows;
    QList<bool> check;
    // The flags follow the order of the rows. An untouched rule is not checked, so one that
    // already has, say, an empty field in the file does not block saving the others.
    for (const Row& each : rows) {
        cellsOfRows.append(each.cells);
        check.append(!unchanged(base, each));
    }
    return problem(cellsOfRows, row, check);
}

QString LocalScheduleFile::problem(const QList<QStringList>& rows, int* row, const QList<bool>& check)
{
    static const char* const names[ColumnCount] = {
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Resource type"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Minute"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Hour"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Day of month"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Month"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Day of week"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Resource"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Type"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Crypt"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Script"),
        QT_TRANSLATE_NOOP("LocalScheduleFile", "Name of rule"),
    };
    // The texts above are only marked for translation; looking them up at each call lets the
    // message follow the current language.
    const auto tr = [](const char* text) { return QCoreApplication::translate("LocalScheduleFile", text); };
    for (int r = 0; r < rows.size(); ++r) {
        if (!check.value(r, true))
            continue;
        const QStringList& cells = rows.at(r);
        // The limit counts UTF-8 bytes, not characters: "é" takes two, and a space in the resource
        // takes three as "%20".
        if (line(cells).toUtf8().size() > LocalPolicyFile::maximumLineBytes) {
            // Spelled out, the shortcuts of a long line can take it over
            // the length a rule may have.
            if (row)
                *row = r;
            return tr("Rule %1 is too long to be written.").arg(r + 1);
        }
        // The first test that fits gives the message. Line breaks come before the general white
        // space test, which would catch many of them with a vaguer text. A row with too few cells
        // reads as empty there and is reported so, except for the name, which may be empty.
        for (int column = 0; column < ColumnCount; ++column) {
            const QString text = cells.value(column);
            const char* sentence = nullptr;
            if (column != Name && text.isEmpty())
                sentence = QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" is empty.");
            else if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                sentence =
                    QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" holds a line break.");
            else if (text.contains(QLatin1Char('"')))
                // The first double quote of a line begins the rule's name,
                // and the next one ends it.
                sentence =
                    QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" holds a double quote.");
            else if (column == Module && text.startsWith(QLatin1Char('#')))
                // The rule's line would be a comment.
                sentence = QT_TRANSLATE_NOOP("LocalScheduleFile",
                                             "Rule %1: the field \"%2\" begins with \"#\", which would make the "
                                             "rule a comment.");
            else if (!whiteSpaceReadsBack(column, text))
                sentence = QT_TRANSLATE_NOOP(
                    "LocalScheduleFile", "Rule %1: the field \"%2\" holds white space that would not read "
                                         "back as it is.");
            else if (column == Resource && text.contains(QLatin1String("%20")))
                sentence =
                    QT_TRANSLATE_NOOP("LocalScheduleFile",
                                      "Rule %1: the field \"%2\" holds \"%20\", which would read back as a "
                                      "space.");
            if (!sentence)
                continue;
            if (row)
                *row = r;
            // Each arg() fills the lowest numbered marker, and "%20" counts as marker 20, so two
            // calls fill %1 and %2 and leave a literal "%20" in the sentence. A third call would
            // overwrite it. The message counts rows from 1, the output parameter from 0.
            return tr(sentence).arg(r + 1).arg(tr(names[column]));
        }
    }
    // The output row is left untouched when nothing is wrong, so the text alone tells success.
    return QString();
}
