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

std::vector<hv_module> serviceModules()
{
    return {module("File system", "filesystem", true, "/"),
            module("Block devices", "block_devices", true, "/dev/sda"),
            module("Mail", "mail", false, "INBOX"), module("tape", "tape", false, "drive0")};
}

const QStringList storedRow{"filesystem",  "0",    "5",       "*",    "*",          "1",
                            "/home/quilo", "full", "nocrypt", "none", "Weekly home"};

// A table of one row per given row of stored texts, as the window fills it.
std::unique_ptr<local_schedule_model> table(std::vector<hv_module> modules, const QList<QStringList>& rows)
{
    auto model = std::make_unique<local_schedule_model>(nullptr, &modules);
    model->setColumnCount(LocalScheduleFile::ColumnCount);
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : texts)
            items << new QStandardItem(text);
        model->appendRow(items);
    }
    return model;
}

QStringList rowWith(int column, const QString& text)
{
    QStringList row = storedRow;
    row[column] = text;
    return row;
}

bool isRed(const QVariant& background)
{
    if (background.userType() == QMetaType::QColor)
        return background.value<QColor>() == QColor(Qt::red);
    if (background.userType() == QMetaType::QBrush)
        return background.value<QBrush>().color() == QColor(Qt::red) &&
               background.value<QBrush>().style() != Qt::NoBrush;
    return false;
}

const QStringList months{"*",    "January", "February",  "March",   "April",    "May",     "June",
                         "July", "August",  "September", "October", "November", "December"};
const QStringList days{"*", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const QStringList types{"full", "incremental", "differential"};
const QStringList cryptos{"nocrypt", "AES-256-CBC", "gost"};
const QStringList moduleNames{"File system", "Block devices", "Mail", "tape"};

// The combo box list of each column the window gives a delegate.
QStringList itemsOf(int column)
{
    switch (column) {
    case LocalScheduleFile::Module:
        return moduleNames;
    case LocalScheduleFile::Month:
        return months;
    case LocalScheduleFile::DayOfWeek:
        return days;
    case LocalScheduleFile::Type:
        return types;
    case LocalScheduleFile::Crypt:
        return cryptos;
    default:
        return {};
    }
}

} // namespace

class TestLocalScheduleModel : public QObject
{
    Q_OBJECT

private slots:
    // What a value typed or chosen into a cell is stored as.
    void storing_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        const int minute = LocalScheduleFile::Minute;
        const int hour = LocalScheduleFile::Hour;
        const int dayOfMonth = LocalScheduleFile::DayOfMonth;
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        QTest::newRow("minute 13") << minute << "13"
                                   << "13";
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
        QTest::newRow("hour 24") << hour << "24"
                                 << "0";
        QTest::newRow("hour *") << hour << "*"
                                << "*";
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
        QTest::newRow("month february, not the exact name") << month << "february"
                                                            << "1";
        QTest::newRow("month Feb") << month << "Feb"
                                   << "1";
        QTest::newRow("day of week Sunday") << dayOfWeek << "Sunday"
                                            << "0";
        QTest::newRow("day of week Monday") << dayOfWeek << "Monday"
                                            << "1";
        QTest::newRow("day of week Saturday") << dayOfWeek << "Saturday"
                                              << "6";
        QTest::newRow("day of week 3") << dayOfWeek << "3"
                                       << "3";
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
        QTest::newRow("resource as given") << int(LocalScheduleFile::Resource) << "/home/My  Files"
                                           << "/home/My  Files";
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
        QTest::newRow("module unknown, as given") << int(LocalScheduleFile::Module) << "Tape drive"
                                                  << "Tape drive";
        QTest::newRow("module system name, as given") << int(LocalScheduleFile::Module) << "mail"
                                                      << "mail";
    }
    void storing()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, stored);
        auto model = table(serviceModules(), {storedRow});
        QVERIFY(model->setData(model->index(0, column), value, Qt::EditRole));
        QList<QStringList> expected{rowWith(column, stored)};
        QCOMPARE(StoredCells::texts(*model), expected);
    }

    // Choosing a module stores its system name and puts its default
    // resource in the row.
    void choosingAModule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("resource");
        QTest::newRow("a module of paths") << "Block devices"
                                           << "block_devices"
                                           << "/dev/sda";
        QTest::newRow("a module of items") << "Mail"
                                           << "mail"
                                           << "INBOX";
        QTest::newRow("the row's own module") << "File system"
                                              << "filesystem"
                                              << "/";
        QTest::newRow("name and system name alike") << "tape"
                                                    << "tape"
                                                    << "drive0";
        QTest::newRow("not a module name") << "Mail box"
                                           << "Mail box"
                                           << "/home/quilo";
        QTest::newRow("a system name") << "block_devices"
                                       << "block_devices"
                                       << "/home/quilo";
    }
    void choosingAModule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, module);
        QFETCH(QString, resource);
        auto model = table(serviceModules(), {storedRow, storedRow});
        QVERIFY(model->setData(model->index(1, LocalScheduleFile::Module), chosen, Qt::EditRole));
        QStringList changed = rowWith(LocalScheduleFile::Module, module);
        changed[LocalScheduleFile::Resource] = resource;
        QCOMPARE(StoredCells::texts(*model), (QList<QStringList>{storedRow, changed}));
    }

    // Two modules of one name: the first one counts.
    void moduleNamesTwice()
    {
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
        QTest::newRow("module name stored, not a system name") << module << "Mail"
                                                               << "Mail";
        QTest::newRow("module empty") << module << ""
                                      << "";
        for (int number = 1; number <= 12; ++number)
            QTest::addRow("month %d", number) << month << QString::number(number) << months[number];
        QTest::newRow("month *") << month << "*"
                                 << "*";
        QTest::newRow("month 13") << month << "13"
                                  << "13";
        QTest::newRow("month 0") << month << "0"
                                 << "0";
        QTest::newRow("month jan") << month << "jan"
                                   << "jan";
        QTest::newRow("day of week *") << dayOfWeek << "*"
                                       << "*";
        for (int number = 1; number <= 6; ++number)
            QTest::addRow("day of week %d", number) << dayOfWeek << QString::number(number) << days[number];
        QTest::newRow("day of week 0") << dayOfWeek << "0"
                                       << "Sunday";
        QTest::newRow("day of week 7") << dayOfWeek << "7"
                                       << "Sunday";
        QTest::newRow("day of week mon, not a number") << dayOfWeek << "mon"
                                                       << "Sunday";
        QTest::newRow("day of week 8") << dayOfWeek << "8"
                                       << "8";
        QTest::newRow("day of week -1") << dayOfWeek << "-1"
                                        << "-1";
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
        QTest::newRow("no module") << "" << true;
    }
    void background()
    {
        QFETCH(QString, module);
        QFETCH(bool, red);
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
        auto model = table({}, {storedRow});
        QCOMPARE(model->index(0, LocalScheduleFile::Module).data().toString(), QString("filesystem"));
        QVERIFY(isRed(model->index(0, LocalScheduleFile::Name).data(Qt::BackgroundRole)));
        QVERIFY(model->setData(model->index(0, LocalScheduleFile::Module), "File system", Qt::EditRole));
        QCOMPARE(model->item(0, LocalScheduleFile::Module)->text(), QString("File system"));
        QCOMPARE(model->item(0, LocalScheduleFile::Resource)->text(), QString("/home/quilo"));
    }

    // The modules reported after the table was made replace those it was
    // made with.
    void modulesReplaced()
    {
        auto model = table({module("Old", "old", true, "/old")}, {storedRow, rowWith(0, "old")});
        QCOMPARE(model->index(1, 0).data().toString(), QString("Old"));
        QVERIFY(isRed(model->index(0, 0).data(Qt::BackgroundRole)));

        model->setModules(serviceModules());
        QCOMPARE(model->index(0, 0).data().toString(), QString("File system"));
        QVERIFY(!isRed(model->index(0, 0).data(Qt::BackgroundRole)));
        QCOMPARE(model->index(1, 0).data().toString(), QString("old"));
        QVERIFY(isRed(model->index(1, 5).data(Qt::BackgroundRole)));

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
        modules.clear();
        QCOMPARE(model.index(0, 0).data().toString(), QString("File system"));
    }

    void editorItems()
    {
        QStringList list = months;
        ComboBoxDelegate delegate(nullptr, &list);
        list.clear();
        QCOMPARE(delegate.items(), months);

        QWidget parent;
        auto model = table(serviceModules(), {storedRow});
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(),
                                                              model->index(0, LocalScheduleFile::Month)));
        auto* combo = qobject_cast<QComboBox*>(editor.get());
        QVERIFY(combo);
        QCOMPARE(combo->parentWidget(), &parent);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, months);
        QVERIFY(!combo->isEditable());
    }

    // The editor opens on the stored text when it is one of the choices,
    // on the first choice otherwise.
    void editorOpens_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        const int month = LocalScheduleFile::Month;
        const int dayOfWeek = LocalScheduleFile::DayOfWeek;
        const int type = LocalScheduleFile::Type;
        const int crypt = LocalScheduleFile::Crypt;
        const int module = LocalScheduleFile::Module;
        QTest::newRow("month 2") << month << "2"
                                 << "*";
        QTest::newRow("month 12") << month << "12"
                                  << "*";
        QTest::newRow("month *") << month << "*"
                                 << "*";
        QTest::newRow("day of week 0") << dayOfWeek << "0"
                                       << "*";
        QTest::newRow("type incremental") << type << "incremental"
                                          << "incremental";
        QTest::newRow("type differential") << type << "differential"
                                           << "differential";
        QTest::newRow("type full") << type << "full"
                                   << "full";
        QTest::newRow("type in capitals") << type << "INCREMENTAL"
                                          << "full";
        QTest::newRow("type unknown") << type << "weekly"
                                      << "full";
        QTest::newRow("crypt in the list") << crypt << "gost"
                                           << "gost";
        QTest::newRow("crypt not in the list") << crypt << "blowfish"
                                               << "nocrypt";
        QTest::newRow("module by system name") << module << "block_devices"
                                               << "File system";
        QTest::newRow("module whose name is its system name") << module << "tape"
                                                              << "tape";
        QTest::newRow("module unknown") << module << "tape_library"
                                        << "File system";
    }
    void editorOpens()
    {
        QFETCH(int, column);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        QStringList list = itemsOf(column);
        ComboBoxDelegate delegate(nullptr, &list);
        auto model = table(serviceModules(), {rowWith(column, stored)});
        const QModelIndex index = model->index(0, column);
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        delegate.setEditorData(editor.get(), index);
        QCOMPARE(static_cast<QComboBox*>(editor.get())->currentText(), current);
    }

    // The choice is stored through the table, as the column stores it.
    void editorStores_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("chosen");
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
        QStringList mail = rowWith(LocalScheduleFile::Module, "mail");
        mail[LocalScheduleFile::Resource] = "INBOX";
        QTest::newRow("module Mail") << int(LocalScheduleFile::Module) << "Mail" << mail;
    }
    void editorStores()
    {
        QFETCH(int, column);
        QFETCH(QString, chosen);
        QFETCH(QStringList, row);
        QStringList list = itemsOf(column);
        ComboBoxDelegate delegate(nullptr, &list);
        auto model = table(serviceModules(), {storedRow});
        const QModelIndex index = model->index(0, column);
        QWidget parent;
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        delegate.setEditorData(editor.get(), index);
        auto* combo = static_cast<QComboBox*>(editor.get());
        combo->setCurrentIndex(combo->findText(chosen));
        QCOMPARE(combo->currentText(), chosen);
        delegate.setModelData(editor.get(), model.get(), index);
        QCOMPARE(StoredCells::texts(*model), QList<QStringList>{row});
    }

    void editorGeometry()
    {
        QStringList list = types;
        ComboBoxDelegate delegate(nullptr, &list);
        auto model = table(serviceModules(), {storedRow});
        const QModelIndex index = model->index(0, LocalScheduleFile::Type);
        QWidget parent;
        parent.resize(400, 300);
        std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
        QStyleOptionViewItem option;
        option.rect = QRect(17, 42, 120, 23);
        delegate.updateEditorGeometry(editor.get(), option, index);
        QCOMPARE(editor->geometry(), QRect(17, 42, 120, 23));
    }
};

QTEST_MAIN(TestLocalScheduleModel)
#include "tst_local_schedule_model.moc"
