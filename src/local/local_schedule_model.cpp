#include "local_schedule_model.h"

#include "LocalScheduleFile.h"

#include <QBrush>
#include <QCoreApplication>

#include <array>

namespace {

const std::array<const char*, 12> monthNames{
    QT_TRANSLATE_NOOP("local_schedule_model", "January"),
    QT_TRANSLATE_NOOP("local_schedule_model", "February"),
    QT_TRANSLATE_NOOP("local_schedule_model", "March"),
    QT_TRANSLATE_NOOP("local_schedule_model", "April"),
    QT_TRANSLATE_NOOP("local_schedule_model", "May"),
    QT_TRANSLATE_NOOP("local_schedule_model", "June"),
    QT_TRANSLATE_NOOP("local_schedule_model", "July"),
    QT_TRANSLATE_NOOP("local_schedule_model", "August"),
    QT_TRANSLATE_NOOP("local_schedule_model", "September"),
    QT_TRANSLATE_NOOP("local_schedule_model", "October"),
    QT_TRANSLATE_NOOP("local_schedule_model", "November"),
    QT_TRANSLATE_NOOP("local_schedule_model", "December"),
};

// Monday first; Sunday is 0 and 7.
const std::array<const char*, 7> dayNames{
    QT_TRANSLATE_NOOP("local_schedule_model", "Monday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Tuesday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Wednesday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Thursday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Friday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Saturday"),
    QT_TRANSLATE_NOOP("local_schedule_model", "Sunday"),
};

QString translated(const char* text)
{
    return QCoreApplication::translate("local_schedule_model", text);
}

bool isStar(const QVariant& value)
{
    return value.toString() == QLatin1String("*");
}

// Minute and hour: 1 to `upper` as typed, "*" as "*", anything else "0".
QVariant timeValue(const QVariant& value, int upper)
{
    const int n = LocalScheduleFile::integerOf(value.toString());
    if (n < 0 || n > upper)
        return QStringLiteral("0");
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("0");
    return value;
}

// Day of month: 1 to 31 as typed, "*" as "*", anything else "1".
QVariant dayOfMonthValue(const QVariant& value)
{
    const int n = LocalScheduleFile::integerOf(value.toString());
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("1");
    if (n < 1 || n > 31)
        return QStringLiteral("1");
    return value;
}

QVariant monthValue(const QVariant& value)
{
    for (std::size_t i = 0; i < monthNames.size(); ++i) {
        if (value.toString() == QLatin1String(monthNames[i]))
            return QString::number(i + 1);
    }
    const int n = LocalScheduleFile::integerOf(value.toString());
    if (n >= 1 && n <= 12)
        return value;
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("1");
    return QStringLiteral("1");
}

QVariant dayOfWeekValue(const QVariant& value)
{
    for (std::size_t i = 0; i < dayNames.size(); ++i) {
        if (value.toString() == QLatin1String(dayNames[i]))
            return QString::number((i + 1) % 7);
    }
    const int n = LocalScheduleFile::integerOf(value.toString());
    if (n >= 1 && n <= 7)
        return value;
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("0");
    return QStringLiteral("0");
}

} // namespace

local_schedule_model::local_schedule_model(QObject* parent, std::vector<hv_module>* modules)
    : QStandardItemModel(parent), modules_(modules ? *modules : std::vector<hv_module>())
{
}

QVariant local_schedule_model::data(const QModelIndex& index, int role) const
{
    if (role == Qt::BackgroundRole) {
        // A rule of a module the client service does not know.
        const QString module =
            data(this->index(index.row(), LocalScheduleFile::Module), Qt::DisplayRole).toString();
        for (const hv_module& known : modules_) {
            if (module == QString::fromStdString(known.name))
                return QStandardItemModel::data(index, role);
        }
        return QBrush(Qt::red);
    }
    if (role != Qt::DisplayRole)
        return QStandardItemModel::data(index, role);

    const QString stored = QStandardItemModel::data(index, Qt::DisplayRole).toString();
    switch (index.column()) {
    case LocalScheduleFile::Module:
        for (const hv_module& known : modules_) {
            if (stored == QString::fromStdString(known.system_name))
                return QString::fromStdString(known.name);
        }
        return stored;
    case LocalScheduleFile::Month: {
        bool ok = false;
        const int n = stored.toInt(&ok, 10);
        if (ok && n >= 1 && n <= 12 && stored == QString::number(n))
            return translated(monthNames[static_cast<std::size_t>(n - 1)]);
        return stored;
    }
    case LocalScheduleFile::DayOfWeek: {
        if (stored == QLatin1String("*"))
            return stored;
        const int n = LocalScheduleFile::integerOf(stored);
        if (n >= 1 && n <= 6)
            return translated(dayNames[static_cast<std::size_t>(n - 1)]);
        if (n == 0 || n == 7)
            return translated(dayNames[6]);
        return stored;
    }
    default:
        return stored;
    }
}

bool local_schedule_model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    QVariant stored = value;
    switch (index.column()) {
    case LocalScheduleFile::Module:
        for (const hv_module& known : modules_) {
            if (value.toString() == QString::fromStdString(known.name)) {
                // Another module: its resources are of another kind.
                QStandardItemModel::setData(this->index(index.row(), LocalScheduleFile::Resource),
                                            QString::fromStdString(known.default_resource), Qt::EditRole);
                stored = QString::fromStdString(known.system_name);
                break;
            }
        }
        break;
    case LocalScheduleFile::Minute:
        stored = timeValue(value, 59);
        break;
    case LocalScheduleFile::Hour:
        stored = timeValue(value, 23);
        break;
    case LocalScheduleFile::DayOfMonth:
        stored = dayOfMonthValue(value);
        break;
    case LocalScheduleFile::Month:
        stored = monthValue(value);
        break;
    case LocalScheduleFile::DayOfWeek:
        stored = dayOfWeekValue(value);
        break;
    default:
        break;
    }
    return QStandardItemModel::setData(index, stored, role);
}
