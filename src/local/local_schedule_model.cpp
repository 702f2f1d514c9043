/*
 * Holds a schedule as a table whose cells keep the words of the file while the display role gives
 * readable names. setData() brings input to the stored form, and shown() turns stored text into
 * what is displayed, both for data() and for the combo box editors that configureEditor() fills
 * with stored values. Code that needs the stored text therefore has to read Qt::EditRole, not
 * Qt::DisplayRole. The module list decides which names are known, and a row whose module is not
 * among them is painted red.
 */
#include "local_schedule_model.h"

#include "ComboBoxDelegate.h"
#include "LocalScheduleFile.h"
#include "ServiceWords.h"

#include <QBrush>
#include <QCoreApplication>

#include <array>

namespace {

// The position plus one is the month's number, which monthValue() and shown() both count on, so
// the order must stay.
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

// The context has to be the one given to QT_TRANSLATE_NOOP above, or the lookup finds nothing and
// returns the English text.
QString translated(const char* text)
{
    return QCoreApplication::translate("local_schedule_model", text);
}

// Asked where integerOf() gave 0, to keep a star apart from other text with that result.
bool isStar(const QVariant& value)
{
    return value.toString() == QLatin1String("*");
}

// Minute and hour: 1 to `upper` as typed, "*" as "*", anything else "0".
QVariant timeValue(const QVariant& value, int upper)
{
    // `upper` is inclusive: with 59, "59" stays and "60" becomes "0". A number in range is
    // returned as typed, not rebuilt from n.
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
    // Zero is handled before the range test, which would otherwise turn "*" into "1".
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("1");
    if (n < 1 || n > 31)
        return QStringLiteral("1");
    return value;
}

// Takes an English month name or a number: "March" is found at index 2 and gives "3", "12" stays,
// and "13" falls back to "1".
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
        // The remainder moves Sunday to 0: Monday at index 0 gives 1, Sunday at index 6 gives 7 %
        // 7 = 0.
        if (value.toString() == QLatin1String(dayNames[i]))
            return QString::number((i + 1) % 7);
    }
    const int n = LocalScheduleFile::integerOf(value.toString());
    // A typed 7 is kept and not rewritten to 0; shown() names both Sunday.
    if (n >= 1 && n <= 7)
        return value;
    if (n == 0)
        return isStar(value) ? QStringLiteral("*") : QStringLiteral("0");
    return QStringLiteral("0");
}

} // namespace

// The modules are copied, so later changes to the caller's vector do not arrive through this
// pointer. Null gives an empty list, with which every row counts as having an unknown module.
local_schedule_model::local_schedule_model(QObject* parent, std::vector<hv_module>* modules)
    : QStandardItemModel(parent), modules_(modules ? *modules : std::vector<hv_module>())
{
}

void local_schedule_model::configureEditor(ComboBoxDelegate* editor, int column) const
{
    QStringList choices;
    switch (column) {
    case LocalScheduleFile::Module:
        for (const hv_module& module : modules_)
            choices << QString::fromStdString(module.system_name);
        break;
    case LocalScheduleFile::Month:
        choices << QStringLiteral("*");
        for (int month = 1; month <= 12; ++month)
            choices << QString::number(month);
        break;
    case LocalScheduleFile::DayOfWeek:
        // Monday first, Sunday (stored as 0) last.
        choices << QStringLiteral("*");
        // Runs 1 to 6 and then 7 % 7 = 0, the same number dayOfWeekValue() stores for the name
        // Sunday.
        for (int day = 1; day <= 7; ++day)
            choices << QString::number(day % 7);
        break;
    case LocalScheduleFile::Type:
        choices << QStringLiteral("full") << QStringLiteral("incremental") << QStringLiteral("differential");
        break;
    case LocalScheduleFile::Crypt:
        // A rule may always go unencrypted, whatever the service offers.
        choices << QStringLiteral("nocrypt");
        // The test against `choices` drops repeated names, also a "nocrypt" that the algorithms
        // may list themselves.
        for (const QString& algorithm : algorithms_) {
            if (!choices.contains(algorithm))
                choices << algorithm;
        }
        break;
    default:
        break;
    }
    editor->setItems(choices);
    // The editor gets a function that calls back into this model, so the model has to exist for as
    // long as the editor may use it.
    editor->setShown([this, column](const QString& stored) { return shown(column, stored); });
}

QString local_schedule_model::shown(int column, const QString& stored) const
{
    switch (column) {
    case LocalScheduleFile::Module:
        for (const hv_module& known : modules_) {
            if (stored == QString::fromStdString(known.system_name))
                return QString::fromStdString(known.name);
        }
        return stored;
    case LocalScheduleFile::Month: {
        bool ok = false;
        const int n = stored.toInt(&ok, 10);
        // Comparing with the number printed again lets only the plain spelling become a name: "3"
        // is shown as March, while "03" also converts to 3 but stays as written.
        if (ok && n >= 1 && n <= 12 && stored == QString::number(n))
            return translated(monthNames[static_cast<std::size_t>(n - 1)]);
        return stored;
    }
    case LocalScheduleFile::DayOfWeek: {
        // Only a single number names a day; a range, a list or a name is
        // shown as written.
        const std::optional<int> n = LocalScheduleFile::integer(stored);
        // Monday is 1 but stands at index 0, so 3 reads dayNames[2], Wednesday. Sunday has two
        // numbers and is handled below.
        if (n && *n >= 1 && *n <= 6)
            return translated(dayNames[static_cast<std::size_t>(*n - 1)]);
        if (n && (*n == 0 || *n == 7))
            return translated(dayNames[6]);
        return stored;
    }
    case LocalScheduleFile::Type:
    case LocalScheduleFile::Crypt:
        // "full", "nocrypt": the file's words, read in the interface
        // language; an algorithm's name stays as it is.
        return ServiceWords::shown(stored);
    default:
        return stored;
    }
}

QVariant local_schedule_model::data(const QModelIndex& index, int role) const
{
    // The colour depends on the row's module cell, whichever column is asked for, so the whole row
    // turns red. The display text is compared, hence the match against `name` and not
    // `system_name`.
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
    // The text is read through the base class, since calling this override for the display role
    // again would never end.
    return shown(index.column(), QStandardItemModel::data(index, Qt::DisplayRole).toString());
}

bool local_schedule_model::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole && role != Qt::DisplayRole)
        return QStandardItemModel::setData(index, value, role);
    // Read through the base class to get the stored text. The isValid() tests tell a cell without
    // a value from one holding an empty text, as both give an empty string here; a cell without a
    // value is still written.
    const QString current = QStandardItemModel::data(index, Qt::EditRole).toString();
    // An editor closed on the value it opened with changes nothing, also
    // where storing would rewrite that value (a range in the day of month).
    if (value.toString() == current && QStandardItemModel::data(index, Qt::EditRole).isValid())
        return true;
    QVariant stored = value;
    switch (index.column()) {
    case LocalScheduleFile::Module: {
        // A module chosen by its name (as shown) or its system name (as
        // stored).
        const hv_module* chosen = nullptr;
        for (const hv_module& known : modules_) {
            if (value.toString() == QString::fromStdString(known.name)) {
                chosen = &known;
                break;
            }
        }
        // Shown names win over system names: this loop has an effect only when the first one found
        // nothing, and then takes the first match.
        for (const hv_module& known : modules_) {
            if (!chosen && value.toString() == QString::fromStdString(known.system_name))
                chosen = &known;
        }
        // Text that matches no module is stored as typed, leaves the resource alone, and makes
        // data() paint the row red.
        if (!chosen)
            break;
        stored = QString::fromStdString(chosen->system_name);
        // Choosing the same module again by its shown name gives the same system name, so a
        // resource the user has set is kept.
        if (stored.toString() != current)
            // Another module: its resources are of another kind.
            QStandardItemModel::setData(this->index(index.row(), LocalScheduleFile::Resource),
                                        QString::fromStdString(chosen->default_resource), Qt::EditRole);
        break;
    }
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
    // Compared again after the conversion: "January" typed over a stored "1" becomes "1", and
    // nothing is written.
    if (stored.toString() == current && QStandardItemModel::data(index, Qt::EditRole).isValid())
        return true;
    return QStandardItemModel::setData(index, stored, role);
}
