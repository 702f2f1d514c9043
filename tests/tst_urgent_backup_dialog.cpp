// The urgent backup of one resource, as a user asks for it, against the
// stand-in service: what the form offers, what it refuses and says, and the
// exact messages the service receives.

#include "ArchiveCodec.h"
#include "DialogTestBase.h"
#include "Dialog_Urgent_Backup.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ResourceChoice.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "hv_module_setting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using hvsim::Fault;
using Dialog = Dialog_Urgent_Backup;
using Choice = ResourceChoice;

// Registers the chooser kind with QVariant, so that the "chooser" column of resourceChooser_data
// can hold it and QFETCH can take it out again. The macro specialises a Qt template, so it has to
// stand at global scope, before the first use of the type in a column.
Q_DECLARE_METATYPE(Choice::Chooser)

namespace {

// How the user puts another resource in the line after agreeing to
// archiving.
enum class ResourceChange
{
    // "..." and the client's browser: up from /home, into etc, Ok.
    BrowseToEtc,
    // "..." and the browser, cancelled.
    BrowseCancelled,
    // "..." and the module's resource list: the database named.
    PickAnalytics,
    // PostgreSQL's default resource is already "main", so this goes through the whole resource
    // list and ends with the text it began with. It tells a change of resource from a mere use of
    // the chooser.
    PickMain,
    // Typed over the resource, where the line is editable.
    TypeEtc,
};

} // namespace

// The unnamed namespace is closed before this line and opened again after it, because the macro
// works only at global scope. Without it the "change" column of
// archivingConsentFollowsTheResource_data would not compile.
Q_DECLARE_METATYPE(ResourceChange)

namespace {

// These texts are compared letter for letter with what the dialog shows, spelling included.
// receiveFailure and archivingWarning are also the keys languageChange looks up in the Russian
// translation, so a wording changed on one side alone fails the tests.
const QString sendFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to send message to client's process");
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
const QString emptyResourceText =
    QStringLiteral("Can't send a request to create an urgent backup for empty resource");
const QString emptySystemNameText =
    QStringLiteral("Can't send a request to create an urgent backup with empty module_system_name");
// "Contains or forms" covers two cases: a resource with the whole separator inside it, and one
// that makes a separator only together with the colons of the separator next to it. refusals_data
// has rows for both.
const QString separatorText =
    QStringLiteral("Can't send a request to create an urgent backup: the resource contains or forms "
                   "\":SEPARATE:\", which separates the fields of the request");
const QString archivingWarning = QStringLiteral(
    "Current resource will be removed from the host after the urgent backup task is completed.");

// The first entry is the one the form opens with, so rows that leave the cipher alone expect
// "nocrypt" in their request. The rows that choose a cipher name the other two.
const QStringList algorithms{"nocrypt", "aes-256-cbc", "gost89"};

// Three of the arguments steer the form: defaultResource is what the line shows once the module is
// selected, archiving decides whether the check box is visible, and filesystem separates the
// modules whose "..." asks for the client's browser from those that ask for the module's own list.
hv_module module(const char* name, const char* systemName, bool filesystem, const char* defaultResource,
                 bool archiving)
{
    hv_module m;
    m.name = name;
    m.system_name = systemName;
    m.filesystem = filesystem;
    m.default_resource = defaultResource;
    m.archiving_supported = archiving;
    return m;
}

// Indexes of the modules below, as the resource type combo box lists them.
enum ModuleIndex
{
    // The values are positions in the list testModules() returns, counted from 0, and go straight
    // into setCurrentIndex(). Both lists have to keep the same order: moving a module in one alone
    // would run the data rows against the wrong module.
    FileSystem,
    BlockDevices,
    PostgreSQL,
    Raw,
    Nameless,
};

// The first three are the stand-in service's modules too.
std::vector<hv_module> testModules()
{
    // Between them the modules reach the form's different states. Raw has no default resource, so
    // Ok starts disabled; Nameless has a resource but an empty system name, which is how that
    // refusal is reached with Ok enabled; Block devices has a path for a resource but no
    // archiving.
    return {module("File system", "filesystem", true, "/home", true),
            module("Block devices", "block_devices", true, "/dev/sda", false),
            module("PostgreSQL", "postgresql", false, "main", true), module("Raw", "raw", false, "", false),
            module("Nameless", "", false, "disk0", false)};
}

// The module settings that follow every urgent backup: none, as Boost
// writes an empty list of them.
QByteArray noSettings()
{
    // The expected bytes are made by encoding an empty vector, not written out here, so they
    // follow the archive format. Sent requests are compared with this as their second message: the
    // settings go out even when there are none.
    return DialogTestBase::bytes(ArchiveCodec::encode(std::vector<hv_module_setting>()));
}

} // namespace

// Drives the real dialog over the test queues. A test opens it with open(), works its widgets,
// presses Ok or Cancel, and then compares two records: the dialogs the modal driver saw and the
// messages the service received. Modal dialogs block the click that raises them, so their answers
// are queued with driver() beforehand. init() and cleanup() give each test a new module list and
// no dialog left over.
class TestUrgentBackupDialog : public DialogTestBase
{
    Q_OBJECT

private:
    // The dialog gets the address of this vector, not a vector of its own. Being declared before
    // `dialog`, it is destroyed after it.
    std::vector<hv_module> modules;
    // Null until a test opens the dialog, and again after cleanup(). It outlives the test function
    // itself, so results such as result() and isVisible() can be read after the dialog has closed.
    std::unique_ptr<Dialog> dialog;

    QWidget* dialogUnderTest() const override { return dialog.get(); }

    // The dialog as the main window opens it, shown, over the open queues.
    Dialog& open(const QStringList& ciphers = algorithms, const std::vector<hv_module>* list = nullptr)
    {
        // A null `list` stands for the fixture's own modules, so open() cannot pass "no list" on
        // to the dialog; withoutModules() constructs the dialog itself for that reason.
        dialog = std::make_unique<Dialog>(nullptr, queues().receiveQueue(), queues().sendQueue(),
                                          list ? list : &modules, ciphers);
        // The dialog has to be shown before visibility is tested: isVisible() of a child is false
        // while its window is hidden, whatever the module supports.
        dialog->show();
        return *dialog;
    }

    // These accessors look the widget up by its object name at each call and keep no pointer, so
    // they follow the dialog opened last. They need an open dialog.
    QLineEdit* lineResource() const { return field<QLineEdit>("lineResource"); }
    QComboBox* comboResourceType() const { return field<QComboBox>("comboResourceType"); }
    QCheckBox* checkArchiving() const { return field<QCheckBox>("checkArchiving"); }
    QPushButton* chooseButton() const { return field<QPushButton>("pushSelectResource"); }

    // Ticks Archiving; the warning it raises is answered `answer`.
    void tickArchiving(const QString& answer)
    {
        // The answer has to be queued before the click: the warning is modal, so click() does not
        // return until it has been closed. When this function returns, the box already has its
        // final state, ticked after "Yes" and unticked after "No".
        driver().answer(answer);
        checkArchiving()->click();
    }

    // The urgent backup the service received, as bytes: the request
    // message, then each message that followed it. The choosers' own
    // requests are not counted.
    QList<QByteArray> urgentBackupRequest()
    {
        // Filters the service's record afresh at each call, because it is used twice: as the
        // condition polled below and then to fetch the result.
        const auto urgent = [this] {
            std::vector<hvsim::RecordedRequest> found;
            for (const hvsim::RecordedRequest& request : service().requests()) {
                // rfind with position 0 can match only at the start of the message, so this is a
                // "starts with" test that does not search the rest of it.
                if (request.message.rfind("URGENT BACKUP:", 0) == 0)
                    found.push_back(request);
            }
            return found;
        };
        // The request may reach the service's record a little after the dialog has closed, so it
        // is waited for, up to 5 seconds. On failure a one-element list with a readable note is
        // returned, which then appears in the caller's failed QCOMPARE.
        if (!QTest::qWaitFor([&urgent] { return !urgent().empty(); }, 5000))
            return {"(no urgent backup)"};
        const std::vector<hvsim::RecordedRequest> requests = urgent();
        // A second urgent backup is reported as, for example, "(2 urgent backups)" and not passed
        // over by taking the first.
        if (requests.size() != 1)
            return {"(" + QByteArray::number(int(requests.size())) + " urgent backups)"};
        return messagesOf(requests[0]);
    }

    // What the stand-in lists to the browser and the module's resource list.
    void serveChoices()
    {
        service().changeScenario([](hvsim::Scenario& s) {
            // Each list begins with its own path. BrowseToEtc depends on two entries: from "/home"
            // it takes ".." and lands in "/", then takes "etc" there. Without either entry the
            // double click finds no row.
            s.catalogs = {
                {"/", {"/", "etc", "home"}},
                {"/home", {"/home", "..", "user"}},
                {"/etc", {"/etc", "..", "hosts"}},
            };
            // Both maps are keyed by the module's system name, not the name shown in the combo
            // box. A resource is one string with its cells parted by "|": "main|12 MB" fills the
            // two headed columns, and pickResource() finds it by the first cell, "main".
            s.moduleHeaderLabels["postgresql"] = {"Database", "Size"};
            s.moduleResources["postgresql"] = {"main|12 MB", "analytics|3 MB"};
        });
    }

    // A double click on the row `name` of the browser `browser`.
    static void doubleClickRow(QWidget* browser, const QString& name)
    {
        auto* view = browser->findChild<QTreeView*>(QStringLiteral("treeView"));
        // If the view is missing the model stays null, the loop does not run and the warning at
        // the end is printed, in place of a crash inside the modal handler.
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        for (int row = 0; model && row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data().toString() != name)
                continue;
            const QPoint centre = view->visualRect(index).center();
            // The single click comes first because an item view accepts a double click only on the
            // index its last press landed on. visualRect() is in viewport coordinates, so both
            // events go to the viewport and not to the view.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
            // The double click can replace the rows with those of another directory, as the step
            // from ".." to "etc" in changeResource() relies on. The loop must not go on over the
            // old row numbers.
            return;
        }
        // The test goes on after this warning. The row that was not found shows up later, when the
        // resource in the request differs from the one expected.
        qWarning("no row %s in the browser", qPrintable(name));
    }

    // Chooses the row of the module's resource list whose first cell is
    // `name`, then Ok.
    static void pickResource(QWidget* selector, const QString& name)
    {
        auto* table = selector->findChild<QTableView*>(QStringLiteral("tableView"));
        const QAbstractItemModel* model = table ? table->model() : nullptr;
        for (int row = 0; model && row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name)
                table->selectRow(row);
        }
        // OK is pressed whether or not a row matched. With an unknown name no row is selected
        // here, and the difference has to show in what the dialog then holds.
        ModalDriver::press(selector, QStringLiteral("OK"));
    }

    // Puts another resource in the line the way `change` says.
    void changeResource(ResourceChange change)
    {
        switch (change) {
        case ResourceChange::BrowseToEtc:
            // The handler is registered before the click, since the browser runs modally inside
            // click(). Starting at "/home", ".." leads to "/" and "etc" to "/etc"; the request
            // then carries "/etc/", with a slash at the end, unlike the path typed by TypeEtc.
            driver().handleNext([](QWidget* browser) {
                doubleClickRow(browser, QStringLiteral(".."));
                doubleClickRow(browser, QStringLiteral("etc"));
                ModalDriver::press(browser, QStringLiteral("OK"));
            });
            chooseButton()->click();
            break;
        case ResourceChange::BrowseCancelled:
            driver().answer(QStringLiteral("Cancel"));
            chooseButton()->click();
            break;
        case ResourceChange::PickAnalytics:
        case ResourceChange::PickMain: {
            // The name is captured by value in the handler, which runs later, while the resource
            // list is open.
            const QString name = change == ResourceChange::PickAnalytics ? QStringLiteral("analytics")
                                                                         : QStringLiteral("main");
            driver().handleNext([name](QWidget* selector) { pickResource(selector, name); });
            chooseButton()->click();
            break;
        }
        case ResourceChange::TypeEtc:
            // The line opens read-only and would ignore the keys. The whole text is selected so
            // that typing replaces it; otherwise "/etc" would be added to "/home". The keys arrive
            // one by one, so the line passes through "/", "/e" and "/et" on its way, each of them
            // a change of resource.
            lineResource()->setReadOnly(false);
            lineResource()->setFocus();
            lineResource()->selectAll();
            QTest::keyClicks(lineResource(), QStringLiteral("/etc"));
            break;
        }
    }

    void verifyNothingSent()
    {
        // Looks in three places: the requests the service has recorded, those it still has
        // pending, and the queue itself, where a message not yet picked up would lie. A check that
        // fails here marks the test as failed but returns only from this function, not from the
        // test that called it.
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));
        std::vector<char> buffer(SystemLayout::messageSize);
        Dialog::Queue::size_type received = 0;
        unsigned int priority = 0;
        // try_receive() returns at once with false when the queue is empty, so nothing is waited
        // for. The buffer has the full message size because Boost throws when it is smaller than
        // the largest message the queue admits. A message found here is taken off the queue.
        QVERIFY(!queues().sendQueue()->try_receive(buffer.data(), buffer.size(), received, priority));
    }

private slots:
    void init() override
    {
        DialogTestBase::init();
        modules = testModules();
    }

    void cleanup() override
    {
        // The dialog goes first: it was constructed with the base class's queues, and must not
        // outlive what the base clean-up takes away.
        dialog.reset();
        DialogTestBase::cleanup();
    }

    // ------------------------------------------------------------ the form

    void formWidgets_data()
    {
        // `kind` is the exact class name, so a subclass put in the widget's place would fail.
        // `text` is compared only for labels and buttons; the combo boxes, the line edit and the
        // button box have an empty one that is not looked at.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");

        QTest::newRow("resource type label") << "label"
                                             << "QLabel"
                                             << "Resource type";
        QTest::newRow("resource type") << "comboResourceType"
                                       << "QComboBox" << QString();
        QTest::newRow("resource label") << "label_2"
                                        << "QLabel"
                                        << "Resource";
        QTest::newRow("resource") << "lineResource"
                                  << "QLineEdit" << QString();
        QTest::newRow("resource chooser") << "pushSelectResource"
                                          << "QPushButton"
                                          << "...";
        QTest::newRow("crypt label") << "label_3"
                                     << "QLabel"
                                     << "Crypt";
        QTest::newRow("crypt") << "comboCrypt"
                               << "QComboBox" << QString();
        QTest::newRow("archiving") << "checkArchiving"
                                   << "QCheckBox"
                                   << "Archiving";
        QTest::newRow("buttons") << "buttonBox"
                                 << "QDialogButtonBox" << QString();
    }

    void formWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        open();
        QWidget* widget = dialog->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
        // The check box and the "..." button are both QAbstractButton, so this one branch covers
        // them. QDialogButtonBox is not, and falls through both casts.
        if (auto* pressable = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(pressable->text(), text);
    }

    void openedForm()
    {
        open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Urgent backup"));
        QCOMPARE(dialog->size(), QSize(627, 191));
        // The combo box lists the modules' display names in the order of the vector, which is what
        // lets ModuleIndex serve as combo box indexes. The system names appear only in requests.
        QCOMPARE(items(comboResourceType()),
                 (QStringList{"File system", "Block devices", "PostgreSQL", "Raw", "Nameless"}));
        QCOMPARE(comboResourceType()->currentText(), QStringLiteral("File system"));
        QCOMPARE(lineResource()->text(), QStringLiteral("/home"));
        QVERIFY(lineResource()->isReadOnly());
        QCOMPARE(items(field<QComboBox>("comboCrypt")), algorithms);
        QCOMPARE(field<QComboBox>("comboCrypt")->currentText(), QStringLiteral("nocrypt"));
        QVERIFY(checkArchiving()->isVisible());
        QVERIFY(!checkArchiving()->isChecked());
        // No chooser given yet.
        QVERIFY(!chooseButton()->isEnabled());
        QVERIFY(button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(button(QDialogButtonBox::Cancel)->isEnabled());
        QCOMPARE(seenDialogs(), QStringList());
        verifyNothingSent();
    }

    void withoutModules_data()
    {
        QTest::addColumn<bool>("nullList");
        QTest::newRow("empty list") << false;
        QTest::newRow("no list") << true;
    }

    // Nothing to back up: no resource, so Ok stays disabled; Cancel works.
    void withoutModules()
    {
        QFETCH(bool, nullList);
        const std::vector<hv_module> none;
        dialog = std::make_unique<Dialog>(nullptr, queues().receiveQueue(), queues().sendQueue(),
                                          nullList ? nullptr : &none, algorithms);
        dialog->show();
        int chooserCalls = 0;
        // A chooser that would return a path is installed so that a silent "..." button can only
        // be due to the lack of a module, and not to the lack of a chooser.
        dialog->setResourceChooser([&](QWidget*, const Choice&) {
            ++chooserCalls;
            return std::optional<QString>(QStringLiteral("/chosen"));
        });
        QCOMPARE(comboResourceType()->count(), 0);
        QCOMPARE(lineResource()->text(), QString());
        chooseButton()->click();
        QCOMPARE(chooserCalls, 0);
        QVERIFY(!button(QDialogButtonBox::Ok)->isEnabled());
        button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        verifyNothingSent();
    }

    void moduleChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("archivingShown");
        QTest::addColumn<bool>("okEnabled");

        // The enumerators are cast because a data row checks that each value has exactly the type
        // of its column, here int; an enum value would stop the test run.
        QTest::newRow("to a module without archiving")
            << int(FileSystem) << int(BlockDevices) << "/dev/sda" << false << true;
        QTest::newRow("back to one with archiving")
            << int(BlockDevices) << int(FileSystem) << "/home" << true << true;
        QTest::newRow("between two with archiving")
            << int(FileSystem) << int(PostgreSQL) << "main" << true << true;
        QTest::newRow("to one without a default resource")
            << int(PostgreSQL) << int(Raw) << QString() << false << false;
        QTest::newRow("from one without a default resource")
            << int(Raw) << int(PostgreSQL) << "main" << true << true;
    }

    // The new module's default resource replaces the one shown, chosen or
    // not, and Archiving is shown only where the module supports it,
    // unticked.
    void moduleChange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, resource);
        QFETCH(bool, archivingShown);
        QFETCH(bool, okEnabled);
        open();
        comboResourceType()->setCurrentIndex(from);
        // The text is put in before the box is ticked, because changing the resource takes the
        // agreement back. It differs from all the modules' defaults, so the comparison after the
        // change shows that the new default really replaced it.
        lineResource()->setText(QStringLiteral("/chosen/by/the/user"));
        // Where the starting module has no archiving, as with Block devices and Raw, the box is
        // hidden and left unticked; those rows check the new module's state alone.
        if (checkArchiving()->isVisible()) {
            tickArchiving(QStringLiteral("Yes"));
            QVERIFY(checkArchiving()->isChecked());
        }
        comboResourceType()->setCurrentIndex(to);
        QCOMPARE(lineResource()->text(), resource);
        QCOMPARE(checkArchiving()->isVisible(), archivingShown);
        QVERIFY(!checkArchiving()->isChecked());
        QCOMPARE(button(QDialogButtonBox::Ok)->isEnabled(), okEnabled);
        verifyNothingSent();
    }

    void unknownModuleChangesNothing()
    {
        open();
        comboResourceType()->setCurrentIndex(PostgreSQL);
        tickArchiving(QStringLiteral("Yes"));
        // The combo box has no "Tape" to select, so the slot is called directly by its name.
        // invokeMethod() returns false when no slot has that name and signature, so renaming the
        // slot fails here and does not leave the test passing without having called anything.
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "on_comboResourceType_currentIndexChanged",
                                          Q_ARG(QString, QStringLiteral("Tape"))));
        QCOMPARE(lineResource()->text(), QStringLiteral("main"));
        QVERIFY(checkArchiving()->isVisible());
        QVERIFY(checkArchiving()->isChecked());
    }

    void archivingAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("yes keeps it") << "Yes" << true;
        QTest::newRow("no unticks it") << "No" << false;
    }

    // Ticking asks first; unticking asks nothing.
    void archivingAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ticked);
        open();
        tickArchiving(answer);
        QCOMPARE(checkArchiving()->isChecked(), ticked);
        QCOMPARE(driver().seen().size(), 1);
        QCOMPARE(driver().seen()[0].className, QStringLiteral("QMessageBox"));
        QCOMPARE(driver().seen()[0].title, QStringLiteral("Warning"));
        QCOMPARE(driver().seen()[0].text, archivingWarning);
        if (ticked) {
            // No answer is queued for this click. The count of dialogs seen has to stay at 1
            // afterwards, which shows that unticking raised no second warning.
            checkArchiving()->click();
            QVERIFY(!checkArchiving()->isChecked());
            QCOMPARE(driver().seen().size(), 1);
        }
        QVERIFY(dialog->isVisible());
        verifyNothingSent();
    }

    // ------------------------------------------------------------ sending

    void sendsTheRequest_data()
    {
        QTest::addColumn<QStringList>("ciphers");
        QTest::addColumn<int>("module");
        // Null: the module's default resource stays.
        QTest::addColumn<QString>("resource");
        // Null: the first cipher stays.
        QTest::addColumn<QString>("cipher");
        // Null: Archiving is left alone; else the answer to its warning.
        QTest::addColumn<QString>("archiving");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("answer");

        // Rows that send a request expect task 1, so each of them relies on a service that has not
        // numbered any task before. Where archiving was agreed to, the answer has a further
        // sentence, added row by row.
        const QString added = QStringLiteral("URGENT BACKUP TASK ADDED TO QUEUE. TASK ID: 1");
        // With no ciphers the combo box has nothing to offer, yet the request still names
        // "nocrypt": the cipher field is filled and not left empty. ARCHIVING comes as a fifth
        // field at the end, and the fifth field is absent altogether when archiving is not wanted.
        QTest::newRow("archiving, no ciphers")
            << QStringList() << int(FileSystem) << QString() << QString() << "Yes"
            << QByteArray(
                   "URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:ARCHIVING")
            << added + QStringLiteral(". RESOURCE WILL BE ARCHIVED");
        QTest::newRow("archiving refused, no ciphers")
            << QStringList() << int(FileSystem) << QString() << QString() << "No"
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1") << added;
        QTest::newRow("cipher chosen, archiving left alone")
            << algorithms << int(FileSystem) << "/srv/data"
            << "gost89" << QString()
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/srv/data:SEPARATE:gost89:SEPARATE:1") << added;
        QTest::newRow("block devices")
            << algorithms << int(BlockDevices) << QString() << "aes-256-cbc" << QString()
            << QByteArray("URGENT BACKUP:block_devices:SEPARATE:/dev/sda:SEPARATE:aes-256-cbc:SEPARATE:1")
            << added;
        QTest::newRow("module resource with archiving")
            << algorithms << int(PostgreSQL) << "analytics" << QString() << "Yes"
            << QByteArray("URGENT BACKUP:postgresql:SEPARATE:analytics:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:"
                          "ARCHIVING")
            << added + QStringLiteral(". RESOURCE WILL BE ARCHIVED");
        // The path travels as UTF-8, so the expected bytes are built with toUtf8(). The colon in
        // "a:b" is an ordinary character, since only the full ":SEPARATE:" divides fields.
        QTest::newRow("Cyrillic path and a single colon")
            << algorithms << int(FileSystem) << QStringLiteral("/home/пользователь/a:b") << QString()
            << QString()
            << (QByteArray("URGENT BACKUP:filesystem:SEPARATE:") +
                QStringLiteral("/home/пользователь/a:b").toUtf8() +
                QByteArray(":SEPARATE:nocrypt:SEPARATE:1"))
            << added;
        // The joined text reads "filesystem:SEPARATE::/srv/::SEPARATE:nocrypt". After the first
        // separator, the next full one begins at the second colon of "::", which leaves ":/srv/:"
        // whole. Such a resource is therefore sent, unlike the near-separators in refusals_data.
        QTest::newRow("colons at both ends")
            << algorithms << int(FileSystem) << ":/srv/:" << QString() << QString()
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE::/srv/::SEPARATE:nocrypt:SEPARATE:1") << added;
        QTest::newRow("separator word without its colons")
            << algorithms << int(FileSystem) << "/srv/SEPARATE/x" << QString() << QString()
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/srv/SEPARATE/x:SEPARATE:nocrypt:SEPARATE:1")
            << added;
    }

    // The request and the (empty) module settings, as bytes; the answer is
    // shown over the closed dialog, which ended Accepted.
    void sendsTheRequest()
    {
        QFETCH(QStringList, ciphers);
        QFETCH(int, module);
        QFETCH(QString, resource);
        QFETCH(QString, cipher);
        QFETCH(QString, archiving);
        QFETCH(QByteArray, request);
        QFETCH(QString, answer);

        open(ciphers);
        // The order of these steps matters. Selecting a module replaces the resource and unticks
        // Archiving, and changing the resource unticks it too, so the module comes first, then the
        // resource, and Archiving last.
        comboResourceType()->setCurrentIndex(module);
        if (!resource.isNull())
            lineResource()->setText(resource);
        if (!cipher.isNull())
            field<QComboBox>("comboCrypt")->setCurrentText(cipher);
        QStringList expectedSeen;
        if (!archiving.isNull()) {
            tickArchiving(archiving);
            expectedSeen << QStringLiteral("QMessageBox: ") + archivingWarning;
        }
        pressOk();

        // The list comparison fixes the number and order of the messages as well as their bytes:
        // the request first, then the module settings.
        QCOMPARE(onlyRequest(), (QList<QByteArray>{request, noSettings()}));
        QCOMPARE(seenDialogs(), expectedSeen << QStringLiteral("DialogInfo: ") + answer);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void answerShownAsItCame_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("refusal") << "MODULE DOESNT SUPPORT ARCHIVING";
        QTest::newRow("Cyrillic") << QStringLiteral("Срочное копирование отклонено");
        QTest::newRow("empty") << QString();
    }

    // The answer is not judged: any answer is information.
    void answerShownAsItCame()
    {
        QFETCH(QString, answer);
        // The fault is matched by the beginning of the message and replaces the service's answer.
        // The request itself still arrives in full, which the count of two messages below
        // confirms.
        service().setFault("URGENT BACKUP:", Fault::reply(answer.toStdString()));
        open();
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("DialogInfo: ") + answer});
        QCOMPARE(onlyRequest().size(), 2);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    void cancelSendsNothing()
    {
        open();
        button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(seenDialogs(), QStringList());
        verifyNothingSent();
    }

    // ------------------------------------------------------------ refusals

    // An urgent backup of nothing is never offered: Ok stays disabled, and
    // Enter gets nowhere either.
    void okDisabledWithoutResource()
    {
        open();
        // Raw's default resource is empty, so selecting it alone brings the form to the state
        // under test. Both ways of accepting are then tried: a click on the disabled button and
        // Return on the dialog.
        comboResourceType()->setCurrentIndex(Raw);
        QPushButton* ok = button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        ok->click();
        QTest::keyClick(dialog.get(), Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        QCOMPARE(seenDialogs(), QStringList());
        verifyNothingSent();

        // Ok follows the text in both directions, also when the text is set by the program and not
        // typed; that is how a resource coming from a chooser enables it.
        lineResource()->setText(QStringLiteral("disk1"));
        QVERIFY(ok->isEnabled());
        lineResource()->clear();
        QVERIFY(!ok->isEnabled());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("module");
        // Null: the module's default resource stays.
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("told");

        QTest::newRow("empty resource") << int(Raw) << QString() << emptyResourceText;
        // The literal "" is empty but not null, so it clears the default "disk0", while QString()
        // in the next row keeps it. Here resource and system name are both empty, and the text
        // expected shows that the resource is checked first.
        QTest::newRow("empty resource before empty system name") << int(Nameless) << "" << emptyResourceText;
        QTest::newRow("empty system name") << int(Nameless) << QString() << emptySystemNameText;
        QTest::newRow("separator inside") << int(FileSystem) << "/srv/a:SEPARATE:b" << separatorText;
        QTest::newRow("separator at the end") << int(FileSystem) << "/srv/a:SEPARATE:" << separatorText;
        QTest::newRow("only the separator") << int(PostgreSQL) << ":SEPARATE:" << separatorText;
        // Joined to the next field this becomes "/srv/:SEPARATE:SEPARATE:nocrypt". The first full
        // separator then begins right after "/srv/", so the resource would be read as "/srv/" and
        // the cipher as "SEPARATE:nocrypt". The resource holds no full separator by itself, so the
        // check has to look at the join too.
        QTest::newRow("ends in the separator but its last colon")
            << int(FileSystem) << "/srv/:SEPARATE" << separatorText;
        // After the module name the text would be "postgresql:SEPARATE:SEPARATE:main", two
        // separators sharing one colon. It is refused as well, although a split from left to right
        // would keep this resource whole.
        QTest::newRow("begins with the separator but its first colon")
            << int(PostgreSQL) << "SEPARATE:main" << separatorText;
        // Split at its separators, this resource would bring its own cipher, "1" and ARCHIVING,
        // the last one in the fifth place where the real field stands, with the box unticked and
        // the warning not shown.
        QTest::newRow("separator with the archiving word")
            << int(PostgreSQL) << "main:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:ARCHIVING" << separatorText;
    }

    // Each refusal is told and nothing is sent.
    void refusals()
    {
        QFETCH(int, module);
        QFETCH(QString, resource);
        QFETCH(QString, told);
        open();
        comboResourceType()->setCurrentIndex(module);
        if (!resource.isNull())
            lineResource()->setText(resource);
        // Ok is disabled without a resource; the check behind it still
        // holds when the slot runs.
        if (lineResource()->text().isEmpty())
            QVERIFY(QMetaObject::invokeMethod(dialog.get(), "on_buttonBox_accepted"));
        else
            pressOk();
        // The refusals appear as Error_Dialog, where answers from the service appear as
        // DialogInfo; the class name in front of the text tells the two apart.
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + told});
        verifyNothingSent();
    }

    // ------------------------------------------------------------ failures

    void serviceNotAnswering()
    {
        // The service takes the request but stays silent, so this fails at the receiving step and
        // is told with receiveFailure. The failures of the sending step are in sendFailures().
        service().setFault("URGENT BACKUP:", Fault::noReply());
        open();
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + receiveFailure});
        // Both messages went; only the answer is missing.
        QCOMPARE(onlyRequest(),
                 (QList<QByteArray>{"URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1",
                                    noSettings()}));
    }

    void sendFailures_data()
    {
        // The number of messages the send queue still accepts. With 0 the request itself is
        // refused and the last message waiting is a filler; with 1 the request gets in and the
        // settings after it do not, so the request is the last one waiting.
        QTest::addColumn<int>("roomLeft");
        QTest::addColumn<QByteArray>("lastWaiting");

        QTest::newRow("request not taken") << 0 << QByteArray("filler");
        QTest::newRow("settings not taken")
            << 1 << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1");
    }

    // A service that takes no messages: the user is told, and no answer is
    // waited for.
    void sendFailures()
    {
        QFETCH(int, roomLeft);
        QFETCH(QByteArray, lastWaiting);
        open();
        fillSendQueue(roomLeft);
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + sendFailure});
        // What was waiting is taken off the queue and examined directly, as the service has
        // recorded nothing. Only the last message matters, so the number of fillers is left open.
        const QList<QByteArray> waiting = takeSendQueue();
        QVERIFY(!waiting.isEmpty());
        QCOMPARE(waiting.last(), lastWaiting);
        QVERIFY(service().requests().empty());
    }

    // ------------------------------------------------------------ resource chooser

    void resourceChooser_data()
    {
        QTest::addColumn<int>("module");
        // Null: the module's default resource stays in the line.
        QTest::addColumn<QString>("shown");
        // Null: the user cancels the chooser.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<Choice::Chooser>("chooser");
        QTest::addColumn<QString>("startPath");
        // The mode goes with the module: the rows expect 17 for File system and 256 for Block
        // devices, though both ask for the client's browser, and 0 with an empty start path where
        // the module's own list is asked for.
        QTest::addColumn<int>("browseMode");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<QString>("resource");

        const Choice::Chooser browser = Choice::Chooser::ClientBrowser;
        const Choice::Chooser selector = Choice::Chooser::ModuleSelector;
        QTest::newRow("path from its default")
            << int(FileSystem) << QString() << "/srv/data" << browser << "/home" << 17 << "filesystem"
            << "/srv/data";
        QTest::newRow("path from the one shown") << int(FileSystem) << "/srv"
                                                 << "/srv/data" << browser << "/srv" << 17 << "filesystem"
                                                 << "/srv/data";
        QTest::newRow("path cancelled")
            << int(FileSystem) << "/srv" << QString() << browser << "/srv" << 17 << "filesystem"
            << "/srv";
        // The cleared line gets the default "/home" back before the chooser is called, which is
        // why cancelling leaves "/home" there and not an empty line.
        QTest::newRow("empty path starts from the default, kept on cancel")
            << int(FileSystem) << "" << QString() << browser << "/home" << 17 << "filesystem"
            << "/home";
        QTest::newRow("block devices")
            << int(BlockDevices) << QString() << "/dev/sdb" << browser << "/dev/sda" << 256 << "block_devices"
            << "/dev/sdb";
        QTest::newRow("module resource")
            << int(PostgreSQL) << QString() << "analytics" << selector << QString() << 0 << "postgresql"
            << "analytics";
        QTest::newRow("module resource cancelled")
            << int(PostgreSQL) << QString() << QString() << selector << QString() << 0 << "postgresql"
            << "main";
        QTest::newRow("module without a default resource")
            << int(Raw) << QString() << "disk1" << selector << QString() << 0 << "raw"
            << "disk1";
    }

    void resourceChooser()
    {
        QFETCH(int, module);
        QFETCH(QString, shown);
        QFETCH(QString, chosen);
        QFETCH(Choice::Chooser, chooser);
        QFETCH(QString, startPath);
        QFETCH(int, browseMode);
        QFETCH(QString, systemName);
        QFETCH(QString, resource);

        open();
        QVERIFY(!chooseButton()->isEnabled());
        QList<Choice> asked;
        QList<QString> lineWhenAsked;
        QWidget* parent = nullptr;
        // The return type is written out because the two returns differ in type, nullopt for a
        // cancel and a QString for a choice. The lambda notes what it was asked and what the line
        // held at that moment, since afterwards the line may already have the chosen text.
        dialog->setResourceChooser([&](QWidget* over, const Choice& choice) -> std::optional<QString> {
            asked << choice;
            lineWhenAsked << lineResource()->text();
            parent = over;
            if (chosen.isNull())
                return std::nullopt;
            return chosen;
        });
        comboResourceType()->setCurrentIndex(module);
        if (!shown.isNull())
            lineResource()->setText(shown);
        QVERIFY(chooseButton()->isEnabled());
        chooseButton()->click();

        // One click asks exactly once; the checks below read the first entry and rely on this.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].chooser, chooser);
        QCOMPARE(asked[0].startPath, startPath);
        QCOMPARE(asked[0].browseMode, browseMode);
        QCOMPARE(asked[0].systemName, systemName);
        QCOMPARE(asked[0].receiveQueue, queues().receiveQueue());
        QCOMPARE(asked[0].sendQueue, queues().sendQueue());
        QCOMPARE(parent, static_cast<QWidget*>(dialog.get()));
        // A browser sees the path it starts from in the line already.
        if (chooser == Choice::Chooser::ClientBrowser)
            QCOMPARE(lineWhenAsked[0], startPath);
        QCOMPARE(lineResource()->text(), resource);
        QCOMPARE(button(QDialogButtonBox::Ok)->isEnabled(), !resource.isEmpty());
        verifyNothingSent();
    }

    // What the chooser gives is what is sent.
    void chosenResourceIsSent()
    {
        open();
        dialog->setResourceChooser(
            [](QWidget*, const Choice&) { return std::optional<QString>(QStringLiteral("/var/lib/data")); });
        // The dialog opened on File system with "/home". The choice replaces it in the line, and
        // Ok sends what the line then holds.
        chooseButton()->click();
        pressOk();
        QCOMPARE(
            onlyRequest(),
            (QList<QByteArray>{"URGENT BACKUP:filesystem:SEPARATE:/var/lib/data:SEPARATE:nocrypt:SEPARATE:1",
                               noSettings()}));
    }

    // ------------------------------------------------------------ archiving consent

    void archivingConsentFollowsTheResource_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<ResourceChange>("change");
        // Archiving ticked again, and agreed to, after the change.
        QTest::addColumn<bool>("agreedAgain");
        QTest::addColumn<bool>("tickedAfterChange");
        QTest::addColumn<QByteArray>("request");
        // How often the warning was shown in all: once for the first tick, and a second time only
        // in the row that ticks again. Unticking because the resource changed is silent, and so is
        // keeping the tick.
        QTest::addColumn<int>("warnings");

        QTest::newRow("another directory from the browser")
            << int(FileSystem) << ResourceChange::BrowseToEtc << false << false
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/etc/:SEPARATE:nocrypt:SEPARATE:1") << 1;
        QTest::newRow("another directory, agreed to again")
            << int(FileSystem) << ResourceChange::BrowseToEtc << true << false
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/etc/:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:"
                          "ARCHIVING")
            << 2;
        QTest::newRow("browser cancelled: the same resource")
            << int(FileSystem) << ResourceChange::BrowseCancelled << false << true
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/home:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:"
                          "ARCHIVING")
            << 1;
        QTest::newRow("another database from the resource list")
            << int(PostgreSQL) << ResourceChange::PickAnalytics << false << false
            << QByteArray("URGENT BACKUP:postgresql:SEPARATE:analytics:SEPARATE:nocrypt:SEPARATE:1") << 1;
        // The chooser returns the text the line already has, so the agreement still concerns the
        // same resource: it stays ticked, and the request ends in ARCHIVING after a single
        // warning.
        QTest::newRow("the same database chosen again")
            << int(PostgreSQL) << ResourceChange::PickMain << false << true
            << QByteArray("URGENT BACKUP:postgresql:SEPARATE:main:SEPARATE:nocrypt:SEPARATE:1:SEPARATE:"
                          "ARCHIVING")
            << 1;
        QTest::newRow("another directory typed")
            << int(FileSystem) << ResourceChange::TypeEtc << false << false
            << QByteArray("URGENT BACKUP:filesystem:SEPARATE:/etc:SEPARATE:nocrypt:SEPARATE:1") << 1;
    }

    // The user agrees that the resource shown will be removed, then puts
    // another one in its place: the agreement was not given for that one,
    // so Archiving is unticked and goes only if the user ticks it again.
    void archivingConsentFollowsTheResource()
    {
        QFETCH(int, module);
        QFETCH(ResourceChange, change);
        QFETCH(bool, agreedAgain);
        QFETCH(bool, tickedAfterChange);
        QFETCH(QByteArray, request);
        QFETCH(int, warnings);

        serveChoices();
        open();
        // The real choosers are installed here, not a lambda as in the tests above, so the browser
        // and the resource list open and ask the service. serveChoices() has to have filled their
        // answers by then.
        dialog->setResourceChooser(&ResourceChoice::choose);
        // The module is selected before ticking, because a change of module unticks the box and
        // would take the first agreement away before the resource changes.
        comboResourceType()->setCurrentIndex(module);
        tickArchiving(QStringLiteral("Yes"));
        QVERIFY(checkArchiving()->isChecked());

        changeResource(change);
        QCOMPARE(checkArchiving()->isChecked(), tickedAfterChange);
        if (agreedAgain) {
            tickArchiving(QStringLiteral("Yes"));
            QVERIFY(checkArchiving()->isChecked());
        }
        pressOk();

        // The choosers leave requests of their own in the service's record, so this picks out the
        // urgent backup where other tests can expect a single request overall.
        QCOMPARE(urgentBackupRequest(), (QList<QByteArray>{request, noSettings()}));
        QCOMPARE(driver().texts().count(archivingWarning), warnings);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // ------------------------------------------------------------ language

    // The form and the failures follow the language; the words of the
    // protocol and the untranslated refusals do not.
    void languageChange()
    {
        const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
        QTranslator russian;
        QVERIFY2(russian.load(qm), qPrintable(qm));
        open();
        const QString title = dialog->windowTitle();
        QVERIFY(QCoreApplication::installTranslator(&russian));
        // The dialog learns of the new translator through an event, so the title may change only
        // once the event loop has run. The title read beforehand is what tells that this has
        // happened.
        QTRY_VERIFY(dialog->windowTitle() != title);
        QCOMPARE(dialog->windowTitle(), russian.translate("Dialog_Urgent_Backup", "Urgent backup"));
        QCOMPARE(checkArchiving()->text(), russian.translate("Dialog_Urgent_Backup", "Archiving"));

        // The warning is answered "No", so it is shown in Russian but archiving stays off. The
        // fault makes the failure text the second and last dialog, and the two are compared in
        // that order.
        tickArchiving(QStringLiteral("No"));
        service().setFault("URGENT BACKUP:", Fault::noReply());
        pressOk();
        const QStringList expected{russian.translate("Dialog_Urgent_Backup", qPrintable(archivingWarning)),
                                   russian.translate("Dialog_Urgent_Backup", qPrintable(receiveFailure))};
        QCOMPARE(driver().texts(), expected);
        // If the translation repeated the English text, the comparison above would pass without
        // showing that the message follows the language.
        QVERIFY(expected[1] != receiveFailure);
        // The translator is installed for the whole application, so it is removed before the next
        // test expects English texts.
        QCoreApplication::removeTranslator(&russian);
    }
};

// Provides the QApplication that widgets need. The generated include after it is required because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestUrgentBackupDialog)
#include "tst_urgent_backup_dialog.moc"
