/*
 * Turns the entries of a restriction list into the bytes of its file, and finds entries that would
 * not read back as they are. Both jobs rest on unchanged(): an entry still equal to the line it
 * came from goes to the merge without text and skips the check, while the others are written as
 * UTF-8. content() refuses nothing itself, so problem() has to be asked first, with the same base
 * and entries.
 */
#include "RestrictionListFile.h"

#include "SystemLayout.h"

#include <QCoreApplication>

QString RestrictionListFile::path(const std::string& systemName)
{
    return QString::fromStdString(SystemLayout::path("etc/halvane_restriction.list." + systemName));
}

LocalPolicyFile::Reading RestrictionListFile::read(const QString& path)
{
    return LocalPolicyFile::read(path);
}

QByteArray RestrictionListFile::content(const QStringList& entries)
{
    // With source -1 and an empty base no entry counts as unchanged, so each non-empty one is
    // written from its text.
    QList<Entry> fresh;
    for (const QString& text : entries)
        fresh.append({-1, text});
    return content(LocalPolicyFile::Reading(), fresh);
}

bool RestrictionListFile::unchanged(const LocalPolicyFile::Reading& base, const Entry& entry)
{
    // The range tests come first because at() needs a valid index, and a new entry carries -1.
    return entry.source >= 0 && entry.source < base.lines.size() && base.lines.at(entry.source) == entry.text;
}

QByteArray RestrictionListFile::content(const LocalPolicyFile::Reading& base, const QList<Entry>& entries)
{
    QList<LocalPolicyFile::Line> lines;
    for (const Entry& entry : entries) {
        if (unchanged(base, entry))
            lines.append({entry.source, std::nullopt});
        else if (!entry.text.isEmpty())
            lines.append({entry.source, entry.text.toUtf8()});
    }
    return LocalPolicyFile::merged(base, lines);
}

QString RestrictionListFile::problem(const QStringList& entries, int* row, const QList<bool>& check)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("RestrictionListFile", text); };
    for (int r = 0; r < entries.size(); ++r) {
        // value() gives true past the end of `check`, so an empty list means that every entry is
        // looked at.
        if (!check.value(r, true))
            continue;
        const QString& entry = entries.at(r);
        const char* sentence = nullptr;
        // The limit counts UTF-8 bytes, not characters: "é" takes two.
        if (entry.toUtf8().size() > LocalPolicyFile::maximumLineBytes)
            sentence = QT_TRANSLATE_NOOP("RestrictionListFile", "Restriction %1 is too long to be written.");
        else if (entry.contains(QLatin1Char('\n')) || entry.contains(QLatin1Char('\r')))
            sentence = QT_TRANSLATE_NOOP("RestrictionListFile", "Restriction %1 holds a line break.");
        else if (!entry.isEmpty() && LocalPolicyFile::simplified(entry).isEmpty())
            sentence = QT_TRANSLATE_NOOP("RestrictionListFile",
                                         "Restriction %1 is made of blanks only, which would read as no "
                                         "restriction.");
        else if (LocalPolicyFile::simplified(entry).startsWith(QLatin1Char('#')))
            sentence = QT_TRANSLATE_NOOP("RestrictionListFile",
                                         "Restriction %1 begins with \"#\", which would read as a comment.");
        else if (LocalPolicyFile::simplified(entry) != entry)
            sentence = QT_TRANSLATE_NOOP("RestrictionListFile",
                                         "Restriction %1 has blanks at its ends, several in a row or tabs, "
                                         "which would not read back as they are.");
        if (!sentence)
            continue;
        // `row` counts from 0 and the message from 1, so the entry at index 2 is reported as
        // restriction 3.
        if (row)
            *row = r;
        return tr(sentence).arg(r + 1);
    }
    return QString();
}

QString RestrictionListFile::problem(const LocalPolicyFile::Reading& base, const QList<Entry>& entries, int* row)
{
    QStringList texts;
    QList<bool> check;
    for (const Entry& entry : entries) {
        texts.append(entry.text);
        // Lines kept as read are exempt, so one that would fail the check does not block saving
        // the others.
        check.append(!unchanged(base, entry));
    }
    return problem(texts, row, check);
}
