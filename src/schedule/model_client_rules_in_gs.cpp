#include "model_client_rules_in_gs.h"

#include <QBrush>

#include <array>
#include <limits>

namespace {

// The macro only marks the names for extraction; tr() looks them up at display time. Its context
// must therefore stay equal to the class name.
const std::array<const char*, 12> monthNames{
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "January"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "February"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "March"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "April"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "May"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "June"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "July"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "August"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "September"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "October"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "November"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "December"),
};

// Day 0 and day 7 are both Sunday.
const std::array<const char*, 8> dayNames{
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Sunday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Monday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Tuesday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Wednesday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Thursday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Friday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Saturday"),
    QT_TRANSLATE_NOOP("model_client_rules_in_gs", "Sunday"),
};

const QString anyText = QStringLiteral("*");

// The moment of a validity start that does not read: never later than now.
constexpr qint64 unreadable = std::numeric_limits<qint64>::min();

} // namespace

model_client_rules_in_gs::model_client_rules_in_gs(QObject* parent) : TextTableModel(parent)
{
    setWordColumns({BackupTypeColumn, CryptoColumn, StatusColumn});
    setNumberColumns({IdColumn, StorageCapacityColumn, MinuteColumn, HourColumn, DayOfMonthColumn,
                      MonthColumn, DayOfWeekColumn});
    connect(this, &QAbstractItemModel::modelReset, this, [this] { validityStarts_.clear(); });
}

void model_client_rules_in_gs::setClock(Clock clock)
{
    // The cache holds parsed moments, not verdicts, so a new clock needs no clearing.
    clock_ = std::move(clock);
}

QVariant model_client_rules_in_gs::data(const QModelIndex& index, int role) const
{
    // An invalid index has no row to read a status or a start from, so it must leave before the
    // switch.
    if (!index.isValid())
        return TextTableModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case MinuteColumn:
        case HourColumn:
        case DayOfMonthColumn:
        case MonthColumn:
        case DayOfWeekColumn:
            return shownText(index);
        default:
            break;
        }
        break;
    case Qt::ForegroundRole:
        return foreground(index);
    default:
        break;
    }
    return TextTableModel::data(index, role);
}

QString model_client_rules_in_gs::shownText(const QModelIndex& index) const
{
    // The stored number may carry the blanks that align the list's texts;
    // the view aligns it itself.
    const QString stored = storedText(index.row(), index.column()).trimmed();
    const int column = index.column();
    if (column != MonthColumn && column != DayOfWeekColumn)
        return stored == QLatin1String("999") ? anyText : stored;
    bool isNumber = false;
    const int value = stored.toInt(&isNumber);
    if (!isNumber)
        return stored;
    if (value == anyValue)
        return anyText;
    if (column == MonthColumn) {
        if (value >= 1 && value <= 12)
            return tr(monthNames[static_cast<std::size_t>(value - 1)]);
    } else if (value >= 0 && value <= 7) {
        return tr(dayNames[static_cast<std::size_t>(value)]);
    }
    return stored;
}

QVariant model_client_rules_in_gs::foreground(const QModelIndex& index) const
{
    const auto cell = [&](int column) { return storedText(index.row(), column); };
    const QString status = cell(StatusColumn);
    if (status == QLatin1String("wait"))
        return QBrush(Qt::darkRed);
    if (status == QLatin1String("run"))
        return QBrush(Qt::darkGreen);
    // Reached only when the status is neither "wait" nor "run"; those two colours ignore the
    // validity start.
    const qint64 now = clock_ ? clock_().toMSecsSinceEpoch() : QDateTime::currentMSecsSinceEpoch();
    return QBrush(startsLater(cell(ValidityStartColumn), now) ? Qt::cyan : Qt::magenta);
}

bool model_client_rules_in_gs::startsLater(const QString& validityStart, qint64 now) const
{
    // A const method can fill the cache because the hash is mutable. Failed parses are stored too,
    // so a bad text is not parsed again at each paint.
    auto known = validityStarts_.constFind(validityStart);
    if (known == validityStarts_.constEnd()) {
        // The text ends in a time-zone suffix such as "+03"; the rest is read
        // as local time.
        QDateTime begins = QDateTime::fromString(validityStart.chopped(qMin(3, validityStart.size())),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        begins.setTimeSpec(Qt::LocalTime);
        known =
            validityStarts_.insert(validityStart, begins.isValid() ? begins.toMSecsSinceEpoch() : unreadable);
    }
    // The comparison is strict: a rule starting exactly now counts as begun.
    return *known > now;
}
