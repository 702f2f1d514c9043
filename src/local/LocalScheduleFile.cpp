#include "LocalScheduleFile.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Minute, hour and day of week: "*" or a number in range; a number out of
// range becomes "0"; a text that is no number is kept as written.
QString timeField(const QString& field, int upper)
{
    if (field == QLatin1String("*"))
        return field;
    const int value = LocalScheduleFile::integerOf(field);
    return value < 0 || value > upper ? QStringLiteral("0") : field;
}

// Day of month and month: "*" or a number in range, anything else "1".
QString dateField(const QString& field, int upper)
{
    if (field == QLatin1String("*"))
        return field;
    const int value = LocalScheduleFile::integerOf(field);
    return value < 1 || value > upper ? QStringLiteral("1") : field;
}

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
        return timeField(field, 6);
    case LocalScheduleFile::Resource:
        return QString(field).replace(QLatin1String("%20"), QLatin1String(" "));
    case LocalScheduleFile::Type:
        return typeField(field);
    case LocalScheduleFile::Script:
        return field == QLatin1String("-") ? QStringLiteral("none") : field;
    default:
        return field;
    }
}

// Reading turns white space into single spaces between fields: the
// resource keeps its spaces as "%20" and the script takes the fields after
// the tenth, but any other white space would end up elsewhere.
bool whiteSpaceReadsBack(int column, const QString& text)
{
    switch (column) {
    case LocalScheduleFile::Resource:
        return std::none_of(text.begin(), text.end(),
                            [](QChar c) { return c.isSpace() && c != QLatin1Char(' '); });
    case LocalScheduleFile::Script:
        return text == text.simplified();
    case LocalScheduleFile::Name:
        return true;
    default:
        return !text.simplified().contains(QLatin1Char(' '));
    }
}

} // namespace

int LocalScheduleFile::integerOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

LocalPolicyFile::Reading LocalScheduleFile::read(const QString& path)
{
    LocalPolicyFile::Reading reading = LocalPolicyFile::read(path);
    // A rule always ends with its name in double quotes.
    QStringList rules;
    for (const QString& line : qAsConst(reading.lines)) {
        if (line.contains(QLatin1Char('"')))
            rules.append(line);
    }
    reading.lines = rules;
    return reading;
}

QStringList LocalScheduleFile::cells(const QString& line)
{
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells.append(QString());

    const QStringList parts = line.split(QLatin1Char('"'));
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString fieldsPart = parts.value(0);
    while (!fieldsPart.isEmpty() && fieldsPart.back().isSpace())
        fieldsPart.chop(1);
    QStringList fields = fieldsPart.split(whiteSpace);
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
    QByteArray content = header();
    for (const QStringList& row : rows) {
        content += line(row).toUtf8();
        content += '\n';
    }
    return content;
}

QString LocalScheduleFile::problem(const QList<QStringList>& rows, int* row)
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
    const auto tr = [](const char* text) { return QCoreApplication::translate("LocalScheduleFile", text); };
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows.at(r);
        if (line(cells).toUtf8().size() > LocalPolicyFile::maximumLineBytes) {
            // Spelled out, the shortcuts of a long line can take it over
            // the length a rule may have.
            if (row)
                *row = r;
            return tr("Rule %1 is too long to be written.").arg(r + 1);
        }
        for (int column = 0; column < ColumnCount; ++column) {
            const QString text = cells.value(column);
            const char* sentence = nullptr;
            if (column != Name && text.isEmpty())
                sentence = QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" is empty.");
            else if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                sentence =
                    QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" holds a line break.");
            else if (column != Name && text.contains(QLatin1Char('"')))
                // The first double quote of a line begins the rule's name.
                sentence =
                    QT_TRANSLATE_NOOP("LocalScheduleFile", "Rule %1: the field \"%2\" holds a double quote.");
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
            return tr(sentence).arg(r + 1).arg(tr(names[column]));
        }
    }
    return QString();
}
