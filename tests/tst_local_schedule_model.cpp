// The Local Schedule tab's table without a window: what a typed or chosen
// value is stored as in each column, what the table shows for the stored
// texts (module, month and day names, the red row of an unknown module), and
// the combo box editor opening on the stored value and storing the choice.

#include "ComboBoxDelegate.h"
#include "LocalScheduleFile.h"
#include "StoredCells.h"
#include "local_schedule_model.h"

#include <QBrush>
#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Several tests below have a local variable called module, which hides this function inside them.
// Those tests get their modules from serviceModules() instead.
hv_module module(const std::string& name, const std::string& systemName, bool filesystem,
                 const std::string& defaultResource)
{
    hv_module m;
    m.name = name;
    m.system_name = systemName;
    m.filesystem = filesystem;
    m.default_resource = defaultResource;
    return m;
}

// The set covers both values of the filesystem flag and, with "tape", a module whose name and
// system name are the same text. The order counts: moduleNames repeats the names in this order,
// and editorChoices() compares the whole list.
std::vector<hv_module> serviceModules()
{
    return {module("File system", "filesystem", true, "/"),
            module("Block devices", "block_devices", true, "/dev/sda"),
            module("Mail", "mail", false, "INBOX"), module("tape", "tape", false, "drive0")};
}

// The texts stand in column order, the module's system name first and the resource seventh. The
// resource "/home/quilo" differs from "/", the default of the "filesystem" module, so a test can
// tell a kept resource from one that was replaced by the default.
const QStringList storedRow{"filesystem",  "0",    "5",       "*",    "*",          "1",
                            "/home/quilo", "full", "nocrypt", "none", "Weekly home"};

// A table of one row per given row of stored texts, as the window fills it.
std::unique_ptr<local_schedule_model> table(std::vector<hv_module> modules, const QList<QStringList>& rows)
{
    // The model gets the address of a parameter that is gone when this function returns. Every
    // test that uses table() therefore relies on the model copying the list, which modulesCopied()
    // checks.
    auto model = std::make_unique<local_schedule_model>(nullptr, &modules);
    model->setColumnCount(LocalScheduleFile::ColumnCount);
    for (const QStringList& texts : rows) {
        // The texts go straight into the items and not through the model's setData(), so no column
        // rule touches them. A test can thus store month "13", which typing would turn into "1".
        // appendRow() takes ownership of the items.
        QList<QStandardItem*> items;
        for (const QString& text : texts)
            items << new QStandardItem(text);
        model->appendRow(items);
    }
    return model;
}

// Changes a copy, so storedRow stays as it is for the other tests. The column must be an index
// within storedRow, because operator[] does not extend the list.
QStringList rowWith(int column, const QString& text)
{
    QStringList row = storedRow;
    row[column] = text;
    return row;
}

// A background may arrive as a colour or as a brush, and both are accepted. Any other variant,
// including the invalid one of a cell without a background, counts as not red.
bool isRed(const QVariant& background)
{
    if (background.userType() == QMetaType::QColor)
        return background.value<QColor>() == QColor(Qt::red);
    // The style is checked as well as the colour, because a brush of style NoBrush paints nothing
    // even when its colour is red.
    if (background.userType() == QMetaType::QBrush)
        return background.value<QBrush>().color() == QColor(Qt::red) &&
               background.value<QBrush>().style() != Qt::NoBrush;
    return false;
}

// The index of a name is the number the table stores for it: months[2] is "February" and is stored
// as "2". Index 0 is the "*" entry, which makes 13 choices in all.
const QStringList months{"*",    "January", "February",  "March",   "April",    "May",     "June",
                         "July", "August",  "September", "October", "November", "December"};
// Indexes 1 to 6 equal the stored numbers, but "Sunday" stands at 7 while choosing it stores "0".
// Code that uses the index as the stored number must therefore stop at Saturday.
const QStringList days{"*", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const QStringList types{"full", "incremental", "differential"};
// Has to follow the names and the order of serviceModules().
const QStringList moduleNames{"File system", "Block devices", "Mail", "tape"};

// The algorithms the service reports in these tests.
const QStringList algorithms{"AES-256-CBC", "gost"};

// A table and the combo box editor of `column`, as the window sets them up.
struct Editing
{
    // Declared before the delegate and the combo box, so it is destroyed after them.
    std::unique_ptr<local_schedule_model> model;
    std::unique_ptr<ComboBoxDelegate> delegate;
    QWidget parent;
    // Has to stay below parent. Members are destroyed in reverse order, so the combo box goes
    // first and takes itself off its parent's list of children. The other way round, the parent
    // would delete it and this pointer would delete it a second time.
    std::unique_ptr<QComboBox> combo;

    // Goes through the life of an editor up to the moment the user sees it: the model sets the
    // delegate up for the column, the delegate creates the combo box, and setEditorData() selects
    // the cell's value. The tests then only choose an entry or call setModelData().
    Editing(const QStringList& row, int column)
        : model(table(serviceModules(), {row})), delegate(std::make_unique<ComboBoxDelegate>(nullptr, nullptr))
    {
        // Given before the editor is configured and created, since the choices of the crypt column
        // include these algorithms.
        model->setAlgorithms(algorithms);
        model->configureEditor(delegate.get(), column);
        const QModelIndex cell = index(column);
        // createEditor() returns a plain QWidget pointer, and the cast gives null for anything but
        // a combo box. The tests use combo without checking it, so they depend on the delegate
        // making a QComboBox for each column they pass.
        combo.reset(qobject_cast<QComboBox*>(delegate->createEditor(&parent, QStyleOptionViewItem(), cell)));
        delegate->setEditorData(combo.get(), cell);
    }
    // The table of an Editing has a single row, so only the column varies.
    QModelIndex index(int column) const { return model->index(0, column); }
    // Collects the visible texts from top to bottom, so that a comparison checks the order of the
    // choices as well as their wording.
    QStringList shownChoices() const
    {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        return shown;
    }
};

} // namespace

// QtTest runs each private slot as a test, except that a slot named with the ending _data fills
// the table of the test it is named after, which then runs once per row. Each test builds its own
// model, so the tests do not depend on their order.
class TestLocalScheduleModel : public QObject
{
    Q_OBJECT

private slots:
    // What a value typed or chosen into a cell is stored as.
    void storing_data()
    {
        // The columns have to be added before the first row, and their names and types must match
        // the QFETCH lines of storing().
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // Held as int because the column is declared as int, and QtTest checks the type of each
        // value streamed into a row. The int(...) casts further down serve the same purpose.
        const int minute = LocalScheduleFile::Minute;
        const int hour = LocalScheduleFile::Hour;
        const int dayOfMonth = LocalScheduleFile::DayOfMonth;
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        QTest::newRow("minute 13") << minute << "13"
                                   << "13";
        // A number out of range falls back to the lowest value of the column and is not cut to the
        // nearest limit: 75 becomes 0, not 59. The rows for 59 and 60 fix the exact border.
        QTest::newRow("minute 75") << minute << "75"
                                   << "0";
        QTest::newRow("minute 60") << minute << "60"
                                   << "0";
        QTest::newRow("minute 59") << minute << "59"
                                   << "59";
        QTest::newRow("minute 1") << minute << "1"
                                  << "1";
        QTest::newRow("minute 0") << minute << "0"
                                  << "0";
        QTest::newRow("minute -1") << minute << "-1"
                                   << "0";
        QTest::newRow("minute *") << minute << "*"
                                  << "*";
        QTest::newRow("minute abc") << minute << "abc"
                                    << "0";
        QTest::newRow("minute */5") << minute << "*/5"
                                    << "0";
        QTest::newRow("minute empty") << minute << ""
                                      << "0";
        QTest::newRow("hour abc") << hour << "abc"
                                  << "0";
        QTest::newRow("hour 23") << hour << "23"
                                 << "23";
        // Hours end at 23, so 24 is not read as midnight of the next day but falls back like any
        // other number out of range. The result happens to be "0" as well.
        QTest::newRow("hour 24") << hour << "24"
                                 << "0";
        QTest::newRow("hour *") << hour << "*"
                                << "*";
        // Days of the month start at 1, so the fallback here is "1" and not "0". The same goes for
        // 0, -3 and 32.
        QTest::newRow("day of month abc") << dayOfMonth << "abc"
                                          << "1";
        QTest::newRow("day of month 0") << dayOfMonth << "0"
                                        << "1";
        QTest::newRow("day of month -3") << dayOfMonth << "-3"
                                         << "1";
        QTest::newRow("day of month 15") << dayOfMonth << "15"
                                         << "15";
        QTest::newRow("day of month 31") << dayOfMonth << "31"
                                         << "31";
        QTest::newRow("day of month 32") << dayOfMonth << "32"
                                         << "1";
        QTest::newRow("day of month *") << dayOfMonth << "*"
                                        << "*";
        // A month name is turned into its number, counted from 1, while a number from 1 to 12 is
        // kept as it is.
        QTest::newRow("month February") << month << "February"
                                        << "2";
        QTest::newRow("month January") << month << "January"
                                       << "1";
        QTest::newRow("month December") << month << "December"
                                        << "12";
        QTest::newRow("month 12") << month << "12"
                                  << "12";
        QTest::newRow("month 13") << month << "13"
                                  << "1";
        QTest::newRow("month 0") << month << "0"
                                 << "1";
        QTest::newRow("month *") << month << "*"
                                 << "*";
        // Names are matched in full and with their case. "february" is no month name and no number
        // either, so it gets the fallback "1" and not "2".
        QTest::newRow("month february, not the exact name") << month << "february"
                                                            << "1";
        QTest::newRow("month Feb") << month << "Feb"
                                   << "1";
        // Sunday is stored as "0" although it stands last in the list of days. The other names
        // give 1 for Monday to 6 for Saturday.
        QTest::newRow("day of week Sunday") << dayOfWeek << "Sunday"
                                            << "0";
        QTest::newRow("day of week Monday") << dayOfWeek << "Monday"
                                            << "1";
        QTest::newRow("day of week Saturday") << dayOfWeek << "Saturday"
                                              << "6";
        QTest::newRow("day of week 3") << dayOfWeek << "3"
                                       << "3";
        // The range is 0 to 7, with both ends meaning Sunday. A typed 7 stays "7" and is not
        // rewritten to "0"; 8 is the first number to fall back.
        QTest::newRow("day of week 7") << dayOfWeek << "7"
                                       << "7";
        QTest::newRow("day of week 8") << dayOfWeek << "8"
                                       << "0";
        QTest::newRow("day of week 0") << dayOfWeek << "0"
                                       << "0";
        QTest::newRow("day of week -1") << dayOfWeek << "-1"
                                        << "0";
        QTest::newRow("day of week *") << dayOfWeek << "*"
                                       << "*";
        QTest::newRow("day of week abc") << dayOfWeek << "abc"
                                         << "0";
        // The two spaces in the path must survive. Text columns are stored without trimming,
        // joining of spaces or checks.
        QTest::newRow("resource as given") << int(LocalScheduleFile::Resource) << "/home/My  Files"
                                           << "/home/My  Files";
        // "f" is none of the types the editor offers, yet it is stored, because the limit to the
        // listed types lies in the combo box and not in setData().
        QTest::newRow("type as given") << int(LocalScheduleFile::Type) << "f"
                                       << "f";
        QTest::newRow("crypt as given") << int(LocalScheduleFile::Crypt) << "AES-256-CBC"
                                        << "AES-256-CBC";
        QTest::newRow("script as given") << int(LocalScheduleFile::Script) << "-"
                                         << "-";
        QTest::newRow("name as given") << int(LocalScheduleFile::Name) << " Daily  \"x\" "
                                       << " Daily  \"x\" ";
        QTest::newRow("name empty") << int(LocalScheduleFile::Name) << ""
                                    << "";
        // The text matches neither a name nor a system name, so it is stored unchanged. As
        // storing() compares the entire row, this also shows that the resource stays
        // "/home/quilo".
        QTest::newRow("module unknown, as given") << int(LocalScheduleFile::Module) << "Tape drive"
                                                  << "Tape drive";
        QTest::newRow("module system name of no module, as given")
            << int(LocalScheduleFile::Module) << "tape_drive"
            << "tape_drive";
    }
    void storing()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        auto model = table(serviceModules(), {storedRow});
        // setData() has to report success even when it stores something other than the value it
        // was given, as with minute "75".
        QVERIFY(model->setData(model->index(0, column), value, Qt::EditRole));
        // The expected table differs from the original in one cell, so a change that spills into
        // another column fails the test too.
        QList<QStringList> expected{rowWith(column, stored)};
        QCOMPARE(StoredCells::texts(*model), expected);
    }

    // Choosing another module stores its system name and puts its default
    // resource in the row; choosing the row's own module changes nothing.
    void choosingAModule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("resource");
        // The name shown to the user is turned into the system name, and the resource
        // "/home/quilo" gives way to the module's default "/dev/sda".
        QTest::newRow("a module of paths") << "Block devices"
                                           << "block_devices"
                                           << "/dev/sda";
        QTest::newRow("a module of items") << "Mail"
                                           << "mail"
                                           << "INBOX";
        // Had the default been applied here, the resource would have become "/". Picking the
        // current module again must not throw away a path the user entered.
        QTest::newRow("the row's own module keeps the resource") << "File system"
                                                                 << "filesystem"
                                                                 << "/home/quilo";
        QTest::newRow("the row's own module by its system name") << "filesystem"
                                                                 << "filesystem"
                                                                 << "/home/quilo";
        QTest::newRow("name and system name alike") << "tape"
                                                    << "tape"
                                                    << "drive0";
        // An unknown text has no default resource to offer, so the old resource stays while the
        // text itself is stored.
        QTest::newRow("not a module name") << "Mail box"
                                           << "Mail box"
                                           << "/home/quilo";
        // A system name is accepted like a name and brings the default resource with it.
        QTest::newRow("a module by its system name") << "block_devices"
                                                     << "block_devices"
                                                     << "/dev/sda";
        QTest::newRow("a module of items by its system name") << "mail"
                                                              << "mail"
                                                              << "INBOX";
    }
    void choosingAModule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, module);
        QFETCH(QString, resource);
        // Two equal rows, of which only the second is edited. If the resource were written to the
        // wrong row, the comparison with the untouched storedRow would show it.
        auto model = table(serviceModules(), {storedRow, storedRow});
        QVERIFY(model->setData(model->index(1, LocalScheduleFile::Module), chosen, Qt::EditRole));
        QStringList changed = rowWith(LocalScheduleFile::Module, module);
        changed[LocalScheduleFile::Resource] = resource;
        QCOMPARE(StoredCells::texts(*model), (QList<QStringList>{storedRow, changed}));
    }

    // Two modules of one name: the first one counts.
    void moduleNamesTwice()
    {
        // The row starts with "filesystem", which is in neither entry, so choosing "Disk" is a
        // real change of module and the default resource is applied.
        auto model =
            table({module("Disk", "disk_a", true, "/a"), module("Disk", "disk_b", true, "/b")}, {storedRow});
        QVERIFY(model->setData(model->index(0, LocalScheduleFile::Module), "Disk", Qt::EditRole));
        QCOMPARE(model->item(0, LocalScheduleFile::Module)->text(), QString("disk_a"));
        QCOMPARE(model->item(0, LocalScheduleFile::Resource)->text(), QString("/a"));
        QCOMPARE(model->index(0, LocalScheduleFile::Module).data().toString(), QString("Disk"));
    }

    // What the table shows for a stored text.
    void showing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const int module = LocalScheduleFile::Module;
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        QTest::newRow("module by its name") << module << "block_devices"
                                            << "Block devices";
        QTest::newRow("module unknown") << module << "tape_library"
                                        << "tape_library";
        // Stored texts are looked up by system name only. "Mail" is a name, so it is not found and
        // is shown as it stands.
        QTest::newRow("module name stored, not a system name") << module << "Mail"
                                                               << "Mail";
        QTest::newRow("module empty") << module << ""
                                      << "";
        // Here months[number] works for all twelve numbers: number 1 gives "January" and number 12
        // gives "December".
        for (int number = 1; number <= 12; ++number)
            QTest::addRow("month %d", number) << month << QString::number(number) << months[number];
        QTest::newRow("month *") << month << "*"
                                 << "*";
        // A number outside 1 to 12 is shown as stored. The fallback to "1" belongs to storing and
        // must not hide what a row really holds.
        QTest::newRow("month 13") << month << "13"
                                  << "13";
        QTest::newRow("month 0") << month << "0"
                                 << "0";
        QTest::newRow("month jan") << month << "jan"
                                   << "jan";
        QTest::newRow("day of week *") << dayOfWeek << "*"
                                       << "*";
        // Stops at 6 because Sunday has two stored forms, "0" and "7", which get rows of their own
        // below.
        for (int number = 1; number <= 6; ++number)
            QTest::addRow("day of week %d", number) << dayOfWeek << QString::number(number) << days[number];
        QTest::newRow("day of week 0") << dayOfWeek << "0"
                                       << "Sunday";
        QTest::newRow("day of week 7") << dayOfWeek << "7"
                                       << "Sunday";
        QTest::newRow("day of week mon, not a number") << dayOfWeek << "mon"
                                                       << "mon";
        // Only a single number is turned into a name. A range is shown untouched, not as "Monday"
        // after its first digit.
        QTest::newRow("day of week 1-5, not one number") << dayOfWeek << "1-5"
                                                         << "1-5";
        QTest::newRow("day of week 8") << dayOfWeek << "8"
                                       << "8";
        QTest::newRow("day of week -1") << dayOfWeek << "-1"
                                        << "-1";
        // The same "2" would read "February" or "Tuesday" in the neighbouring columns. This row
        // and the next make sure that names appear only in the columns they belong to.
        QTest::newRow("day of month 2, not a month") << int(LocalScheduleFile::DayOfMonth) << "2"
                                                     << "2";
        QTest::newRow("minute 7, not a day") << int(LocalScheduleFile::Minute) << "7"
                                             << "7";
        QTest::newRow("resource as stored") << int(LocalScheduleFile::Resource) << "/home/My Files"
                                            << "/home/My Files";
        QTest::newRow("script as stored") << int(LocalScheduleFile::Script) << "none"
                                          << "none";
    }
    void showing()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        auto model = table(serviceModules(), {rowWith(column, stored)});
        QCOMPARE(model->index(0, column).data(Qt::DisplayRole).toString(), shown);
        // An editor reads the stored text, not the shown one.
        QCOMPARE(model->index(0, column).data(Qt::EditRole).toString(), stored);
        // The item is asked directly, without the model's data(). It still holds the stored text,
        // so the names are made while reading and never written into the cells.
        QCOMPARE(model->item(0, column)->text(), stored);
    }

    // A row whose module the service does not know is red, all of it.
    void background_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<bool>("red");
        QTest::newRow("a known module") << "filesystem" << false;
        QTest::newRow("a module of items") << "mail" << false;
        QTest::newRow("an unknown module") << "tape_library" << true;
        // An empty system name matches no module, so it counts as unknown and not as a case of its
        // own.
        QTest::newRow("no module") << "" << true;
    }
    void background()
    {
        QFETCH(QString, module);
        QFETCH(bool, red);
        // The row under test lies between two rows of a known module, which must stay uncoloured
        // whatever the middle one does.
        auto model =
            table(serviceModules(), {storedRow, rowWith(LocalScheduleFile::Module, module), storedRow});
        for (int column = 0; column < LocalScheduleFile::ColumnCount; ++column) {
            QCOMPARE(isRed(model->index(1, column).data(Qt::BackgroundRole)), red);
            QVERIFY(!isRed(model->index(0, column).data(Qt::BackgroundRole)));
            QVERIFY(!isRed(model->index(2, column).data(Qt::BackgroundRole)));
        }
    }

    // No module list at all: every row is unknown.
    void noModules()
    {
        // The model gets a pointer to an empty list here, not a null pointer.
        auto model = table({}, {storedRow});
        QCOMPARE(model->index(0, LocalScheduleFile::Module).data().toString(), QString("filesystem"));
        QVERIFY(isRed(model->index(0, LocalScheduleFile::Name).data(Qt::BackgroundRole)));
        // Without modules there is nothing to translate "File system" into, so the name itself is
        // stored and the resource is left alone.
        QVERIFY(model->setData(model->index(0, LocalScheduleFile::Module), "File system", Qt::EditRole));
        QCOMPARE(model->item(0, LocalScheduleFile::Module)->text(), QString("File system"));
        QCOMPARE(model->item(0, LocalScheduleFile::Resource)->text(), QString("/home/quilo"));
    }

    // The modules reported after the table was made replace those it was
    // made with.
    void modulesReplaced()
    {
        // Before the change the second row is the known one and the first is red; after it the two
        // swap roles. Columns are given by number here: 0 is the module and 6 the resource.
        auto model = table({module("Old", "old", true, "/old")}, {storedRow, rowWith(0, "old")});
        QCOMPARE(model->index(1, 0).data().toString(), QString("Old"));
        QVERIFY(isRed(model->index(0, 0).data(Qt::BackgroundRole)));

        // The rows are not filled again. The same stored texts get other names and colours, so
        // both must be worked out from the current list whenever a cell is read.
        model->setModules(serviceModules());
        QCOMPARE(model->index(0, 0).data().toString(), QString("File system"));
        QVERIFY(!isRed(model->index(0, 0).data(Qt::BackgroundRole)));
        QCOMPARE(model->index(1, 0).data().toString(), QString("old"));
        // Read from a column other than the module, since the colour belongs to the whole row.
        QVERIFY(isRed(model->index(1, 5).data(Qt::BackgroundRole)));

        // "Old" was a valid name in the former list. It is now stored as typed instead of becoming
        // "old", which shows that storing uses the current list as well.
        QVERIFY(model->setData(model->index(1, 0), "Old", Qt::EditRole));
        QCOMPARE(model->item(1, 0)->text(), QString("Old"));
        QVERIFY(model->setData(model->index(1, 0), "Mail", Qt::EditRole));
        QCOMPARE(model->item(1, 0)->text(), QString("mail"));
        QCOMPARE(model->item(1, 6)->text(), QString("INBOX"));
    }

    // The table keeps its own copy of the modules it was made with.
    void modulesCopied()
    {
        std::vector<hv_module> modules = serviceModules();
        local_schedule_model model(nullptr, &modules);
        model.setColumnCount(LocalScheduleFile::ColumnCount);
        QList<QStandardItem*> items;
        for (const QString& text : storedRow)
            items << new QStandardItem(text);
        model.appendRow(items);
        // If the model still read the caller's list, it would find no modules now and show
        // "filesystem" instead of the name.
        modules.clear();
        QCOMPARE(model.index(0, 0).data().toString(), QString("File system"));
    }

    // Each column's choices, shown as the table shows them: month and day
    // names, module names.
    void editorChoices_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("month") << int(LocalScheduleFile::Month) << months;
        QTest::newRow("day of week") << int(LocalScheduleFile::DayOfWeek) << days;
        QTest::newRow("type") << int(LocalScheduleFile::Type) << types;
        // "nocrypt" is a fixed first entry; the reported algorithms follow in the order in which
        // they were given.
        QTest::newRow("crypt: nocrypt and the algorithms")
            << int(LocalScheduleFile::Crypt) << QStringList{"nocrypt", "AES-256-CBC", "gost"};
        QTest::newRow("module") << int(LocalScheduleFile::Module) << moduleNames;
    }
    void editorChoices()
    {
        QFETCH(int, column);
        QFETCH(QStringList, shown);
        // A row whose value is among the choices, so that none is added.
        QStringList row = storedRow;
        row[LocalScheduleFile::Month] = "*";
        row[LocalScheduleFile::DayOfWeek] = "*";
        Editing editing(row, column);
        // The editor has to be a child of the widget passed in, or it would open as a window of
        // its own instead of inside the table.
        QCOMPARE(editing.combo->parentWidget(), &editing.parent);
        // The user can only pick from the list. That is why a stored value outside it needs an
        // entry of its own, as the next test checks.
        QVERIFY(!editing.combo->isEditable());
        QCOMPARE(editing.shownChoices(), shown);
    }

    // The editor opens on the value the cell stores, matched by what is
    // stored; a value that is not among the choices (a range, a name the
    // file holds, an algorithm or module the service does not offer) is
    // offered first, as the table shows it. Closing the editor on it stores
    // nothing and marks nothing.
    void editorOpensOnTheStoredValue_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        // The number of entries tells whether one was added. The regular counts are 13 months, 8
        // days, 3 types, 3 crypt entries and 4 modules; a stored value outside the list makes it
        // one more, so month "jun" gives 14.
        QTest::addColumn<int>("choices");
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        const int type = LocalScheduleFile::Type;
        const int crypt = LocalScheduleFile::Crypt;
        const int module = LocalScheduleFile::Module;
        QTest::newRow("month 2") << month << "2"
                                 << "February" << 13;
        QTest::newRow("month 12") << month << "12"
                                  << "December" << 13;
        QTest::newRow("month *") << month << "*"
                                 << "*" << 13;
        QTest::newRow("month jun") << month << "jun"
                                   << "jun" << 14;
        QTest::newRow("month 6-8") << month << "6-8"
                                   << "6-8" << 14;
        QTest::newRow("day of week 0") << dayOfWeek << "0"
                                       << "Sunday" << 8;
        QTest::newRow("day of week 6") << dayOfWeek << "6"
                                       << "Saturday" << 8;
        QTest::newRow("day of week 1-5") << dayOfWeek << "1-5"
                                         << "1-5" << 9;
        // Shown as "Sunday" but stored as "7", while the regular Sunday entry stands for "0". As
        // matching goes by the stored value, a ninth entry is added and two entries read "Sunday".
        // This lets the editor close without turning "7" into "0".
        QTest::newRow("day of week 7") << dayOfWeek << "7"
                                       << "Sunday" << 9;
        QTest::newRow("type incremental") << type << "incremental"
                                          << "incremental" << 3;
        QTest::newRow("type differential") << type << "differential"
                                           << "differential" << 3;
        QTest::newRow("type full") << type << "full"
                                   << "full" << 3;
        // Types are compared with their case, so this text is not the regular "incremental" and
        // becomes a fourth entry.
        QTest::newRow("type in capitals") << type << "INCREMENTAL"
                                          << "INCREMENTAL" << 4;
        QTest::newRow("type unknown") << type << "weekly"
                                      << "weekly" << 4;
        QTest::newRow("crypt in the list") << crypt << "gost"
                                           << "gost" << 3;
        QTest::newRow("crypt nocrypt") << crypt << "nocrypt"
                                       << "nocrypt" << 3;
        QTest::newRow("crypt not in the list") << crypt << "blowfish"
                                               << "blowfish" << 4;
        QTest::newRow("module by system name") << module << "block_devices"
                                               << "Block devices" << 4;
        QTest::newRow("module whose name is its system name") << module << "tape"
                                                              << "tape" << 4;
        QTest::newRow("module unknown") << module << "tape_library"
                                        << "tape_library" << 5;
    }
    void editorOpensOnTheStoredValue()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QFETCH(int, choices);
        Editing editing(rowWith(column, stored), column);
        QCOMPARE(editing.combo->currentText(), current);
        QCOMPARE(editing.combo->count(), choices);

        // The texts alone would not reveal a cell that was changed and then changed back, so the
        // signals are counted too. The connection is made after the editor is set up, so only
        // setModelData() is measured.
        int changed = 0;
        QObject::connect(editing.model.get(), &QStandardItemModel::itemChanged, [&changed] { ++changed; });
        editing.delegate->setModelData(editing.combo.get(), editing.model.get(), editing.index(column));
        QCOMPARE(StoredCells::texts(*editing.model), QList<QStringList>{rowWith(column, stored)});
        QCOMPARE(changed, 0);
    }

    // The choice is stored through the table, as the column stores it.
    void editorStores_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("chosen");
        // Holds the complete row expected afterwards, because choosing a module changes two cells.
        QTest::addColumn<QStringList>("row");
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        QTest::newRow("month February") << month << "February" << rowWith(month, "2");
        QTest::newRow("month December") << month << "December" << rowWith(month, "12");
        QTest::newRow("month *") << month << "*" << rowWith(month, "*");
        QTest::newRow("day of week Sunday") << dayOfWeek << "Sunday" << rowWith(dayOfWeek, "0");
        QTest::newRow("day of week Saturday") << dayOfWeek << "Saturday" << rowWith(dayOfWeek, "6");
        QTest::newRow("day of week *") << dayOfWeek << "*" << rowWith(dayOfWeek, "*");
        QTest::newRow("type differential") << int(LocalScheduleFile::Type) << "differential"
                                           << rowWith(LocalScheduleFile::Type, "differential");
        QTest::newRow("crypt gost") << int(LocalScheduleFile::Crypt) << "gost"
                                    << rowWith(LocalScheduleFile::Crypt, "gost");
        // Choosing "Mail" in the editor must have the same effect as setData() with that name: the
        // system name "mail" is stored and the resource becomes "INBOX".
        QStringList mail = rowWith(LocalScheduleFile::Module, "mail");
        mail[LocalScheduleFile::Resource] = "INBOX";
        QTest::newRow("module Mail") << int(LocalScheduleFile::Module) << "Mail" << mail;
    }
    void editorStores()
    {
        QFETCH(int, column);
        QFETCH(QString, chosen);
        QFETCH(QStringList, row);
        Editing editing(storedRow, column);
        // findText() gives -1 when no entry has this text, and the combo box would then have no
        // current entry. The comparison on the next line stops the test in that case.
        editing.combo->setCurrentIndex(editing.combo->findText(chosen));
        QCOMPARE(editing.combo->currentText(), chosen);
        editing.delegate->setModelData(editing.combo.get(), editing.model.get(), editing.index(column));
        QCOMPARE(StoredCells::texts(*editing.model), QList<QStringList>{row});
    }

    // The editor must cover exactly the cell rectangle that the view passes in the style option.
    void editorGeometry()
    {
        // The delegate takes its choices through a pointer here, not through configureEditor().
        // The list is declared first so that it outlives the delegate.
        QStringList list{"full", "incremental", "differential"};
        ComboBoxDelegate delegate(nullptr, &list);
        auto model = table(serviceModules(), {storedRow});
        const QModelIndex index = model->index(0, LocalScheduleFile::Type);
        QWidget parent;
        parent.resize(400, 300);
        // Declared after parent, so it is deleted first and the parent does not delete it again.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        QStyleOptionViewItem option;
        // Four different numbers, so that swapped coordinates or sizes would be noticed. The
        // rectangle ends at 137 by 65, well inside the parent of 400 by 300.
        option.rect = QRect(17, 42, 120, 23);
        delegate.updateEditorGeometry(editor.get(), option, index);
        QCOMPARE(editor->geometry(), QRect(17, 42, 120, 23));
    }
};

// Supplies main() with the application object that the widgets in these tests need. The moc file
// has to be included after the class, because Q_OBJECT is used in a source file and the generated
// code needs the full definition.
QTEST_MAIN(TestLocalScheduleModel)
#include "tst_local_schedule_model.moc"
