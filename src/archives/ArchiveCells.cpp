#include "ArchiveCells.h"

#include <limits>

QString ArchiveCells::padded(unsigned long value, int width)
{
    // Written straight into a text of its final size: one allocation for
    // each of the many numbers of a table.
    const int digits = widthOf(value);
    QString text(qMax(width, digits), QLatin1Char(' '));
    QChar* end = text.data() + text.size();
    do {
        *--end = QLatin1Char(static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return text;
}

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
    if (!number || value > std::numeric_limits<hv_archive_short::id_type>::max())
        return std::nullopt;
    return static_cast<hv_archive_short::id_type>(value);
}

QList<QStringList> ArchiveCells::repositoryRows(const std::vector<hv_archive_short>& archives,
                                                const QString& yes, const QString& no)
{
    QList<QStringList> rows;
    if (archives.empty())
        return rows;
    const hv_archive_short& last = archives.back();
    const int idWidth = widthOf(last.get_id());
    const int taskWidth = widthOf(last.get_task_id());
    const int referenceWidth = widthOf(last.get_reference_id());
    const int archiveSizeWidth = widthOf(last.get_archive_size());
    const int snapshotSizeWidth = widthOf(last.get_snapshot_size());
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    rows.reserve(static_cast<int>(archives.size()));
    for (const hv_archive_short& a : archives) {
        rows.append(QStringList{
            padded(a.get_id(), idWidth),
            padded(a.get_task_id(), taskWidth),
            text(a.get_name()),
            padded(a.get_reference_id(), referenceWidth),
            text(a.get_client_hostname()),
            text(a.get_resource_type()),
            text(a.get_resource()),
            text(a.get_backup_type()),
            text(a.get_pool()),
            padded(a.get_archive_size(), archiveSizeWidth),
            padded(a.get_snapshot_size(), snapshotSizeWidth),
            text(a.get_created()),
            text(a.get_creation_duration()),
            text(a.get_transmission_duration()),
            text(a.get_crypt_algorithm()),
            text(a.get_crypt_duration()),
            a.is_digitally_signed() ? yes : no,
            text(a.verification_status_str()),
        });
    }
    return rows;
}

QList<QStringList> ArchiveCells::autonomousRows(const std::vector<autonomous_archive_short>& archives)
{
    QList<QStringList> rows;
    rows.reserve(static_cast<int>(archives.size()));
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (const autonomous_archive_short& a : archives) {
        rows.append(QStringList{text(a.id()), text(a.module()), text(a.reference()), text(a.resource()),
                                text(a.backup_type()), text(a.created()), QString::number(a.archive_size()),
                                QString::number(a.snapshot_size())});
    }
    return rows;
}
