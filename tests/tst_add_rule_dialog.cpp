// The request for a new rule of the global schedule, as a user fills it in,
// against the stand-in service: what the form offers, what it refuses and
// says, and the exact messages the service receives.

#include "ArchiveCodec.h"
#include "DialogTestBase.h"
#include "Dialog_Client_Rules_in_GS_Add.h"
#include "ModalDriver.h"
#include "ResourceChoice.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "global_rule_short_req.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

using hvsim::Fault;
using Dialog = Dialog_Client_Rules_in_GS_Add;
using Choice = ResourceChoice;

// Lets the enum travel through a QVariant, which is how a test data column stores its values:
// resourceChooser_data() adds such a column and resourceChooser() fetches it. The macro
// specializes a Qt template, so it stands outside the unnamed namespace below.
Q_DECLARE_METATYPE(Choice::Chooser)

namespace {

// These texts are compared letter for letter with what the boxes show, so they must stay spelled
// exactly as the dialog and the service give them.
const QString serviceAnswer =
    QStringLiteral("REQUEST TO ADD NEW RULE IS SENT TO HALVANE SERVER ADMINISTRATOR");
// Differs from sendFailure in its opening words alone. That difference is what lets sendFailures()
// tell a keyword that could not go from a record that could not go.
const QString keywordSendFailure = QStringLiteral(
    "It's look like Halvane client process doesn's work now. Unable to send message to client's process");
const QString sendFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to send message to client's process");
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
const QString symbolsText = QStringLiteral("Can't create rule with simbols in name: ' \"");
const QString emptyNameText = QStringLiteral("Can't send a request to add rule with empty rule's name");
const QString emptyResourceText = QStringLiteral("Can't send a request to add rule with empty resource");

// Also the list the crypt box must show, in this order. The first one is what the box offers at
// the start, so the rows of sendsTheRequest_data() that choose no algorithm expect "nocrypt" in
// the record.
const QStringList algorithms{"nocrypt", "aes-256-cbc", "gost89"};

// The question asked before comments go without the characters listed.
QString commentsQuestion(const QString& characters, const QString& sent)
{
    return QStringLiteral("DialogYesNo: The comments cannot carry these characters, so they are left out: ") +
           characters + QStringLiteral("\nThe comments will be sent as:\n\n") + sent +
           QStringLiteral("\n\nSend the request with the comments like this?");
}

// Sets what the dialog's form depends on here. The three flags decide which backup types are
// offered, in the order full, incremental, differential; fields of hv_module not named here keep
// the values it is made with.
hv_module module(const char* name, const char* systemName, bool filesystem, const char* defaultResource,
                 bool full, bool incremental, bool differential)
{
    hv_module m;
    m.name = name;
    m.system_name = systemName;
    m.filesystem = filesystem;
    m.default_resource = defaultResource;
    m.full_allowed = full;
    m.incremental_allowed = incremental;
    m.differential_allowed = differential;
    return m;
}

// Indexes of the modules below, as the resource type combo box lists them.
enum ModuleIndex
{
    // The values are used as combo box indexes, so they start at 0 and follow the order of
    // testModules(): Raw is 3, the fourth entry there. A module put in between needs an enumerator
    // at the same place.
    FileSystem,
    BlockDevices,
    PostgreSQL,
    Raw,
};

// Each module offers a different set of backup types: two, one, three and none. The first two are
// chosen through the browser and PostgreSQL through the module selector, as resourceChooser_data()
// expects. The File system entry stays first because openedForm() and the rows that change no
// module count on its being current when the dialog opens.
std::vector<hv_module> testModules()
{
    return {module("File system", "filesystem", true, "/home", true, true, false),
            module("Block devices", "block_devices", true, "/dev/sda", true, false, false),
            module("PostgreSQL", "postgresql", false, "main", true, true, true),
            module("Raw", "raw", false, "", false, false, false)};
}

global_rule_short_req rule(const QStringList& fields)
{
    // Fields 2 to 11; the first is always empty.
    global_rule_short_req r;
    std::vector<std::string> f;
    for (const QString& field : fields)
        f.push_back(field.toStdString());
    // Makes the ten reads below valid for a list of any length: missing fields at the end become
    // empty strings and extra ones are dropped. recordAtTheMessageLimit() passes nine fields to
    // get a record whose tenth, the comments, is empty.
    f.resize(10);
    r.set(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
    return r;
}

} // namespace

class TestAddRuleDialog : public DialogTestBase
{
    Q_OBJECT

private:
    // The dialog gets the address of this vector, so it is a member and not a local of open(): it
    // stays in place as long as the dialog lives. Being declared before the dialog, it is also
    // destroyed after it.
    std::vector<hv_module> modules;
    std::unique_ptr<Dialog> dialog;

    // Tells the base class which dialog its helpers work on. It is null before open() and again
    // after cleanup().
    QWidget* dialogUnderTest() const override { return dialog.get(); }

    // The dialog as the Schedule tab opens it, shown, over the open queues.
    Dialog& open(const std::vector<hv_module>* list)
    {
        // The dialog has no parent widget, so this pointer is its sole owner. A second open() in
        // one test would destroy the earlier dialog and leave references and widget pointers taken
        // from it dangling.
        dialog = std::make_unique<Dialog>(nullptr, queues().receiveQueue(), queues().sendQueue(), list,
                                          algorithms);
        // Shown with show() and not exec(), so control comes back to the test, which can then fill
        // in the form and look at isVisible() and result() after a button was pressed.
        dialog->show();
        return *dialog;
    }
    Dialog& open() { return open(&modules); }

    QLineEdit* lineName() const { return field<QLineEdit>("lineName"); }
    QLineEdit* lineResource() const { return field<QLineEdit>("lineResource"); }
    QComboBox* combo(const char* name) const { return field<QComboBox>(name); }

    static QList<QByteArray> expectedRequest(const global_rule_short_req& record)
    {
        // The length is given because the keyword holds a zero byte: 18 characters and the zero
        // make 19. Without it QByteArray would stop at the zero and the expected message would be
        // one byte short.
        return {QByteArray("ADD NEW RULE IN GS\0", 19), bytes(ArchiveCodec::encode(record))};
    }

    // The request a user makes after a refusal, with every field fixed.
    void sendCorrected()
    {
        // Replaces whatever caused the refusal: a name such as "it's" or an empty one, and an
        // empty resource.
        lineName()->setText(QStringLiteral("Corrected"));
        lineResource()->setText(QStringLiteral("/home"));
        // The comments are emptied for recordAtTheMessageLimit(), where they are what made the
        // record too long; left in place, the second request would be refused as well.
        field<QPlainTextEdit>("textComments")->setPlainText(QString());
        pressOk();
    }

private slots:
    void init() override
    {
        DialogTestBase::init();
        // Refilled for each test before the dialog is made, so no test sees a list that another
        // one changed.
        modules = testModules();
    }

    void cleanup() override
    {
        // The dialog was given the queues of the base class and the address of the modules, so it
        // goes before the base class cleans up and before the next init() assigns the modules
        // anew. Qt calls cleanup() after a failed test too, so a check that returns early leaves
        // no dialog behind.
        dialog.reset();
        DialogTestBase::cleanup();
    }

    // ------------------------------------------------------------ the form

    void formWidgets_data()
    {
        // The object names are what field() looks widgets up by in the other tests, so renaming a
        // widget shows here first, by name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        // Empty for a widget without a label of its own; formWidgets() then checks no more than
        // its type.
        QTest::addColumn<QString>("label");

        QTest::newRow("name") << "lineName"
                              << "QLineEdit"
                              << "Rule name";
        QTest::newRow("resource type") << "comboResourceType"
                                       << "QComboBox"
                                       << "Resource type";
        QTest::newRow("resource") << "lineResource"
                                  << "QLineEdit"
                                  << "Resource";
        QTest::newRow("resource chooser") << "pushSelectResource"
                                          << "QPushButton" << QString();
        QTest::newRow("backup type") << "comboBackupType"
                                     << "QComboBox"
                                     << "Backup type";
        QTest::newRow("crypt") << "comboCrypt"
                               << "QComboBox"
                               << "Crypt";
        QTest::newRow("period") << "comboPeriod"
                                << "QComboBox"
                                << "Desired period";
        QTest::newRow("time") << "timeBackupTime"
                              << "QTimeEdit"
                              << "Desired backup time";
        QTest::newRow("start") << "dateStartPeriod"
                               << "QDateEdit"
                               << "Desired start period";
        QTest::newRow("end") << "dateEndPeriod"
                             << "QDateEdit"
                             << "Desired end period";
        QTest::newRow("comments") << "textComments"
                                  << "QPlainTextEdit"
                                  << "Comments:";
        QTest::newRow("buttons") << "buttonBox"
                                 << "QDialogButtonBox" << QString();
    }

    void formWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, label);
        open();
        // Looked up as a plain QWidget, so that a widget of another type is still found and the
        // comparison below reports its actual class.
        QWidget* widget = dialog->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
        if (label.isEmpty())
            return;
        QStringList labels;
        // A label belongs to a widget through its buddy, not through its place in the layout.
        // Gathering all matches in a list makes the test fail for a missing label and also for two
        // labels that claim one widget.
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->buddy() == widget)
                labels << l->text();
        QCOMPARE(labels, QStringList{label});
    }

    void openedForm()
    {
        // The form starts at the current date, so the date is taken on both sides of open(). If
        // midnight passes in between, the start may be either day; the end is then compared with
        // the start itself, not with the clock.
        const QDate before = QDate::currentDate();
        open();
        const QDate after = QDate::currentDate();

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Request: add new rule in global schedule"));
        QCOMPARE(dialog->maximumSize(), QSize(780, 340));
        QCOMPARE(dialog->width(), 780);
        QVERIFY2(dialog->height() >= 335 && dialog->height() <= 340,
                 qPrintable(QString::number(dialog->height())));

        QCOMPARE(lineName()->text(), QString());
        QCOMPARE(items(combo("comboResourceType")),
                 (QStringList{"File system", "Block devices", "PostgreSQL", "Raw"}));
        QCOMPARE(combo("comboResourceType")->currentText(), QStringLiteral("File system"));
        QCOMPARE(lineResource()->text(), QStringLiteral("/home"));
        QCOMPARE(field<QPushButton>("pushSelectResource")->text(), QStringLiteral("..."));
        // No "differential" here, since the first module, which is current on opening, does not
        // allow it.
        QCOMPARE(items(combo("comboBackupType")), (QStringList{"full", "incremental"}));
        QCOMPARE(items(combo("comboCrypt")), algorithms);
        QCOMPARE(combo("comboCrypt")->currentText(), QStringLiteral("nocrypt"));
        QCOMPARE(items(combo("comboPeriod")), (QStringList{"daily", "weekly", "monthly", "annually"}));
        // Not the first entry of the box. The rows that leave the period alone rely on it and
        // expect "weekly" in the record.
        QCOMPARE(combo("comboPeriod")->currentText(), QStringLiteral("weekly"));
        QCOMPARE(field<QTimeEdit>("timeBackupTime")->time(), QTime(0, 0, 0));
        const QDate start = field<QDateEdit>("dateStartPeriod")->date();
        QVERIFY(start == before || start == after);
        QCOMPARE(field<QDateEdit>("dateEndPeriod")->date(), start.addYears(1));
        QVERIFY(field<QDateEdit>("dateStartPeriod")->calendarPopup());
        QVERIFY(field<QDateEdit>("dateEndPeriod")->calendarPopup());
        QCOMPARE(field<QPlainTextEdit>("textComments")->toPlainText(), QString());
        QVERIFY(button(QDialogButtonBox::Ok)->isEnabled());
        QVERIFY(button(QDialogButtonBox::Cancel)->isEnabled());
        QVERIFY(dialog->isVisible());
    }

    // Dates as the toolkit counts them: a start on 29 February ends on
    // 28 February of the next year.
    void validityPeriod_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("startField");
        QTest::addColumn<QString>("endField");

        QTest::newRow("29 February") << QDate(2028, 2, 29) << QDate(2029, 2, 28) << "2028-02-29"
                                     << "2029-02-28";
        QTest::newRow("1 March") << QDate(2026, 3, 1) << QDate(2027, 3, 1) << "2026-03-01"
                                 << "2027-03-01";
        QTest::newRow("last day of the year") << QDate(2026, 12, 31) << QDate(2027, 12, 31) << "2026-12-31"
                                              << "2027-12-31";
    }

    void validityPeriod()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        open();
        // Sets both dates from one: 2026-03-01 gives an end of 2027-03-01. Other tests use it as
        // well, to keep the current date out of the records they compare.
        dialog->setValidityPeriodFrom(start);
        QCOMPARE(field<QDateEdit>("dateStartPeriod")->date(), start);
        QCOMPARE(field<QDateEdit>("dateEndPeriod")->date(), end);
        // Builds the record from the form without sending it, so the written form of the dates can
        // be checked with no traffic on the queues.
        const global_rule_short_req request = dialog->request();
        QTEST(QString::fromStdString(request.validity_start), "startField");
        QTEST(QString::fromStdString(request.validity_end), "endField");
    }

    void resourceTypeChange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("backupTypes");
        QTest::addColumn<QString>("resource");

        // Starts from PostgreSQL because File system is already current when the form opens.
        // Setting the same index again gives no change signal, and the typed resource would then
        // stay.
        QTest::newRow("full and incremental")
            << int(PostgreSQL) << int(FileSystem) << QStringList{"full", "incremental"} << "/home";
        QTest::newRow("full only") << int(FileSystem) << int(BlockDevices) << QStringList{"full"}
                                   << "/dev/sda";
        QTest::newRow("all three") << int(FileSystem) << int(PostgreSQL)
                                   << QStringList{"full", "incremental", "differential"} << "main";
        QTest::newRow("none, and no default resource")
            << int(FileSystem) << int(Raw) << QStringList{} << QString();
    }

    // The new module's backup types and default resource replace the old
    // ones, even a resource the user had typed.
    void resourceTypeChange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, backupTypes);
        QFETCH(QString, resource);
        open();
        combo("comboResourceType")->setCurrentIndex(from);
        // Differs from every module's default resource, so a resource that was not replaced cannot
        // pass for the new one.
        lineResource()->setText(QStringLiteral("/typed/by/the/user"));
        combo("comboResourceType")->setCurrentIndex(to);
        QCOMPARE(items(combo("comboBackupType")), backupTypes);
        // value(0) gives an empty string for an empty list, which is what a box without entries
        // has as its current text. The row for Raw depends on this; first() must not be called on
        // an empty list.
        QCOMPARE(combo("comboBackupType")->currentText(), backupTypes.value(0));
        QCOMPARE(lineResource()->text(), resource);
    }

    void unknownResourceTypeChangesNothing()
    {
        open();
        // A module other than the first, with a typed resource, so that falling back to the state
        // of a newly opened form would show as a change.
        combo("comboResourceType")->setCurrentIndex(PostgreSQL);
        lineResource()->setText(QStringLiteral("typed"));
        // The slot is called by name because the box itself offers no "Tape" to choose.
        // invokeMethod() returns false when there is no such slot taking a QString, so the check
        // also holds its name and parameter in place.
        QVERIFY(QMetaObject::invokeMethod(dialog.get(), "on_comboResourceType_currentIndexChanged",
                                          Q_ARG(QString, QStringLiteral("Tape"))));
        QCOMPARE(items(combo("comboBackupType")), (QStringList{"full", "incremental", "differential"}));
        QCOMPARE(lineResource()->text(), QStringLiteral("typed"));
    }

    void filteredText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("filtered");

        // The colon, slash, comma and percent sign go; the exclamation mark and the spaces stay. A
        // removed character leaves nothing in its place, so "Daily: /home" becomes "Daily home"
        // with one space.
        QTest::newRow("described example") << "Daily: /home, 5% max!"
                                           << "Daily home 5 max!";
        QTest::newRow("all seventeen") << "'\"$#`/?*.,;:%^&<>" << QString();
        // Each of the seventeen stands alone between two of eighteen letters, so a filter that
        // also ate a neighbour, or put a space in, would be noticed.
        QTest::newRow("between words") << "a'b\"c$d#e`f/g?h*i.j,k;l:m%n^o&p<q>r"
                                       << "abcdefghijklmnopqr";
        QTest::newRow("others kept") << "!@()[]{}-_+=|\\~ \t\n"
                                     << "!@()[]{}-_+=|\\~ \t\n";
        QTest::newRow("Cyrillic kept") << QStringLiteral("Копия: ночью.") << QStringLiteral("Копия ночью");
        QTest::newRow("empty") << QString() << QString();
        // Only the ASCII quotes are filtered; these are other characters, though they look alike.
        QTest::newRow("typographic quotes kept")
            << QStringLiteral("«home» ‘x’") << QStringLiteral("«home» ‘x’");
    }

    void filteredText()
    {
        QFETCH(QString, text);
        // A static function, so no dialog has to be opened for it.
        QTEST(Dialog::filteredText(text), "filtered");
    }

    // ------------------------------------------------------------ sending

    void sendsTheRequest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("module");
        // Null: the module's default resource stays.
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("backupType");
        QTest::addColumn<QString>("crypt");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("comments");
        // Fields 2 to 11 of the record.
        QTest::addColumn<QStringList>("record");
        // What is asked before the comments go changed, answered with Ok
        // (empty: nothing asked).
        QTest::addColumn<QString>("question");

        const QDate march(2026, 3, 1);
        QTest::newRow("everything chosen, comments filtered")
            << "Weekly home" << int(FileSystem) << "/home/user"
            << "incremental"
            << "aes-256-cbc"
            << "monthly" << QTime(21, 30, 15) << march << "Daily: /home, 5% max!"
            << QStringList{"Weekly home", "File system", "/home/user", "incremental", "aes-256-cbc",
                           "monthly",     "21:30:15",    "2026-03-01", "2027-03-01",  "Daily home 5 max!"}
            << commentsQuestion(": / , %", "Daily home 5 max!");
        QTest::newRow("as offered") << "Nightly" << int(FileSystem) << QString() << QString() << QString()
                                    << QString() << QTime() << march << QString()
                                    << QStringList{
                                           "Nightly", "File system", "/home",      "full",       "nocrypt",
                                           "weekly",  "00:00:00",    "2026-03-01", "2027-03-01", ""} << QString();
        QTest::newRow("name of only spaces")
            << "   " << int(BlockDevices) << QString() << QString() << "gost89"
            << "daily" << QTime(23, 59, 59) << QDate(2028, 2, 29) << QString()
            << QStringList{"   ",   "Block devices", "/dev/sda",   "full",       "gost89",
                           "daily", "23:59:59",      "2028-02-29", "2029-02-28", ""} << QString();
        QTest::newRow("module without backup types")
            << "Raw disk" << int(Raw) << "disk0" << QString() << QString() << "annually" << QTime(1, 2, 3)
            << march << QString()
            << QStringList{"Raw disk", "Raw",      "disk0",      "",           "nocrypt",
                           "annually", "01:02:03", "2026-03-01", "2027-03-01", ""} << QString();
        QTest::newRow("name sent as typed")
            << "db/main: 5% & more." << int(PostgreSQL) << QString() << "differential" << QString()
            << QString() << QTime() << march << QString() << QStringList{"db/main: 5% & more.",
                                                                         "PostgreSQL",
                                                                         "main",
                                                                         "differential",
                                                                         "nocrypt",
                                                                         "weekly",
                                                                         "00:00:00",
                                                                         "2026-03-01",
                                                                         "2027-03-01",
                                                                         ""} << QString();
        QTest::newRow("comments keep lines and Cyrillic")
            << QStringLiteral("Копия") << int(FileSystem) << QStringLiteral("/home/пользователь") << QString()
            << QString() << QString() << QTime() << march << QStringLiteral("Ночью: всё.\nВторая строка?")
            << QStringList{QStringLiteral("Копия"),
                           "File system",
                           QStringLiteral("/home/пользователь"),
                           "full",
                           "nocrypt",
                           "weekly",
                           "00:00:00",
                           "2026-03-01",
                           "2027-03-01",
                           QStringLiteral("Ночью всё\nВторая строка")}
            << commentsQuestion(": . ?", QStringLiteral("Ночью всё\nВторая строка"));
    }

    // The keyword with its zero byte, then the record as Boost writes it; the
    // answer is shown and the dialog closes.
    void sendsTheRequest()
    {
        QFETCH(QString, name);
        QFETCH(int, module);
        QFETCH(QString, resource);
        QFETCH(QString, backupType);
        QFETCH(QString, crypt);
        QFETCH(QString, period);
        QFETCH(QTime, time);
        QFETCH(QDate, start);
        QFETCH(QString, comments);
        QFETCH(QStringList, record);
        QFETCH(QString, question);

        open();
        lineName()->setText(name);
        combo("comboResourceType")->setCurrentIndex(module);
        if (!resource.isNull())
            lineResource()->setText(resource);
        if (!backupType.isNull())
            combo("comboBackupType")->setCurrentText(backupType);
        if (!crypt.isNull())
            combo("comboCrypt")->setCurrentText(crypt);
        if (!period.isNull())
            combo("comboPeriod")->setCurrentText(period);
        if (time.isValid())
            field<QTimeEdit>("timeBackupTime")->setTime(time);
        dialog->setValidityPeriodFrom(start);
        field<QPlainTextEdit>("textComments")->setPlainText(comments);
        if (!question.isEmpty())
            driver().answer(QStringLiteral("OK"));
        pressOk();

        QCOMPARE(onlyRequest(), expectedRequest(rule(record)));
        QStringList seen{QStringLiteral("DialogInfo: ") + serviceAnswer};
        if (!question.isEmpty())
            seen.prepend(question);
        QCOMPARE(seenDialogs(), seen);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(service().scenario().ruleRequests.size(), std::size_t(1));
    }

    void answerShownAsItCame_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("refusal") << "RULE REQUEST REFUSED: NO SUCH POOL";
        QTest::newRow("Cyrillic") << QStringLiteral("Запрос отклонён");
        // Even an empty answer brings up a box, so the expected entry is the prefix with nothing
        // after it.
        QTest::newRow("empty") << QString();
    }

    // The answer is not judged: any answer is information, and closes the
    // dialog.
    void answerShownAsItCame()
    {
        QFETCH(QString, answer);
        // Replaces the service's usual answer to this keyword. It is set before the request goes
        // out, as the answer follows at once.
        service().setFault("ADD NEW RULE IN GS", Fault::reply(answer.toStdString()));
        open();
        lineName()->setText(QStringLiteral("Weekly home"));
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("DialogInfo: ") + answer});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(onlyRequest().size(), 2);
    }

    void commentsChangedOnTheWay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("sent as shown") << "OK";
        QTest::newRow("back to the comments") << "Cancel";
    }

    // Comments that lose characters on the way are shown as they will be
    // sent, with the characters that cannot travel, before anything goes.
    // Agreed, they go as shown; declined, nothing goes and the user is back
    // in the comments, whose new words then go without a question.
    void commentsChangedOnTheWay()
    {
        QFETCH(QString, answer);
        open();
        lineName()->setText(QStringLiteral("Weekly home"));
        QPlainTextEdit* comments = field<QPlainTextEdit>("textComments");
        comments->setPlainText(QStringLiteral("Please, add it."));
        lineName()->setFocus();
        driver().answer(answer);
        pressOk();
        QCOMPARE(seenDialogs().value(0), commentsQuestion(", .", "Please add it"));

        const QStringList fields{"Weekly home", "File system", "/home", "full", "nocrypt", "weekly", "00:00:00",
                                 QDate::currentDate().toString(Qt::ISODate),
                                 QDate::currentDate().addYears(1).toString(Qt::ISODate)};
        if (answer == QLatin1String("OK")) {
            QCOMPARE(onlyRequest(), expectedRequest(rule(fields + QStringList{"Please add it"})));
            QCOMPARE(seenDialogs().mid(1), QStringList{QStringLiteral("DialogInfo: ") + serviceAnswer});
            QVERIFY(!dialog->isVisible());
            return;
        }
        QCOMPARE(seenDialogs().size(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(comments));
        QCOMPARE(comments->toPlainText(), QStringLiteral("Please, add it."));

        driver().clear();
        comments->setPlainText(QStringLiteral("Please add it - thanks"));
        pressOk();
        QCOMPARE(onlyRequest(), expectedRequest(rule(fields + QStringList{"Please add it - thanks"})));
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("DialogInfo: ") + serviceAnswer});
    }

    void cancelSendsNothing()
    {
        open();
        lineName()->setText(QStringLiteral("Weekly home"));
        button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(seenDialogs(), QStringList());
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));
    }

    // ------------------------------------------------------------ refusals

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("told");

        QTest::newRow("apostrophe in name") << "Weekly 'home'"
                                            << "/home" << symbolsText;
        QTest::newRow("double quote in name") << "Weekly \"home\""
                                              << "/home" << symbolsText;
        // This row and "empty name before empty resource" each have two reasons for a refusal. One
        // box is told, so they fix the order of the checks: symbols in the name, then an empty
        // name, then an empty resource.
        QTest::newRow("symbols before empty resource") << "it's" << QString() << symbolsText;
        QTest::newRow("empty name") << QString() << "/home" << emptyNameText;
        QTest::newRow("empty name before empty resource") << QString() << QString() << emptyNameText;
        QTest::newRow("empty resource") << "Weekly home" << QString() << emptyResourceText;
    }

    // Each refusal is told, nothing is sent and the dialog stays open; the
    // corrected request is then the only one the service gets.
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, resource);
        QFETCH(QString, told);
        open();
        lineName()->setText(name);
        lineResource()->setText(resource);
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + told});
        QVERIFY(dialog->isVisible());
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));

        // Drops the refusal already compared, so that the last check of this test sees the boxes
        // of the corrected request alone.
        driver().clear();
        sendCorrected();
        const QList<QByteArray> request = onlyRequest();
        QCOMPARE(request.size(), 2);
        global_rule_short_req sent;
        // The record is decoded rather than compared as bytes, because the validity period was
        // left at the current date here.
        QVERIFY(ArchiveCodec::decode(request[1].toStdString(), sent));
        QCOMPARE(sent.name, std::string("Corrected"));
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("DialogInfo: ") + serviceAnswer});
    }

    // A record must travel in one message. What counts is the record as it
    // is sent: the banned characters of the comments are gone by then.
    void recordAtTheMessageLimit_data()
    {
        QTest::addColumn<int>("beyondLimit");
        QTest::addColumn<int>("bannedInComments");
        QTest::addColumn<bool>("sent");

        QTest::newRow("exactly one message") << 0 << 0 << true;
        QTest::newRow("one byte more") << 1 << 0 << false;
        QTest::newRow("far beyond") << 50000 << 0 << false;
        // As typed, the comments take the record 500 bytes beyond the limit. Filtering removes all
        // 500 percent signs and leaves exactly the limit, so a length check made before the filter
        // would refuse this row.
        QTest::newRow("fits once filtered") << 0 << 500 << true;
    }

    void recordAtTheMessageLimit()
    {
        QFETCH(int, beyondLimit);
        QFETCH(int, bannedInComments);
        QFETCH(bool, sent);

        const QDate start(2026, 3, 1);
        const std::size_t wanted = SystemLayout::messageSize + std::size_t(beyondLimit);
        const QStringList fields{"Limit",  "File system", "/home",      "full",      "nocrypt",
                                 "weekly", "00:00:00",    "2026-03-01", "2027-03-01"};
        QString comments(int(wanted) - int(ArchiveCodec::encode(rule(fields)).size()), QLatin1Char('x'));
        while (ArchiveCodec::encode(rule(fields + QStringList{comments})).size() > wanted)
            comments.chop(1);
        const global_rule_short_req expected = rule(fields + QStringList{comments});
        QCOMPARE(ArchiveCodec::encode(expected).size(), wanted);

        open();
        lineName()->setText(QStringLiteral("Limit"));
        dialog->setValidityPeriodFrom(start);
        field<QPlainTextEdit>("textComments")
            ->setPlainText(comments + QString(bannedInComments, QLatin1Char('%')));
        if (bannedInComments > 0)
            driver().answer(QStringLiteral("OK"));
        pressOk();

        if (sent) {
            const QList<QByteArray> request = onlyRequest();
            QCOMPARE(request.size(), 2);
            QCOMPARE(request[1].size(), int(wanted));
            QVERIFY(request == expectedRequest(expected));
            QStringList seen{QStringLiteral("DialogInfo: ") + serviceAnswer};
            if (bannedInComments > 0)
                seen.prepend(commentsQuestion("%", comments));
            QCOMPARE(seenDialogs(), seen);
            return;
        }
        QCOMPARE(seenDialogs(),
                 QStringList{QStringLiteral("Error_Dialog: The request is too long to send to Halvane "
                                            "client: it takes %1 bytes, at most 102400 fit in one "
                                            "message. Please shorten the comments.")
                                 .arg(wanted)});
        QVERIFY(dialog->isVisible());
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));
        driver().clear();
        sendCorrected();
        QCOMPARE(onlyRequest().size(), 2);
    }

    void withoutModules_data()
    {
        QTest::addColumn<bool>("nullList");
        QTest::newRow("empty list") << false;
        QTest::newRow("no list") << true;
    }

    // Nothing to choose a resource type from: the form stays empty and
    // cannot be sent, but can be cancelled.
    void withoutModules()
    {
        QFETCH(bool, nullList);
        const std::vector<hv_module> none;
        open(nullList ? nullptr : &none);
        int chooserCalls = 0;
        // Set although it must not be called: a call would raise the count and put "/chosen" into
        // the line.
        dialog->setResourceChooser([&](QWidget*, const Choice&) {
            ++chooserCalls;
            return std::optional<QString>(QStringLiteral("/chosen"));
        });
        QCOMPARE(combo("comboResourceType")->count(), 0);
        QCOMPARE(combo("comboBackupType")->count(), 0);
        QCOMPARE(lineResource()->text(), QString());
        QCOMPARE(items(combo("comboCrypt")), algorithms);

        // With a name and a resource filled in, neither of the refusals for empty fields applies,
        // and the missing resource type is all that keeps the request back.
        lineName()->setText(QStringLiteral("Weekly home"));
        lineResource()->setText(QStringLiteral("/home"));
        field<QPushButton>("pushSelectResource")->click();
        QCOMPARE(chooserCalls, 0);
        QCOMPARE(lineResource()->text(), QStringLiteral("/home"));

        QPushButton* ok = button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        // Two ways to send are tried. A click on a disabled button does nothing, and Return in a
        // line edit goes to the dialog's default button, which must not send either.
        ok->click();
        QTest::keyClick(lineName(), Qt::Key_Return);
        QCOMPARE(seenDialogs(), QStringList());
        QVERIFY(service().requests().empty());
        QCOMPARE(service().pendingRequests(), std::size_t(0));

        button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!dialog->isVisible());
    }

    // ------------------------------------------------------------ failures

    void serviceNotAnswering()
    {
        // The service gives no answer at all, so the dialog's wait for one has to end by itself;
        // otherwise pressOk() would not come back.
        service().setFault("ADD NEW RULE IN GS", Fault::noReply());
        open();
        lineName()->setText(QStringLiteral("Weekly home"));
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + receiveFailure});
        QVERIFY(dialog->isVisible());
        // Both messages went; only the answer is missing.
        QCOMPARE(onlyRequest().size(), 2);
    }

    void sendFailures_data()
    {
        // How many messages the queue still takes when the user presses OK. With 0 the keyword
        // already fails, so a filler stays last; with 1 the keyword goes in and the record fails,
        // which leaves the keyword waiting alone behind the fillers.
        QTest::addColumn<int>("roomLeft");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QByteArray>("lastWaiting");

        QTest::newRow("keyword not taken") << 0 << keywordSendFailure << QByteArray("filler");
        QTest::newRow("record not taken") << 1 << sendFailure << QByteArray("ADD NEW RULE IN GS\0", 19);
    }

    // A service that takes no messages: the dialog says which message could
    // not go, and stays open.
    void sendFailures()
    {
        QFETCH(int, roomLeft);
        QFETCH(QString, told);
        QFETCH(QByteArray, lastWaiting);
        open();
        lineName()->setText(QStringLiteral("Weekly home"));
        // Filled right before the button is pressed, once the form is complete, so that the room
        // left is used by nothing but the request.
        fillSendQueue(roomLeft);
        pressOk();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + told});
        QVERIFY(dialog->isVisible());
        // The last message in the queue shows how far the sending got, independently of the text
        // the dialog showed.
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
        QTest::addColumn<QString>("typed");
        // Null: the user cancels the chooser.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<Choice::Chooser>("chooser");
        // From here on the columns hold what the chooser must be asked with, except the last one,
        // which is the text of the line once the chooser is done.
        QTest::addColumn<QString>("startPath");
        QTest::addColumn<int>("browseMode");
        QTest::addColumn<QString>("systemName");
        QTest::addColumn<QString>("resource");

        const Choice::Chooser browser = Choice::Chooser::ClientBrowser;
        const Choice::Chooser selector = Choice::Chooser::ModuleSelector;
        QTest::newRow("path from the typed one") << int(FileSystem) << "/srv"
                                                 << "/srv/data" << browser << "/srv" << 17 << "filesystem"
                                                 << "/srv/data";
        // The typed text is empty but not null, so the line is really cleared. The dialog puts the
        // default path back before it opens the browser, and since that happens first, the path
        // stays even when the user cancels.
        QTest::newRow("empty path starts from the default, kept on cancel")
            << int(FileSystem) << "" << QString() << browser << "/home" << 17 << "filesystem"
            << "/home";
        QTest::newRow("empty path, then chosen") << int(FileSystem) << ""
                                                 << "/etc" << browser << "/home" << 17 << "filesystem"
                                                 << "/etc";
        QTest::newRow("block devices")
            << int(BlockDevices) << QString() << "/dev/sdb" << browser << "/dev/sda" << 256 << "block_devices"
            << "/dev/sdb";
        QTest::newRow("module resource")
            << int(PostgreSQL) << QString() << "analytics" << selector << QString() << 0 << "postgresql"
            << "analytics";
        QTest::newRow("module resource cancelled")
            << int(PostgreSQL) << "typed" << QString() << selector << QString() << 0 << "postgresql"
            << "typed";
        // Unlike a path, a module resource left empty is not filled in from the default: the line
        // stays empty and does not go back to "main".
        QTest::newRow("module resource not filled in")
            << int(PostgreSQL) << "" << QString() << selector << QString() << 0 << "postgresql"
            << "";
    }

    void resourceChooser()
    {
        QFETCH(int, module);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(Choice::Chooser, chooser);
        QFETCH(QString, startPath);
        QFETCH(int, browseMode);
        QFETCH(QString, systemName);
        QFETCH(QString, resource);

        open();
        // The button stays disabled until a chooser is set, so this check has to come before
        // setResourceChooser().
        QVERIFY(!field<QPushButton>("pushSelectResource")->isEnabled());
        QList<Choice> asked;
        QList<QString> lineWhenAsked;
        QWidget* parent = nullptr;
        // The chooser notes what it was asked and answers at once, with no dialog of its own. It
        // writes to locals by reference, which works because click() below runs it before
        // returning.
        dialog->setResourceChooser([&](QWidget* over, const Choice& choice) -> std::optional<QString> {
            asked << choice;
            lineWhenAsked << lineResource()->text();
            parent = over;
            // No value means cancelled, which is not the same as an empty string: on a cancel the
            // dialog keeps the line as it is.
            if (chosen.isNull())
                return std::nullopt;
            return chosen;
        });
        // The module comes first, because changing it would overwrite the typed text.
        combo("comboResourceType")->setCurrentIndex(module);
        if (!typed.isNull())
            lineResource()->setText(typed);
        QPushButton* choose = field<QPushButton>("pushSelectResource");
        QVERIFY(choose->isEnabled());
        choose->click();

        // Besides ruling out a second call, this guards the reads of asked[0] below: a failed
        // comparison leaves the test function.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].chooser, chooser);
        QCOMPARE(asked[0].startPath, startPath);
        QCOMPARE(asked[0].browseMode, browseMode);
        QCOMPARE(asked[0].systemName, systemName);
        QCOMPARE(asked[0].receiveQueue, queues().receiveQueue());
        QCOMPARE(asked[0].sendQueue, queues().sendQueue());
        // QCOMPARE needs both sides to have the same type, hence the cast from the dialog's own
        // class to QWidget.
        QCOMPARE(parent, static_cast<QWidget*>(dialog.get()));
        // A browser sees the path it starts from in the line already.
        if (chooser == Choice::Chooser::ClientBrowser)
            QCOMPARE(lineWhenAsked[0], startPath);
        QCOMPARE(lineResource()->text(), resource);
        QVERIFY(service().requests().empty());
    }

    // ------------------------------------------------------------ language

    // The texts of the form follow the language, the words that travel
    // too as the boxes show them; the request carries the protocol's
    // words.
    void languageChange()
    {
        // The compiled translation is read from the build directory, so it has to be built before
        // this test runs. If it does not load, the check prints the path that was tried.
        const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
        QTranslator russian;
        QVERIFY2(russian.load(qm), qPrintable(qm));
        // Opened before the translator is installed, so the test covers a form that changes its
        // language while it is open, not one that is created in Russian.
        open();
        const QString title = dialog->windowTitle();
        QVERIFY(QCoreApplication::installTranslator(&russian));
        // The widgets learn of the new language through posted events, so the title changes once
        // the event loop has run. QTRY_VERIFY runs it until then, and the checks after it can
        // compare directly.
        QTRY_VERIFY(dialog->windowTitle() != title);
        QCOMPARE(dialog->windowTitle(), russian.translate("Dialog_Client_Rules_in_GS_Add",
                                                          "Request: add new rule in global schedule"));
        QCOMPARE(items(combo("comboPeriod")),
                 (QStringList{QStringLiteral("ежедневно"), QStringLiteral("еженедельно"),
                              QStringLiteral("ежемесячно"), QStringLiteral("ежегодно")}));
        // The choice survives the change of language: "weekly" was current and its Russian word
        // still is, although every entry was given a new text.
        QCOMPARE(combo("comboPeriod")->currentText(), QStringLiteral("еженедельно"));
        QCOMPARE(items(combo("comboBackupType")),
                 (QStringList{QStringLiteral("полное"), QStringLiteral("инкрементное")}));

        // A name with an apostrophe is refused before anything is sent, so the dialog stays open
        // for the second half of the test.
        lineName()->setText(QStringLiteral("it's"));
        pressOk();
        QCOMPARE(driver().texts(),
                 QStringList{russian.translate("Dialog_Client_Rules_in_GS_Add",
                                               "Can't create rule with simbols in name: ' \"")});
        // Makes sure the text compared above is a real translation and not the English one passed
        // through.
        QVERIFY(driver().texts().constFirst() != symbolsText);

        // Chosen as shown in Russian, sent as the protocol spells them.
        lineName()->setText(QStringLiteral("Nightly"));
        combo("comboBackupType")->setCurrentText(QStringLiteral("инкрементное"));
        combo("comboPeriod")->setCurrentText(QStringLiteral("ежемесячно"));
        // Read from the form without sending, so the service plays no part in this test.
        const global_rule_short_req sent = dialog->request();
        QCOMPARE(QString::fromStdString(sent.backup_type), QStringLiteral("incremental"));
        QCOMPARE(QString::fromStdString(sent.period), QStringLiteral("monthly"));
        // Taking the translator out is what switches the form back. If an earlier check ends the
        // test, the translator's destructor removes it, so the tests that follow are in English
        // either way.
        QCoreApplication::removeTranslator(&russian);
        // Back in English the boxes show the words as they travel.
        QTRY_COMPARE(combo("comboPeriod")->currentText(), QStringLiteral("monthly"));
    }
};

// Makes the QApplication that the widgets need and runs the private slots. The class is declared
// in a .cpp file, so the code moc generates for it is included below, after the full declaration.
QTEST_MAIN(TestAddRuleDialog)
#include "tst_add_rule_dialog.moc"
