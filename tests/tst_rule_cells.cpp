// The Schedule tab's table without a window: the texts built from a rule
// list, what the model shows for them (stars, month and day names, the
// colour of each row), the compact copy that decides whether the table is
// rebuilt, and the names in Russian.

#include "RuleCells.h"
#include "SchedulePage.h"
#include "StoredCells.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "model_client_rules_in_gs.h"

#include <QBrush>
#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

#include <functional>

namespace {

using TestRecords::rule;

using Column = model_client_rules_in_gs::Column;

// The moment the colour tests take for "now".
const QDateTime testNow(QDate(2026, 6, 1), QTime(12, 0, 0), Qt::LocalTime);

// Rebuilds the model the way the window does: emptied, then one row per
// rule.
void fill(model_client_rules_in_gs& model, const std::vector<global_rule_short>& rules)
{
    // The whole list goes in with one call, so until a test sorts the model, row N shows rules[N].
    // Tests that index the model by row rely on that.
    model.setTable(RuleCells::table(rules));
}

// Reads one column from top to bottom in the model's current row order, so the result after a sort
// is the sorted order. The default role gives the names and stars the user sees; Qt::EditRole
// gives the stored text, padding spaces included.
QStringList shown(const QAbstractItemModel& model, int column, int role = Qt::DisplayRole)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data(role).toString();
    return texts;
}

// The changes of one rule that the compact copy may or may not notice.
struct RuleChange
{
    // Becomes the name of the data row, so a failing run says which field was changed.
    const char* field;
    // Edits one rule in place. Where `rebuilds` is true, the new value must differ from the one
    // rule() gives, or the snapshots stay equal and the test fails: id 8, for example, is applied
    // to rule(7).
    std::function<void(global_rule_short&)> apply;
    // True when the changed rule must make the snapshots differ. False marks the four fields that
    // a snapshot comparison does not react to, although the table has columns for them: name,
    // resource type, resource and backup type.
    bool rebuilds;
};

// The data function passes an index into this list and the test looks the change up again by that
// index. Both calls must therefore see the same order, which the single static list ensures.
const std::vector<RuleChange>& ruleChanges()
{
    static const std::vector<RuleChange> changes{
        {"id", [](global_rule_short& r) { r.id_ = 8; }, true},
        {"storage capacity", [](global_rule_short& r) { r.storage_capacity_ = 101; }, true},
        {"minute", [](global_rule_short& r) { r.min_ = 31; }, true},
        {"hour", [](global_rule_short& r) { r.hour_ = 999; }, true},
        {"day of month", [](global_rule_short& r) { r.dom_ = 1; }, true},
        {"month", [](global_rule_short& r) { r.mon_ = 2; }, true},
        {"day of week", [](global_rule_short& r) { r.dow_ = 0; }, true},
        {"validity start", [](global_rule_short& r) { r.validity_start_period_ = "2026-01-02 00:00:00+03"; },
         true},
        {"validity end", [](global_rule_short& r) { r.validity_end_period_ = "2028-01-01 00:00:00+03"; },
         true},
        {"crypto algorithm", [](global_rule_short& r) { r.crypto_algorithm_ = "nocrypt"; }, true},
        {"status", [](global_rule_short& r) { r.status_of_rule_ = "wait"; }, true},
        {"name", [](global_rule_short& r) { r.name_ = "Weekly"; }, false},
        {"resource type", [](global_rule_short& r) { r.resource_type_ = "postgresql"; }, false},
        {"resource", [](global_rule_short& r) { r.resource_ = "/srv"; }, false},
        {"backup type", [](global_rule_short& r) { r.backup_type_ = "incremental"; }, false},
    };
    return changes;
}

// The labels come out in column order, since fillMatchesRows compares label c with the header of
// column c. The source texts are read as UTF-8.
QStringList headerLabels()
{
    QStringList labels;
    for (const char* text : SchedulePage::GS_strings)
        labels << QString::fromUtf8(text);
    return labels;
}

// The texts of a rule list written out plainly, one number and one
// conversion at a time, as the table has always shown them.
QList<QStringList> plainRows(const std::vector<global_rule_short>& rules)
{
    QList<QStringList> rows;
    // Must come before back(), which is undefined on an empty vector. An empty list gives no rows
    // at all rather than one blank row.
    if (rules.empty())
        return rows;
    // Each numeric column takes its width from this one rule, not from the widest value in the
    // column.
    const global_rule_short& last = rules.back();
    // Pads on the left up to the digit count of the last rule's value. With a last value of 100, 5
    // becomes "  5"; with a last value of 7, 12 stays "12", because rightJustified does not
    // truncate unless told to.
    const auto number = [](unsigned int value, unsigned int lastValue) {
        return QString::number(value).rightJustified(QString::number(lastValue).size(), QLatin1Char(' '));
    };
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    for (const global_rule_short& r : rules) {
        // The order here has to match the Column enum, because whole rows are compared with the
        // model's cells. Numbers go through the padding; the other texts are taken as they are.
        rows << QStringList{number(r.id_, last.id_),
                            text(r.name_),
                            number(r.storage_capacity_, last.storage_capacity_),
                            number(r.min_, last.min_),
                            number(r.hour_, last.hour_),
                            number(r.dom_, last.dom_),
                            number(r.mon_, last.mon_),
                            number(r.dow_, last.dow_),
                            text(r.validity_start_period_),
                            text(r.validity_end_period_),
                            text(r.resource_type_),
                            text(r.resource_),
                            text(r.backup_type_),
                            text(r.crypto_algorithm_),
                            text(r.status_of_rule_)};
    }
    return rows;
}

} // namespace

// Lets a QTest data column hold a list of rules, as fillMatchesRows needs. The macro has to stand
// outside any namespace and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::vector<global_rule_short>)

class TestRuleCells : public QObject
{
    Q_OBJECT

private slots:
    void rowsHoldEveryColumnInOrder()
    {
        // The numeric fields get values that differ from each other (4, 250, 5, 23, 15, 6, 3), so
        // two swapped columns cannot go unnoticed. With a single rule the last rule is the rule
        // itself, and no padding appears.
        global_rule_short r = rule(4);
        r.storage_capacity_ = 250;
        r.min_ = 5;
        r.hour_ = 23;
        r.dom_ = 15;
        r.mon_ = 6;
        r.dow_ = 3;
        r.crypto_algorithm_ = "nocrypt";
        r.status_of_rule_ = "run";
        const QList<QStringList> rows = RuleCells::rows({r});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0],
                 (QStringList{"4", "Nightly 4", "250", "5", "23", "15", "6", "3", "2026-01-01 00:00:00+03",
                              "2027-01-01 00:00:00+03", "filesystem", "/home", "full", "nocrypt", "run"}));
        // The row width, the header list and the column enum have to agree. A column added to one
        // of them but not the others fails here.
        QCOMPARE(rows[0].size(), int(SchedulePage::GS_strings.size()));
        QCOMPARE(rows[0].size(), int(model_client_rules_in_gs::ColumnCount));
        QVERIFY(RuleCells::rows({}).isEmpty());
    }

    // What the user sees in the schedule columns, and the colour of the whole
    // row, for one rule judged at `testNow`.
    void ruleShows_data()
    {
        QTest::addColumn<uint>("minute");
        QTest::addColumn<uint>("hour");
        QTest::addColumn<uint>("dayOfMonth");
        QTest::addColumn<uint>("month");
        QTest::addColumn<uint>("dayOfWeek");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("validityStart");
        QTest::addColumn<QStringList>("schedule");
        QTest::addColumn<int>("colour");

        // One day either side of testNow, which is noon on 1 June 2026. The zone suffix belongs to
        // the text: further down, a start without it counts as unreadable.
        const QString tomorrow = QStringLiteral("2026-06-02 12:00:00+03");
        const QString yesterday = QStringLiteral("2026-05-31 12:00:00+03");
        // 999 is stored as a number and turns into a star when shown. The rule is neither "wait"
        // nor "run", so its start decides the colour, and a start still ahead gives cyan.
        QTest::newRow("999 in every field is any")
            << 999u << 999u << 999u << 999u << 999u << "active" << tomorrow
            << QStringList{"*", "*", "*", "*", "*"} << int(Qt::cyan);
        QTest::newRow("plain numbers, January, Monday")
            << 0u << 0u << 1u << 1u << 1u << "active" << yesterday
            << QStringList{"0", "0", "1", "January", "Monday"} << int(Qt::magenta);
        QTest::newRow("December, Saturday")
            << 59u << 23u << 31u << 12u << 6u << "active" << yesterday
            << QStringList{"59", "23", "31", "December", "Saturday"} << int(Qt::magenta);
        // Names exist for months 1 to 12. Both neighbours of that range, 13 here and 0 in the next
        // row, must fall back to the number instead of looking up a name out of bounds.
        QTest::newRow("month 13 shows its number")
            << 1u << 1u << 1u << 13u << 2u << "active" << yesterday
            << QStringList{"1", "1", "1", "13", "Tuesday"} << int(Qt::magenta);
        QTest::newRow("month 0 shows its number")
            << 1u << 1u << 1u << 0u << 5u << "active" << yesterday
            << QStringList{"1", "1", "1", "0", "Friday"} << int(Qt::magenta);
        // Sunday has two numbers, 0 and 7, and both must give the same name. 8 is the first value
        // past the range and stays a number.
        QTest::newRow("day of week 0 is Sunday")
            << 1u << 1u << 1u << 3u << 0u << "active" << yesterday
            << QStringList{"1", "1", "1", "March", "Sunday"} << int(Qt::magenta);
        QTest::newRow("day of week 7 is Sunday too")
            << 1u << 1u << 1u << 4u << 7u << "active" << yesterday
            << QStringList{"1", "1", "1", "April", "Sunday"} << int(Qt::magenta);
        QTest::newRow("day of week 8 shows its number")
            << 1u << 1u << 1u << 5u << 8u << "active" << yesterday << QStringList{"1", "1", "1", "May", "8"}
            << int(Qt::magenta);
        // "wait" and "run" settle the colour before the start is looked at. The rows up to the
        // "run" one pair them with starts ahead, past and unreadable, so a check in the other
        // order would show cyan or magenta.
        QTest::newRow("wait is dark red though it starts tomorrow")
            << 1u << 1u << 1u << 999u << 999u << "wait" << tomorrow << QStringList{"1", "1", "1", "*", "*"}
            << int(Qt::darkRed);
        QTest::newRow("wait is dark red though it started yesterday")
            << 1u << 1u << 1u << 999u << 999u << "wait" << yesterday << QStringList{"1", "1", "1", "*", "*"}
            << int(Qt::darkRed);
        QTest::newRow("wait is dark red with an unreadable start")
            << 1u << 1u << 1u << 999u << 999u << "wait"
            << "soon" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::darkRed);
        QTest::newRow("run is dark green though it starts tomorrow")
            << 1u << 1u << 1u << 999u << 999u << "run" << tomorrow << QStringList{"1", "1", "1", "*", "*"}
            << int(Qt::darkGreen);
        QTest::newRow("starts tomorrow: cyan") << 1u << 1u << 1u << 999u << 999u << "active" << tomorrow
                                               << QStringList{"1", "1", "1", "*", "*"} << int(Qt::cyan);
        QTest::newRow("started yesterday: magenta")
            << 1u << 1u << 1u << 999u << 999u << "active" << yesterday << QStringList{"1", "1", "1", "*", "*"}
            << int(Qt::magenta);
        // Together with the next row this pins the comparison as strict. With now at 12:00:00, a
        // start at 12:00:01 is still ahead and cyan, while one at 12:00:00 has begun and is
        // magenta.
        QTest::newRow("starts in a second: cyan")
            << 1u << 1u << 1u << 999u << 999u << "active"
            << "2026-06-01 12:00:01+03" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::cyan);
        QTest::newRow("starts this very second: magenta")
            << 1u << 1u << 1u << 999u << 999u << "active"
            << "2026-06-01 12:00:00+03" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::magenta);
        // The status is matched with case, so "Wait" is not "wait". The rule is then judged by its
        // start, which is tomorrow, hence cyan and not dark red.
        QTest::newRow("status in other letters goes by the start")
            << 1u << 1u << 1u << 999u << 999u << "Wait" << tomorrow << QStringList{"1", "1", "1", "*", "*"}
            << int(Qt::cyan);
        // A start that cannot be parsed is coloured like one already past. The two rows below hold
        // to the same rule for a missing zone suffix and for an empty text.
        QTest::newRow("start that does not read: magenta")
            << 1u << 1u << 1u << 999u << 999u << "active"
            << "next week" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::magenta);
        QTest::newRow("start without its zone suffix does not read: magenta")
            << 1u << 1u << 1u << 999u << 999u << "active"
            << "2026-06-02 12:00:00" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::magenta);
        QTest::newRow("empty start: magenta")
            << 1u << 1u << 1u << 999u << 999u << "active"
            << "" << QStringList{"1", "1", "1", "*", "*"} << int(Qt::magenta);
    }
    void ruleShows()
    {
        QFETCH(uint, minute);
        QFETCH(uint, hour);
        QFETCH(uint, dayOfMonth);
        QFETCH(uint, month);
        QFETCH(uint, dayOfWeek);
        QFETCH(QString, status);
        QFETCH(QString, validityStart);
        QFETCH(QStringList, schedule);
        QFETCH(int, colour);

        global_rule_short r = rule(3);
        r.min_ = minute;
        r.hour_ = hour;
        r.dom_ = dayOfMonth;
        r.mon_ = month;
        r.dow_ = dayOfWeek;
        r.status_of_rule_ = status.toStdString();
        r.validity_start_period_ = validityStart.toStdString();
        model_client_rules_in_gs model;
        // Fixes "now" so that the colours do not depend on the day the test runs.
        model.setClock([] { return testNow; });
        fill(model, std::vector<global_rule_short>{r});

        QStringList shownSchedule;
        // Relies on the five schedule columns standing side by side in the enum, from minute to
        // day of week, in the order the expected list is written.
        for (int c = Column::MinuteColumn; c <= Column::DayOfWeekColumn; ++c)
            shownSchedule << model.index(0, c).data().toString();
        QCOMPARE(shownSchedule, schedule);
        // The other columns show what they store, the validity start too.
        QCOMPARE(model.index(0, Column::IdColumn).data().toString(), QStringLiteral("3"));
        QCOMPARE(model.index(0, Column::ValidityStartColumn).data().toString(), validityStart);
        QCOMPARE(model.index(0, Column::StatusColumn).data().toString(), status);
        // The stored numbers stay as they were: sorting and the Delete action
        // read them.
        QCOMPARE(model.index(0, Column::MonthColumn).data(Qt::EditRole).toString(), QString::number(month));
        // Comparing with the bare number works because the model holds one rule, so the stored
        // text carries no padding.
        QCOMPARE(model.index(0, Column::DayOfWeekColumn).data(Qt::EditRole).toString(),
                 QString::number(dayOfWeek));
        // The colour belongs to the whole row, so each column is asked for it.
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant foreground = model.index(0, c).data(Qt::ForegroundRole);
            // Checked before the value is read, because value<QBrush>() on something unconvertible
            // quietly returns a default brush. The failure message gives the column number.
            QVERIFY2(foreground.canConvert<QBrush>(), qPrintable(QString::number(c)));
            QCOMPARE(foreground.value<QBrush>().color(), QColor(Qt::GlobalColor(colour)));
        }
    }

    // Without a clock of its own the model judges the start against the
    // time of the moment.
    void colourFollowsTheRealClock()
    {
        // The format leaves out the zone, and the suffix is added by hand to make the text
        // readable for the model. A whole day of margin outweighs the run time of the test and any
        // gap between the local zone and +03, which is at most 15 hours.
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
        global_rule_short later = rule(1);
        later.validity_start_period_ =
            (QDateTime::currentDateTime().addDays(1).toString(format) + QStringLiteral("+03")).toStdString();
        global_rule_short earlier = rule(2);
        earlier.validity_start_period_ =
            (QDateTime::currentDateTime().addDays(-1).toString(format) + QStringLiteral("+03")).toStdString();
        model_client_rules_in_gs model;
        fill(model, {later, earlier});
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::cyan));
        QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::magenta));

        // A clock set and then dropped again.
        model.setClock([] { return QDateTime::currentDateTime().addDays(2); });
        // Two days ahead, the start set for tomorrow is already a day old, so cyan turns to
        // magenta. The model was not refilled in between: the colour has to be worked out when it
        // is asked for, not stored with the row.
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::magenta));
        // An empty clock puts the model back on the current time, and the same start is ahead
        // again.
        model.setClock({});
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::cyan));
    }

    // Numbers are aligned to the last rule's own width and never cut.
    void paddingFollowsTheLastRule_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<uint>>("values");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shownTexts");

        using L = QList<uint>;
        using S = QStringList;
        QTest::newRow("id 12 above a last id 7 is not cut")
            << int(Column::IdColumn) << L{12, 7} << S{"12", "7"} << S{"12", "7"};
        QTest::newRow("id 0 under a last id 0")
            << int(Column::IdColumn) << L{0, 0} << S{"0", "0"} << S{"0", "0"};
        QTest::newRow("id 0 under a last id 15")
            << int(Column::IdColumn) << L{0, 15} << S{" 0", "15"} << S{"0", "15"};
        QTest::newRow("ids aligned to a wide last id")
            << int(Column::IdColumn) << L{5, 42, 100} << S{"  5", " 42", "100"} << S{"5", "42", "100"};
        QTest::newRow("storage capacity") << int(Column::StorageCapacityColumn) << L{50, 1000, 750}
                                          << S{" 50", "1000", "750"} << S{"50", "1000", "750"};
        QTest::newRow("minute under a last any")
            << int(Column::MinuteColumn) << L{5, 45, 999} << S{"  5", " 45", "999"} << S{"5", "45", "*"};
        QTest::newRow("any minute above a narrower last minute")
            << int(Column::MinuteColumn) << L{999, 5} << S{"999", "5"} << S{"*", "5"};
        QTest::newRow("hour") << int(Column::HourColumn) << L{3, 999, 12} << S{" 3", "999", "12"}
                              << S{"3", "*", "12"};
        QTest::newRow("day of month")
            << int(Column::DayOfMonthColumn) << L{1, 999, 28} << S{" 1", "999", "28"} << S{"1", "*", "28"};
        QTest::newRow("months aligned under a last any")
            << int(Column::MonthColumn) << L{5, 13, 999} << S{"  5", " 13", "999"} << S{"May", "13", "*"};
        QTest::newRow("days of week aligned under a last any")
            << int(Column::DayOfWeekColumn) << L{0, 7, 8, 999} << S{"  0", "  7", "  8", "999"}
            << S{"Sunday", "Sunday", "8", "*"};
    }
    void paddingFollowsTheLastRule()
    {
        QFETCH(int, column);
        QFETCH(QList<uint>, values);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shownTexts);
        std::vector<global_rule_short> rules;
        for (uint value : values) {
            global_rule_short r = rule(1);
            switch (column) {
            case Column::IdColumn:
                r.id_ = value;
                break;
            case Column::StorageCapacityColumn:
                r.storage_capacity_ = value;
                break;
            case Column::MinuteColumn:
                r.min_ = value;
                break;
            case Column::HourColumn:
                r.hour_ = value;
                break;
            case Column::DayOfMonthColumn:
                r.dom_ = value;
                break;
            case Column::MonthColumn:
                r.mon_ = value;
                break;
            case Column::DayOfWeekColumn:
                r.dow_ = value;
                break;
            }
            rules.push_back(r);
        }
        model_client_rules_in_gs model;
        fill(model, rules);
        QCOMPARE(shown(model, column, Qt::EditRole), stored);
        QCOMPARE(shown(model, column), shownTexts);
        // Numbers line up on the right, not by blanks.
        QCOMPARE(model.index(0, column).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    // The window's fill puts into the tab's model, below the header it
    // already has, the texts rows() gives, one item per cell made as a new
    // one would be; both give the texts written out plainly. Equal cells share their data, yet a cell that is
    // changed afterwards changes alone.
    void fillMatchesRows_data()
    {
        QTest::addColumn<std::vector<global_rule_short>>("rules");
        using Rules = std::vector<global_rule_short>;
        // With no rules the column count and the header labels must still be right, which the test
        // checks for this row as well.
        QTest::newRow("no rules") << Rules{};
        QTest::newRow("one rule") << Rules{rule(3)};

        Rules aligned;
        // Ids run 1, 10, 19 up to 100 and capacities 50 up to 1150, so earlier rows need padding.
        // The hour is 999 at i = 3, 7 and 11, which makes the last hour three digits wide.
        for (unsigned int i = 0; i < 12; ++i) {
            global_rule_short r = rule(i * 9 + 1);
            r.storage_capacity_ = 50 + i * 100;
            r.min_ = i * 5;
            r.hour_ = i % 4 == 3 ? 999 : i;
            r.dom_ = i + 20;
            r.mon_ = i % 3 ? i + 1 : 999;
            r.dow_ = i % 8;
            aligned.push_back(r);
        }
        QTest::newRow("numbers aligned to a wider last rule") << aligned;
        // Now the rule with id 1, capacity 50 and minute 0 is last, and id 100 stands above a
        // width of one. Its month is 999, so the month column keeps a width of three. The row
        // added above holds its own copy and is not affected.
        std::reverse(aligned.begin(), aligned.end());
        QTest::newRow("numbers wider than the last rule's") << aligned;

        Rules repeating;
        // The fields repeat with periods of 2, 3 and 4, so equal values turn up at different
        // distances down the columns. The last minute is 15 (29 % 4 * 15), which stores the zeros
        // as " 0". Even rows have an empty validity start, so empty texts are covered too.
        for (unsigned int i = 0; i < 30; ++i) {
            global_rule_short r = rule(i + 1);
            r.min_ = i % 4 * 15;
            r.hour_ = i % 3;
            r.resource_type_ = i % 2 ? "filesystem" : "postgresql";
            r.resource_ = i % 3 ? "/home" : "/srv";
            r.backup_type_ = i % 3 ? "full" : "incremental";
            r.crypto_algorithm_ = i % 4 ? "AES-256-CBC" : "nocrypt";
            r.status_of_rule_ = i % 3 == 0 ? "run" : i % 3 == 1 ? "wait" : "active";
            r.validity_start_period_ = i % 2 ? "2026-01-01 00:00:00+03" : "";
            repeating.push_back(r);
        }
        QTest::newRow("values repeating down every column") << repeating;

        // More different values than a column keeps shared.
        Rules different;
        // Capacity and status differ in each of the 1100 rules. The resource runs through 1050
        // values, so the last 50 rules repeat the first 50.
        for (unsigned int i = 0; i < 1100; ++i) {
            global_rule_short r = rule(i + 1);
            r.storage_capacity_ = i * 7;
            r.resource_ = "/srv/" + std::to_string(i % 1050);
            r.status_of_rule_ = "status " + std::to_string(i);
            different.push_back(r);
        }
        QTest::newRow("more different values than are shared") << different;
    }
    void fillMatchesRows()
    {
        QFETCH(std::vector<global_rule_short>, rules);
        const QList<QStringList> rows = RuleCells::rows(rules);
        // Comes before the model is filled, so a wrong text in rows() is reported here and not as
        // a fault of the table.
        QCOMPARE(rows, plainRows(rules));
        model_client_rules_in_gs model;
        // Set before the table goes in, because the check further down is that setTable() leaves
        // an existing header in place.
        model.setHorizontalHeaderLabels(headerLabels());
        model.setTable(RuleCells::table(rules));
        QCOMPARE(model.rowCount(), int(rules.size()));
        QCOMPARE(model.columnCount(), int(Column::ColumnCount));
        QCOMPARE(StoredCells::texts(model), rows);
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), headerLabels()[c]);
        // A value that repeats down a column is one text, however many
        // cells show it.
        for (int column : {Column::StorageCapacityColumn, Column::MinuteColumn, Column::HourColumn,
                           Column::DayOfMonthColumn, Column::MonthColumn, Column::DayOfWeekColumn,
                           Column::ResourceTypeColumn, Column::ResourceColumn, Column::BackupTypeColumn,
                           Column::CryptoColumn, Column::StatusColumn})
            QCOMPARE(StoredCells::unsharedRepeats(model, column), 0);
    }

    // The view sorts the month and weekday columns by the stored numbers,
    // not by the names it shows.
    void sortingFollowsTheNumbers_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QList<uint>>("values");
        QTest::addColumn<QStringList>("ascending");
        // By name the order would be December, February, January, October, so a sort on the shown
        // text fails here.
        QTest::newRow("months") << int(Column::MonthColumn) << QList<uint>{12, 2, 1, 10}
                                << QStringList{"January", "February", "October", "December"};
        // "Any" is stored as 999 and therefore comes after the real months. Sorted by its star it
        // would come first, since "*" precedes letters.
        QTest::newRow("months and any") << int(Column::MonthColumn) << QList<uint>{999, 8, 4, 11}
                                        << QStringList{"April", "August", "November", "*"};
        QTest::newRow("days of week") << int(Column::DayOfWeekColumn) << QList<uint>{6, 3, 0, 1}
                                      << QStringList{"Sunday", "Monday", "Wednesday", "Saturday"};
    }
    void sortingFollowsTheNumbers()
    {
        QFETCH(int, column);
        QFETCH(QList<uint>, values);
        QFETCH(QStringList, ascending);
        std::vector<global_rule_short> rules;
        for (uint value : values) {
            global_rule_short r = rule(static_cast<unsigned int>(rules.size() + 1));
            (column == Column::MonthColumn ? r.mon_ : r.dow_) = value;
            rules.push_back(r);
        }
        model_client_rules_in_gs model;
        fill(model, rules);
        model.sort(column, Qt::AscendingOrder);
        QCOMPARE(shown(model, column), ascending);
        model.sort(column, Qt::DescendingOrder);
        // Simply reversing the expected list is valid because no value occurs twice in a data row.
        // Equal values could keep their order under a stable sort and would need a separate
        // expectation.
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(shown(model, column), descending);
    }

    // Which changes of a rule make the refresh rebuild the table.
    void snapshotNoticesTheShownFields_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("rebuilds");
        // An index travels in the data row in place of the change itself, which holds a function.
        for (std::size_t i = 0; i < ruleChanges().size(); ++i)
            QTest::newRow(ruleChanges()[i].field) << int(i) << ruleChanges()[i].rebuilds;
    }
    void snapshotNoticesTheShownFields()
    {
        QFETCH(int, change);
        QFETCH(bool, rebuilds);
        const std::vector<global_rule_short> before{rule(5), rule(7)};
        std::vector<global_rule_short> after = before;
        // The second rule is changed and the first stays equal, so a comparison that stopped after
        // the first element would miss it.
        ruleChanges()[static_cast<std::size_t>(change)].apply(after[1]);
        const auto stored = RuleCells::snapshot<SchedulePage::_rule>(before);
        const auto fresh = RuleCells::snapshot<SchedulePage::_rule>(after);
        QCOMPARE(fresh.size(), std::size_t(2));
        QCOMPARE(fresh == stored, !rebuilds);
        // Two snapshots of the same rules must be equal. If they were not, an unchanged list would
        // look changed on each refresh.
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>(before) == stored);
        // The idle tick's test in place says the same.
        QCOMPARE(RuleCells::sameSnapshot(after, stored), !rebuilds);
        // sameSnapshot() and comparing two snapshots must give the same answer, or the two ways of
        // checking would disagree about when to rebuild.
        QVERIFY(RuleCells::sameSnapshot(before, stored));
    }

    void snapshotNoticesOrderAndLength()
    {
        const auto two = RuleCells::snapshot<SchedulePage::_rule>({rule(5), rule(7)});
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>({rule(7), rule(5)}) != two);
        // {5} is a prefix of {5, 7}, which in turn is a prefix of {5, 7, 9}. Comparing just the
        // common part would call them equal, so the length has to count as well; the same cases go
        // through sameSnapshot() below.
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>({rule(5)}) != two);
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>({rule(5), rule(7), rule(9)}) != two);
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>({}).empty());
        QVERIFY(RuleCells::snapshot<SchedulePage::_rule>({}) != two);
        QVERIFY(RuleCells::sameSnapshot({rule(5), rule(7)}, two));
        QVERIFY(!RuleCells::sameSnapshot({rule(7), rule(5)}, two));
        QVERIFY(!RuleCells::sameSnapshot({rule(5)}, two));
        QVERIFY(!RuleCells::sameSnapshot({rule(5), rule(7), rule(9)}, two));
        QVERIFY(!RuleCells::sameSnapshot({}, two));

        // Each field lands where the window keeps it.
        global_rule_short r = rule(4);
        r.storage_capacity_ = 250;
        r.min_ = 5;
        r.hour_ = 23;
        r.dom_ = 15;
        r.mon_ = 6;
        r.dow_ = 3;
        // Has to be a copy: front() refers into a temporary vector that is gone after this
        // statement, so a reference would dangle.
        const SchedulePage::_rule row = RuleCells::snapshot<SchedulePage::_rule>({r}).front();
        QCOMPARE(row.id, 4u);
        QCOMPARE(row.storage_capacity, 250u);
        QCOMPARE(row.min, 5u);
        QCOMPARE(row.hour, 23u);
        QCOMPARE(row.dom, 15u);
        QCOMPARE(row.mon, 6u);
        QCOMPARE(row.dow, 3u);
        QCOMPARE(row.validity_start, r.validity_start_period_);
        QCOMPARE(row.validity_end, r.validity_end_period_);
        QCOMPARE(row.crypto_algorithm, r.crypto_algorithm_);
        QCOMPARE(row.status_of_rule, r.status_of_rule_);
    }

    // Month and day names are translated in the model's own context.
    void namesInRussian_data()
    {
        QTest::addColumn<uint>("month");
        QTest::addColumn<uint>("dayOfWeek");
        QTest::addColumn<QString>("monthName");
        QTest::addColumn<QString>("dayName");
        QTest::newRow("January, Sunday as 0")
            << 1u << 0u << QString::fromUtf8("Январь") << QString::fromUtf8("Воскресенье");
        QTest::newRow("May, Sunday as 7")
            << 5u << 7u << QString::fromUtf8("Май") << QString::fromUtf8("Воскресенье");
        QTest::newRow("December, Saturday")
            << 12u << 6u << QString::fromUtf8("Декабрь") << QString::fromUtf8("Суббота");
        QTest::newRow("Wednesday") << 3u << 3u << QString::fromUtf8("Март") << QString::fromUtf8("Среда");
        // The fallbacks do not go through translation: 13 has no month name and 999 is a star in
        // any language.
        QTest::newRow("numbers and stars stay") << 13u << 999u << QStringLiteral("13") << QStringLiteral("*");
    }
    void namesInRussian()
    {
        QFETCH(uint, month);
        QFETCH(uint, dayOfWeek);
        QTranslator russian;
        // The compiled translation is read from the build directory, so it has to be built before
        // this test can pass.
        const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
        QVERIFY2(russian.load(qm), qPrintable(QStringLiteral("cannot load ") + qm));
        QVERIFY(QCoreApplication::installTranslator(&russian));
        global_rule_short r = rule(1);
        r.mon_ = month;
        r.dow_ = dayOfWeek;
        model_client_rules_in_gs model;
        fill(model, std::vector<global_rule_short>{r});
        // The texts are read while the translator is installed, then it is removed, and the
        // comparisons follow. QTEST returns from the function on failure, so a removal placed
        // after it would be skipped.
        const QString monthShown = model.index(0, Column::MonthColumn).data().toString();
        const QString dayShown = model.index(0, Column::DayOfWeekColumn).data().toString();
        QCoreApplication::removeTranslator(&russian);
        QTEST(monthShown, "monthName");
        QTEST(dayShown, "dayName");
    }
};

// Supplies main() with an application object, which installTranslator() relies on. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRuleCells)
#include "tst_rule_cells.moc"
