/*
 * Turns lists of archive records into the texts of table cells, and turns an Id cell back into a
 * number. Repository numbers are padded to a common width, which is why a cell must go through
 * repositoryId() before it is compared with an id from elsewhere. Autonomous archives have textual
 * ids and are stored without padding. The functions keep no state between calls, so a table can be
 * built away from the window's thread.
 */
#include "ArchiveCells.h"

#include "SharedCells.h"

#include <limits>
#include <string>

// The text is as wide as the larger of the two widths: padded(42, 5) gives three blanks and 42,
// while padded(1234, 2) gives all four digits.
QString ArchiveCells::padded(unsigned long value, int width)
{
    // Written straight into a text of its final size: one allocation for
    // each of the many numbers of a table.
    const int digits = widthOf(value);
    QString text(qMax(width, digits), QLatin1Char(' '));
    QChar* end = text.data() + text.size();
    // Digits are written from the right end leftwards. Testing after the step lets zero produce
    // one digit instead of a blank cell.
    do {
        *--end = QLatin1Char(static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

// Counts decimal digits: 0 to 9 give 1, and 10 gives 2 after one division.
int ArchiveCells::widthOf(unsigned long value)
{
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::optional<hv_archive_short::id_type> ArchiveCells::repositoryId(const QString& cell)
{
    bool number = false;
    const qulonglong value = cell.trimmed().toULongLong(&number);
    // Empty cells, other text and negative numbers fail to parse; a number too large for the id
    // type is refused here, before the cast could wrap it into another archive's id.
    if (!number || value > std::numeric_limits<hv_archive_short::id_type>::max())
        return std::nullopt;
    return static_cast<hv_archive_short::id_type>(value);
}

TextTable ArchiveCells::repositoryTable(const std::vector<hv_archive_short>& archives, const QString& yes,
                                        const QString& no)
{
    TextTable table(18, static_cast<int>(archives.size()));
    // Must come before back(), which is undefined on an empty vector.
    if (archives.empty())
        return table;
    const hv_archive_short& last = archives.back();
    const int idWidth = widthOf(last.get_id());
    const int taskWidth = widthOf(last.get_task_id());
    const int referenceWidth = widthOf(last.get_reference_id());
    const int archiveSizeWidth = widthOf(last.get_archive_size());
    const int snapshotSizeWidth = widthOf(last.get_snapshot_size());
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    SharedCells<std::string> hosts;
    SharedCells<std::string> resourceTypes;
    SharedCells<std::string> resources;
    SharedCells<std::string> backupTypes;
    SharedCells<std::string> pools;
    SharedCells<std::string> algorithms;
    SharedCells<unsigned int> statuses;
    // Takes the column's own pool of texts, so equal words in different columns are kept apart.
    const auto shared = [](SharedCells<std::string>& column, const std::string& s) -> const QString& {
        return column.cell(s, [&] { return QString::fromStdString(s); });
    };
    // The fields are read in place where the getters would copy them.
    for (const hv_archive_short& a : archives) {
        // The order of these calls is the column order. It has to match the eighteen headers and
        // the model's column numbers, and a new field needs a change in all three.
        table.add(padded(a.get_id(), idWidth));
        table.add(padded(a.get_task_id(), taskWidth));
        table.add(text(a.name_));
        table.add(padded(a.get_reference_id(), referenceWidth));
        table.add(shared(hosts, a.client_hostname_));
        table.add(shared(resourceTypes, a.resource_type_));
        table.add(shared(resources, a.resource_));
        table.add(shared(backupTypes, a.backup_type_));
        table.add(shared(pools, a.pool_));
        table.add(padded(a.get_archive_size(), archiveSizeWidth));
        table.add(padded(a.get_snapshot_size(), snapshotSizeWidth));
        table.add(text(a.created_));
        table.add(text(a.creation_duration_));
        table.add(text(a.transmission_duration_));
        table.add(shared(algorithms, a.crypt_algorithm_));
        table.add(text(a.crypt_duration_));
        table.add(a.is_digitally_signed() ? yes : no);
        table.add(statuses.cell(a.verification_status_, [&] { return text(a.verification_status_str()); }));
        table.endRow();
    }
    return table;
}

QList<QStringList> ArchiveCells::repositoryRows(const std::vector<hv_archive_short>& archives,
                                                const QString& yes, const QString& no)
{
    return repositoryTable(archives, yes, no).toRows();
}

// Eight cells to a row, in the order of the autonomous headers. The sizes are plain numbers,
// without the padding the repository table uses.
TextTable ArchiveCells::autonomousTable(const std::vector<autonomous_archive_short>& archives)
{
    TextTable table(8, static_cast<int>(archives.size()));
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (const autonomous_archive_short& a : archives) {
        table.add(text(a.id()));
        table.add(text(a.module()));
        table.add(text(a.reference()));
        table.add(text(a.resource()));
        table.add(text(a.backup_type()));
        table.add(text(a.created()));
        table.add(QString::number(a.archive_size()));
        table.add(QString::number(a.snapshot_size()));
        table.endRow();
    }
    return table;
}
