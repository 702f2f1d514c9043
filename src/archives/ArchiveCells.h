#pragma once

#include "TextTable.h"
#include "autonomous_archive_short.h"
#include "hv_archive_short.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The texts the archive tables store, row by row, in the column order the
// operations on a selected archive read them back in.
class ArchiveCells
{
public:
    // `yes` and `no` are the words of the "Digitally signed" column, as
    // stored; the table shows them in the interface language.
    static QList<QStringList> repositoryRows(const std::vector<hv_archive_short>& archives,
                                             const QString& yes, const QString& no);
    // The same texts as one table, as the window's models take them: the
    // rebuild, made on the session's thread. Cells of equal value in the
    // columns whose values repeat (host, resource, types, pool, algorithm,
    // status) share their text.
    static TextTable repositoryTable(const std::vector<hv_archive_short>& archives, const QString& yes,
                                     const QString& no);
    static TextTable autonomousTable(const std::vector<autonomous_archive_short>& archives);

    // A number right-justified with blanks to `width`, never cut. The width
    // comes from the last record of a list, so that the text order of a
    // column is its numeric order.
    static QString padded(unsigned long value, int width);
    static int widthOf(unsigned long value);

    // The repository archive id a cell of the Id or Reference ID column
    // reads, padding aside; nothing when the cell holds no such number.
    // Two cells name the same archive when their ids are equal, whatever
    // the width each table was padded to.
    static std::optional<hv_archive_short::id_type> repositoryId(const QString& cell);
};
