// An archive's file list and the restore of chosen files, as a user meets
// them: double-click an archive, look through its files, search, select,
// restore; then check what the service received.

#include "ArchiveCodec.h"
#include "ArchivesPage.h"
#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "Dialog_List_Files.h"
#include "ExchangeLockHolder.h"
#include "FileListing.h"
#include "FileListingLine.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ScenarioGenerator.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <set>

#include <boost/interprocess/ipc/message_queue.hpp>

using hvsim::Fault;

// The macro registers the type with Qt's meta-type system, because listingFailures keeps its
// faults in a QTest data column, which stores values as QVariant. It has to stand outside any
// namespace, since it specialises a template of Qt's own.
Q_DECLARE_METATYPE(hvsim::Fault)

namespace {

using TestRecords::archive;

// init() hashes this text and the scenario carries the hash, so typing it passes the service's
// check, while "guess" in fileRestoreStops does not.
const char password[] = "correct horse";
// Compared letter for letter with the dialog's text, so wording and spelling must stay exactly as
// the window shows them.
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
// This is a class name, not a title. The tests pass it to ignore() or compare it with the
// className of a dialog the driver has seen.
const QString waitDialog = QStringLiteral("Dialog_Wait_File_List");

// The listing of archive 7: a directory, a name with a space, a message of
// the archiver, two more files.
const std::vector<std::string> listing{
    "drwxr-xr-x root/root 0 2026-11-30 22:10 home/user/",
    "-rw-r--r-- root/root 1024 2026-11-30 22:10 home/user/My file.txt",
    "/bin/tar: Removing leading `/' from member names",
    "-rw-r--r-- user1/user1 20 2026-11-30 22:11 home/user/notes.txt",
    "-rwxr-xr-x root/root 300 2026-11-30 22:12 home/user/run.sh",
};

// One listing line whose file name makes the archive of `lines` exactly
// `size` bytes long.
std::vector<std::string> listingOfArchiveSize(std::size_t size)
{
    // The name starts after the last space and holds none itself, which lets
    // listingInOneMessageOrInChunks cut it out again with rfind.
    const std::string head = "-rw-r--r-- root/root 1 2026-11-30 22:10 big/";
    // A first guess that leaves 80 bytes for the 44 characters of the head and what the encoding
    // adds. The arithmetic is unsigned, so size must be above 80.
    std::size_t name = size - 80;
    // The encoding's own overhead is measured rather than known: encode, compare, correct the name
    // by the difference and try again until the size fits.
    for (;;) {
        const std::vector<std::string> lines{head + std::string(name, 'n')};
        const std::size_t actual = ArchiveCodec::encode(lines).size();
        if (actual == size)
            return lines;
        // Adding before subtracting keeps the unsigned value from dipping below zero. With a size
        // of 102400 and an actual 102410 the name loses 10 characters; with an actual 102395 it
        // gains 5.
        name = name + size - actual;
    }
}

// File names whose archive is exactly `size` bytes long.
std::vector<std::string> namesOfArchiveSize(std::size_t size)
{
    // Works as in listingOfArchiveSize, but with a fixed first name, so that the second one alone
    // takes up the difference. The two names are what fileNamesInPieces later finds as "FILES: 2".
    std::size_t name = size - 60;
    for (;;) {
        const std::vector<std::string> names{"first.txt", std::string(name, 'f')};
        const std::size_t actual = ArchiveCodec::encode(names).size();
        if (actual == size)
            return names;
        name = name + size - actual;
    }
}

// The search dialog, answered with a pattern and the case rule.
std::function<void(QWidget*)> searchFor(const QString& pattern, bool caseSensitive)
{
    // The pattern and the rule are captured by value, because the handler runs later, when the
    // dialog opens, and the caller's temporary string is gone by then.
    return [pattern, caseSensitive](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(pattern);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(caseSensitive);
        ModalDriver::press(dialog, QStringLiteral("OK"));
    };
}

// The lookup goes by object name from a plain QWidget, so it serves both the dialogs built by
// openList and those the driver hands to a handler.
QTableView* fileTable(QWidget* dialog)
{
    return dialog->findChild<QTableView*>(QStringLiteral("tableView"));
}

// Returns null when the dialog has no push button of that name. The names are those of the form,
// not the captions ModalDriver::press is given.
QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Sends a real click to the middle of the row's first cell. visualRect gives viewport coordinates,
// so the event goes to the viewport and the row must be laid out and in sight. In this
// multi-selection table a second click on the same row unselects it.
void clickRow(QTableView* view, int row)
{
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Reads the rows in the model's present order, so the result shows the effect of a sort or a
// search and can be compared with one list.
QStringList column(const QAbstractItemModel* model, int c)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, c).data().toString();
    return texts;
}

QStringList rowCells(const QAbstractItemModel* model, int row, int role = Qt::DisplayRole)
{
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data(role).toString();
    return cells;
}

// The cells of `row` as the listing has them, sizes in bytes.
QStringList listedCells(const QAbstractItemModel* model, int row)
{
    return rowCells(model, row, Qt::EditRole);
}


// Test data columns hold a QStringList, which Qt already knows as a meta-type, while the scenario
// wants standard strings. The conversion yields UTF-8.
std::vector<std::string> toStd(const QStringList& texts)
{
    std::vector<std::string> result;
    for (const QString& t : texts)
        result.push_back(t.toStdString());
    return result;
}

} // namespace

class TestFileList : public GuiTestBase
{
    Q_OBJECT

private:
    // A new directory for each test, chosen as the destination of the restore. Its path turns up
    // again in the expected request.
    std::unique_ptr<QTemporaryDir> target;
    // Hash of the test password. It goes into the scenario and into the expected requests, so both
    // sides agree on the same value.
    std::string hash;

    // Archives 7 and 12, so that the id of 7 reads " 7"; 7 has `lines`.
    void startServiceWithListing(std::vector<std::string> lines, bool autonomous = false)
    {
        // The mode decides more than the connection: it also selects the archive that gets the
        // lines, through the key used for fileListings below.
        hvsim::Scenario scenario = autonomous ? TestScenarios::autonomous() : TestScenarios::clientServer();
        scenario.passwordHash = hash;
        scenario.taskStepMs = -1;
        // Two archives give the repository table the two rows that later tests wait for. The
        // two-digit id is what makes the table pad the 7.
        scenario.archives = {archive(7), archive(12)};
        // The archive for autonomous mode is set in either case. Its resource shows up again in
        // the message autonomousFileRestore expects at the end of its task.
        autonomous_archive_short local;
        local.id_ = "A-7";
        local.module_ = "filesystem";
        local.backup_type_ = "full";
        local.resource_ = "/srv";
        scenario.autonomousArchives = {local};
        // The key is the plain id without the table's padding: "7", although the cell reads " 7".
        // The lines were taken by value and can be moved in.
        scenario.fileListings[autonomous ? "A-7" : "7"] = std::move(lines);
        startService(scenario);
    }

    // A file list dialog of its own, shown as the user sees it.
    static std::unique_ptr<Dialog_List_Files> openList(const std::vector<std::string>& lines)
    {
        // The listing is filled line by line, messages of the archiver included, since leaving
        // those out is part of what the tests check. It is then moved into the dialog.
        FileListing listing;
        for (const std::string& line : lines)
            listing.append(line);
        // Without a parent the dialog belongs to the returned pointer alone and is destroyed at
        // the end of the test.
        auto dialog = std::make_unique<Dialog_List_Files>(nullptr, std::move(listing));
        // show() comes back at once, unlike exec(), so the test itself can click through the
        // dialog and look at it afterwards.
        dialog->show();
        // Clicks and visibility checks need a window that is really on the screen. A failure gives
        // just a warning here, as QVERIFY leaves its function with a bare return and so cannot
        // stand in one that returns a value.
        if (!QTest::qWaitForWindowExposed(dialog.get()))
            qWarning("the file list did not show");
        return dialog;
    }

private slots:
    // QtTest calls this before each test function and again before each row of its data, so no row
    // sees the directory or the state of the one before.
    void init() override
    {
        GuiTestBase::init();
        target = std::make_unique<QTemporaryDir>();
        hash = *ClientPassword::hash(password);
    }
    // The base class cleans up first, so the target directory still exists while it does so.
    void cleanup() override
    {
        GuiTestBase::cleanup();
        target.reset();
    }

    // ------------------------------------------------------------ the dialog

    void listingLinesBecomeCells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("plain") << "-rw-r--r-- root/root 1024 2023-05-01 12:00 home/user/notes.txt"
                               << QStringList{"-rw-r--r--", "root/root", "1.00 KiB",
                                              "2023-05-01", "12:00",     "home/user/notes.txt"};
        QTest::newRow("name with spaces")
            << "-rw-r--r-- root/root 1024 2023-05-01 12:00 home/user/My file.txt"
            << QStringList{"-rw-r--r--", "root/root", "1.00 KiB",
                           "2023-05-01", "12:00",     "home/user/My file.txt"};
        QTest::newRow("two spaces in the name")
            << "-rw-r--r-- root/root 1 2023-05-01 12:00 a  b.txt"
            << QStringList{"-rw-r--r--", "root/root", "1 bytes", "2023-05-01", "12:00", "a  b.txt"};
        QTest::newRow("two spaces before the size")
            << "-rw-r--r-- root/root  1024 2023-05-01 12:00 home/a.txt"
            << QStringList{"-rw-r--r--", "root/root", "", "1024", "2023-05-01", "12:00 home/a.txt"};
        QTest::newRow("fewer than six fields")
            << "drwxr-xr-x root/root 0" << QStringList{"drwxr-xr-x", "root/root", "0 bytes", "", "", ""};
        QTest::newRow("ends after the time")
            << "-rw-r--r-- root/root 1 2023-05-01 12:00 "
            << QStringList{"-rw-r--r--", "root/root", "1 bytes", "2023-05-01", "12:00", ""};
        QTest::newRow("empty line") << "" << QStringList{"", "", "", "", "", ""};
        QTest::newRow("not quite the archiver's prefix")
            << "/bin/tar:x y" << QStringList{"/bin/tar:x", "y", "", "", "", ""};
        QTest::newRow("UTF-8 name") << QString::fromUtf8(
                                           "-rw-r--r-- root/root 5 2023-05-01 12:00 home/отчёт 1.txt")
                                    << QStringList{"-rw-r--r--", "root/root",
                                                   "5 bytes",    "2023-05-01",
                                                   "12:00",      QString::fromUtf8("home/отчёт 1.txt")};
    }
    void listingLinesBecomeCells()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, cells);
        const auto dialog = openList({"/bin/tar: Exiting with failure status", line.toStdString()});
        const QAbstractItemModel* model = fileTable(dialog.get())->model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(rowCells(model, 0), cells);
    }

    void theDialogAsItOpens()
    {
        const auto dialog = openList(listing);
        QCOMPARE(dialog->objectName(), QStringLiteral("Dialog_list_files"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("List files of archive"));
        QTableView* view = fileTable(dialog.get());
        const QAbstractItemModel* model = view->model();
        QStringList headers;
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"rights", "owner", "size", "date", "time", "filename"}));
        // Line order, the archiver's message left out.
        QCOMPARE(column(model, 5), (QStringList{"home/user/", "home/user/My file.txt", "home/user/notes.txt",
                                                "home/user/run.sh"}));
        QCOMPARE(view->selectionMode(), QAbstractItemView::MultiSelection);
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view->horizontalHeader()->stretchLastSection());
        QVERIFY(!button(dialog.get(), "pushRestoreSelected")->isVisible());
        QVERIFY(button(dialog.get(), "pushClose")->isVisible());
        QCOMPARE(button(dialog.get(), "pushSearch")->text(), QStringLiteral("Search..."));

        // No heading claims a sort before the user makes one. A header click
        // sorts by that column (sizes by their bytes), a second one the other
        // way round.
        QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), -1);
        const QPoint sizeHeader(view->horizontalHeader()->sectionViewportPosition(2) + 5, 5);
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
        QCOMPARE(column(model, 2), (QStringList{"0 bytes", "20 bytes", "300 bytes", "1.00 KiB"}));
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, sizeHeader);
        QCOMPARE(column(model, 2), (QStringList{"1.00 KiB", "300 bytes", "20 bytes", "0 bytes"}));
        QCOMPARE(rowCells(model, 3),
                 (QStringList{"drwxr-xr-x", "root/root", "0 bytes", "2026-11-30", "22:10", "home/user/"}));
    }

    void onlyArchiverMessagesLeaveTheTableEmpty()
    {
        const auto dialog = openList({"/bin/tar: Removing leading `/' from member names",
                                      "/bin/tar: Exiting with failure status due to previous errors"});
        QCOMPARE(fileTable(dialog.get())->model()->rowCount(), 0);
        // The columns do not depend on the content, so the headers stay even without a single row.
        QCOMPARE(fileTable(dialog.get())->model()->columnCount(), 6);
    }

    void searchFiltersTheCompleteListing_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("buttonStyle");
        const QString red = QStringLiteral("background-color: red");
        // The listing of the test has one row without a file name. It passes every search, which
        // is why each expected list contains an empty string.
        QTest::newRow("TXT, any case")
            << "TXT" << false << QStringList{"notes.txt", "", "A.TXT", "star*.txt"} << red;
        QTest::newRow("TXT, case sensitive") << "TXT" << true << QStringList{"", "A.TXT"} << red;
        // The asterisk is an ordinary character here. As a wildcard it would also bring up
        // notes.txt and A.TXT.
        QTest::newRow("no wildcards") << "*.txt" << false << QStringList{"", "star*.txt"} << red;
        // Read as a regular expression, "n.tes" would match "notes"; as plain text it matches no
        // name, and just the nameless row stays.
        QTest::newRow("no regular expressions") << "n.tes" << false << QStringList{""} << red;
        // Ignoring case has to work for Cyrillic too, so that capitals find the mixed-case name.
        // The next row repeats the pattern with case respected and finds nothing.
        QTest::newRow("letters beyond ASCII, any case")
            << QString::fromUtf8("ОТЧЁТ") << false << QStringList{"", QString::fromUtf8("Отчёт.odt")} << red;
        QTest::newRow("letters beyond ASCII, case sensitive")
            << QString::fromUtf8("ОТЧЁТ") << true << QStringList{""} << red;
        // An empty pattern lifts the filter: all five rows return and the button goes from red to
        // white.
        QTest::newRow("empty pattern")
            << "" << true
            << QStringList{"notes.txt", "", "A.TXT", "star*.txt", QString::fromUtf8("Отчёт.odt")}
            << QStringLiteral("background-color: white");
    }
    void searchFiltersTheCompleteListing()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, caseSensitive);
        QFETCH(QStringList, names);
        // Six lines make five rows. "/bin/tar: txt" contains the pattern's letters, yet must not
        // appear in any result, because it is a message and not a file.
        const auto dialog =
            openList({"-rw-r--r-- root/root 1 2023-05-01 12:00 notes.txt", "drwxr-xr-x root/root 0",
                      "-rw-r--r-- root/root 1 2023-05-01 12:00 A.TXT", "/bin/tar: txt",
                      "-rw-r--r-- root/root 1 2023-05-01 12:00 star*.txt",
                      "-rw-r--r-- root/root 1 2023-05-01 12:00 Отчёт.odt"});
        QTableView* view = fileTable(dialog.get());
        QPushButton* search = button(dialog.get(), "pushSearch");

        // A first search that leaves one row, then the one under test: each
        // starts from the complete listing.
        driver().handleNext(searchFor(QStringLiteral("A.TXT"), true));
        QTest::mouseClick(search, Qt::LeftButton);
        // The nameless row passes this search as well, so the match stands at row 1, and that is
        // the row clicked next.
        QCOMPARE(column(view->model(), 5), (QStringList{"", "A.TXT"}));
        // Selects a row so that the search under test has something to clear; otherwise the checks
        // for an empty selection and a hidden button would prove nothing.
        clickRow(view, 1);
        QVERIFY(button(dialog.get(), "pushRestoreSelected")->isVisible());

        // Were the search to narrow the rows already shown, "TXT" in any case would find just
        // A.TXT here and miss notes.txt and star*.txt.
        driver().handleNext(searchFor(pattern, caseSensitive));
        QTest::mouseClick(search, Qt::LeftButton);
        QCOMPARE(column(view->model(), 5), names);
        QTEST(search->styleSheet(), "buttonStyle");
        // The selection went with the old rows.
        QVERIFY(!view->selectionModel()->hasSelection());
        QVERIFY(!button(dialog.get(), "pushRestoreSelected")->isVisible());

        // Each search asks afresh, and a cancelled one changes nothing.
        const QStringList shown = column(view->model(), 5);
        // Starts as false, so the check below also fails if the search dialog does not open at
        // all. The capture by reference holds because the modal dialog is over before the click
        // returns.
        bool fresh = false;
        driver().handleNext([&fresh](QWidget* searchDialog) {
            auto* field = searchDialog->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            fresh = field->text().isEmpty() &&
                    !searchDialog->findChild<QCheckBox*>(QStringLiteral("checkBox"))->isChecked();
            // Text that matches no name is typed before cancelling. If it were applied anyway,
            // just the nameless row would be left and the comparison with the earlier rows would
            // fail.
            field->setText(QStringLiteral("zzz"));
            ModalDriver::press(searchDialog, QStringLiteral("Cancel"));
        });
        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(fresh);
        QCOMPARE(column(view->model(), 5), shown);
        QTEST(search->styleSheet(), "buttonStyle");
        QCOMPARE(driver().seen().last().title, QStringLiteral("Search filename"));
    }

    // Ctrl+F opens the search as its button does, from the table of files
    // the user looks through.
    void findKeyOpensTheSearch()
    {
        const auto dialog = openList(listing);
        // Shortcuts reach the active window only, so the dialog is activated and waited for before
        // a key is sent.
        QApplication::setActiveWindow(dialog.get());
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTableView* view = fileTable(dialog.get());
        // The key goes to the table with the focus on it, which shows that the shortcut belongs to
        // the dialog and not to its button.
        view->setFocus();
        driver().handleNext(searchFor(QStringLiteral("notes"), false));
        QTest::keySequence(view, QKeySequence(QStringLiteral("Ctrl+F")));
        QCOMPARE(driver().seen().size(), 1);
        QCOMPARE(driver().seen().first().title, QStringLiteral("Search filename"));
        QCOMPARE(column(view->model(), 5), (QStringList{"home/user/notes.txt"}));
        QCOMPARE(button(dialog.get(), "pushSearch")->styleSheet(), QStringLiteral("background-color: red"));
    }

    // The button follows the selection whichever way that changes: by clicks on a row or through
    // the two entries of the context menu.
    void restoreButtonFollowsTheSelection()
    {
        const auto dialog = openList(listing);
        QTableView* view = fileTable(dialog.get());
        QPushButton* restore = button(dialog.get(), "pushRestoreSelected");
        clickRow(view, 1);
        QVERIFY(restore->isVisible());
        clickRow(view, 1);
        QVERIFY(!restore->isVisible());

        // The context menu: "Select all", then "Clear all".
        emit view->customContextMenuRequested(QPoint(10, 10));
        // The menu is found as a child of the dialog and exists once the request has been handled.
        QMenu* menu = dialog->findChild<QMenu*>();
        QVERIFY(menu);
        // A popup may need a turn of the event loop before it is visible, so the check is repeated
        // instead of made once.
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("&Select all"));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("&Clear all"));
        menu->actions()[0]->trigger();
        // Five lines less the archiver's message leave four rows.
        QCOMPARE(view->selectionModel()->selectedRows().size(), 4);
        QVERIFY(restore->isVisible());
        menu->actions()[1]->trigger();
        QVERIFY(!view->selectionModel()->hasSelection());
        QVERIFY(!restore->isVisible());
    }

    void selectedNamesInTheOrderOfTheSelection()
    {
        std::vector<std::string> lines = listing;
        // A name that is not UTF-8 goes back to the service byte for byte.
        lines.push_back("-rw-r--r-- root/root 7 2026-11-30 22:13 home/caf\xe9.txt");
        // The added line becomes row 4, not 5, because the message among the six lines has no row.
        const auto dialog = openList(lines);
        QTableView* view = fileTable(dialog.get());
        // Rows 2, 4 and 0 stay selected, in an order that is neither that of the lines nor its
        // reverse, so a result sorted by row would be noticed.
        clickRow(view, 2);
        clickRow(view, 4);
        clickRow(view, 0);
        clickRow(view, 3);
        clickRow(view, 3); // and unselected again
        QTest::mouseClick(button(dialog.get(), "pushRestoreSelected"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        // The byte e9 is not valid UTF-8 at this place and would be lost on its way through a
        // QString. The comparison holds only if the name comes from the listing's own bytes and
        // not from the cell's text.
        QCOMPARE(dialog->get_selected_files(),
                 (std::vector<std::string>{"home/user/notes.txt", "home/caf\xe9.txt", "home/user/"}));
    }

    // Selects all rows and takes one away, which may leave the selection model with several
    // ranges. The names must still follow the model's own order.
    void everythingButOne()
    {
        const auto dialog = openList(listing);
        QTableView* view = fileTable(dialog.get());
        emit view->customContextMenuRequested(QPoint(10, 10));
        QMenu* menu = dialog->findChild<QMenu*>();
        QVERIFY(menu);
        menu->actions()[0]->trigger();
        // An open popup takes the mouse for itself, so it has to go before the click can reach the
        // table.
        menu->close();
        clickRow(view, 1);
        // The expected order is read from the selection model before the button is pressed, since
        // it depends on how Qt has split the ranges. The set comparison below then checks
        // independently that these are the right files.
        std::vector<std::string> listed;
        for (const QModelIndex& row : view->selectionModel()->selectedRows(0))
            listed.push_back(view->model()->index(row.row(), 5).data().toString().toStdString());
        QTest::mouseClick(button(dialog.get(), "pushRestoreSelected"), Qt::LeftButton);
        QCOMPARE(dialog->get_selected_files(), listed);
        QCOMPARE(std::set<std::string>(listed.begin(), listed.end()),
                 (std::set<std::string>{"home/user/", "home/user/notes.txt", "home/user/run.sh"}));
    }

    // A listing of many blocks, with a line longer than a block and names
    // beyond ASCII: every row shows its own line, and all of them selected
    // give back every name byte for byte, in line order; sorted by name,
    // the rows follow the names' bytes.
    void everyNameOfAListingOverManyBlocks()
    {
        std::vector<std::string> lines = hvsim::ScenarioGenerator::listing("/home", 40000, 11);
        const std::string longName(FileListing::blockBytes + 10, 'n');
        lines.insert(lines.begin() + 25000, "-rw-r--r-- root/root 1 2026-11-30 22:10 big/" + longName);
        lines.insert(lines.begin() + 100, "/bin/tar: Removing leading `/' from member names");
        lines.push_back("-rw-r--r-- root/root 7 2026-11-30 22:13 home/caf\xe9 \xd0\x9e.txt");
        std::vector<std::string> names;
        for (const std::string& line : lines)
            if (!FileListingLine::isDiagnostic(line))
                names.emplace_back(FileListingLine::fileName(line));

        const auto dialog = openList(lines);
        QTableView* view = fileTable(dialog.get());
        const QAbstractItemModel* model = view->model();
        QCOMPARE(model->rowCount(), int(names.size()));
        QCOMPARE(listedCells(model, 0).join(' '), QString::fromStdString(lines[0]));
        const int longRow = int(std::find(names.begin(), names.end(), "big/" + longName) - names.begin());
        QCOMPARE(model->index(longRow, 5).data().toString().toStdString(), "big/" + longName);
        QCOMPARE(listedCells(model, longRow + 1).join(' '),
                 QString::fromStdString(lines[size_t(longRow) + 2]));
        QCOMPARE(model->index(int(names.size()) - 1, 5).data().toString(),
                 QString::fromUtf8("home/caf\xe9 \xd0\x9e.txt"));

        view->selectAll();
        QTest::mouseClick(button(dialog.get(), "pushRestoreSelected"), Qt::LeftButton);
        QCOMPARE(dialog->get_selected_files().size(), names.size());
        QVERIFY(dialog->get_selected_files() == names);

        const auto sorted = openList(lines);
        QTableView* sortedView = fileTable(sorted.get());
        sortedView->sortByColumn(5, Qt::DescendingOrder);
        // Names sort in the interface language's collation, case aside and
        // digits read as numbers.
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        std::vector<std::string> descending = names;
        std::stable_sort(
            descending.begin(), descending.end(), [&](const std::string& a, const std::string& b) {
                return collator.compare(QString::fromStdString(b), QString::fromStdString(a)) < 0;
            });
        QCOMPARE(sortedView->model()->index(0, 5).data().toString().toStdString(), descending.front());
        QCOMPARE(sortedView->model()->index(int(names.size()) - 1, 5).data().toString().toStdString(),
                 descending.back());
        sortedView->selectAll();
        QTest::mouseClick(button(sorted.get(), "pushRestoreSelected"), Qt::LeftButton);
        QCOMPARE(sorted->get_selected_files().size(), descending.size());
        QVERIFY(sorted->get_selected_files() == descending);
    }

    // A selection belongs to files and not to row numbers, so a sort has to carry it along.
    void selectionFollowsItsFilesThroughASort()
    {
        const auto dialog = openList(listing);
        QTableView* view = fileTable(dialog.get());
        clickRow(view, 2);
        clickRow(view, 3);
        // By file name, descending: run.sh, notes.txt, My file.txt, the directory.
        const QPoint nameHeader(view->horizontalHeader()->sectionViewportPosition(5) + 5, 5);
        // The first click sorts ascending and the second descending. Rows 2 and 3 then become rows
        // 1 and 0.
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, nameHeader);
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, nameHeader);
        QCOMPARE(column(view->model(), 5), (QStringList{"home/user/run.sh", "home/user/notes.txt",
                                                        "home/user/My file.txt", "home/user/"}));
        // A selection that stayed with its row numbers would now mark rows 2 and 3, which hold My
        // file.txt and the directory.
        QVERIFY(view->selectionModel()->isRowSelected(0, QModelIndex()));
        QVERIFY(view->selectionModel()->isRowSelected(1, QModelIndex()));
        QVERIFY(!view->selectionModel()->isRowSelected(2, QModelIndex()));
        // The names go in the order the selection model lists its rows.
        std::vector<std::string> listed;
        for (const QModelIndex& row : view->selectionModel()->selectedRows(0))
            listed.push_back(view->model()->index(row.row(), 5).data().toString().toStdString());
        QTest::mouseClick(button(dialog.get(), "pushRestoreSelected"), Qt::LeftButton);
        QCOMPARE(dialog->get_selected_files(), listed);
        // Names the two files outright, since the list above was read from the model and could not
        // reveal a wrong selection by itself.
        QCOMPARE(std::set<std::string>(listed.begin(), listed.end()),
                 (std::set<std::string>{"home/user/run.sh", "home/user/notes.txt"}));
    }

    void closeChoosesNothing()
    {
        const auto dialog = openList(listing);
        // A row is selected before closing, so the empty result comes from the Close button and
        // not from an empty selection.
        clickRow(fileTable(dialog.get()), 1);
        QTest::mouseClick(button(dialog.get(), "pushClose"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->get_selected_files().empty());
    }

    // --------------------------------------------------- through the window

    void repositoryFileRestore()
    {
        startServiceWithListing(listing);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        service().clearRequests();
        QStringList shownNames;
        // Every window of the way, the list included, leaves the lock free:
        // another program takes it and gives it back while each is open.
        QStringList openUnderTheLock;
        const auto lockFree = [this, &openUnderTheLock](QWidget* dialog,
                                                       const std::function<void(QWidget*)>& answer) {
            // Another program gets the lock within moments (between the
            // refresh's cycles), however long the window stays open.
            if (!QTest::qWaitFor([] { return ExchangeLockHolder::lockIsFree(); }, 5000))
                openUnderTheLock << QString::fromLatin1(dialog->metaObject()->className());
            answer(dialog);
        };
        const auto close = [](QWidget* dialog) { ModalDriver::press(dialog, QStringLiteral("Close")); };
        driver().handleNext([&](QWidget* dialog) {
            lockFree(dialog, [&shownNames](QWidget* list) {
                QTableView* view = fileTable(list);
                shownNames = column(view->model(), 5);
                clickRow(view, 2);
                clickRow(view, 0);
                clickRow(view, 3);
                ModalDriver::press(list, QStringLiteral("Restore..."));
            });
        });
        driver().handleNext(
            [&](QWidget* dialog) { lockFree(dialog, DialogAnswers::typePassword(QString::fromUtf8(password))); });
        driver().handleNext([&](QWidget* dialog) { lockFree(dialog, close); });
        driver().handleNext(
            [&](QWidget* dialog) { lockFree(dialog, DialogAnswers::chooseDirectory(target->path())); });
        driver().handleNext([&](QWidget* dialog) { lockFree(dialog, close); });
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(openUnderTheLock, QStringList());

        QCOMPARE(shownNames, (QStringList{"home/user/", "home/user/My file.txt", "home/user/notes.txt",
                                          "home/user/run.sh"}));
        const QStringList dialogs = driver().texts();
        QCOMPARE(dialogs.size(), 5);
        QCOMPARE(driver().seen()[0].className, QStringLiteral("Dialog_List_Files"));
        QCOMPARE(dialogs[2],
                 QStringLiteral("Please select path to restore some files from repository record ID:  7"));
        QVERIFY2(dialogs[4].startsWith(QLatin1String("RESTORE FILES TASK ADDED TO QUEUE. TASK ID: ")) &&
                     dialogs[4].endsWith(QLatin1String(". FILES: 3")),
                 qPrintable(dialogs[4]));

        const auto requests = service().requests();
        // The id as its cell reads, padding included.
        QCOMPARE(requestsStartingWith(requests, "GET FILE LIST"),
                 QStringList{QStringLiteral("GET FILE LIST OF RECORD IF: 7")});
        QCOMPARE(requestsStartingWith(requests, "CLIENT PASSWORD:"),
                 QStringList{QStringLiteral("CLIENT PASSWORD:") + QString::fromStdString(hash)});
        const std::string payload = ArchiveCodec::encode(
            std::vector<std::string>{"home/user/notes.txt", "home/user/", "home/user/run.sh"});
        const hvsim::RecordedRequest* restore = firstStartingWith(requests, "RESTORE FILES");
        QVERIFY(restore);
        QCOMPARE(restore->message, "RESTORE FILES FROM RECORD ID:" + hash + ":PWD_SEPARATE: 7:" +
                                       target->path().toStdString() + ":" + std::to_string(payload.size()));
        QCOMPARE(restore->following, std::vector<std::string>{payload});
        // The window stays where it was.
        QCOMPARE(currentTab(), 0);
    }

    // The chooser of the files' target opens with nothing chosen: Enter
    // there chooses nothing and nothing goes out.
    void enterInTheFileChooserChoosesNothing()
    {
        startServiceWithListing(listing, true);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        service().clearRequests();
        driver().handleNext([](QWidget* dialog) {
            clickRow(fileTable(dialog), 1);
            ModalDriver::press(dialog, QStringLiteral("Restore..."));
        });
        driver().handleNext(DialogAnswers::pressEnter); // where the files go
        bool okEnabled = true;
        bool openAfterEnter = false;
        driver().handleNext([&](QWidget* chooser) {
            okEnabled = chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            DialogAnswers::pressEnter(chooser);
            openAfterEnter = chooser->isVisible();
            ModalDriver::press(chooser, QStringLiteral("Cancel"));
        });
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(driver().texts().size(), 3);
        QVERIFY(!okEnabled);
        QVERIFY(openAfterEnter);
        QCOMPARE(requestsStartingWith("RESTORE"), QStringList());
    }

    void autonomousFileRestore()
    {
        // In autonomous mode there is no password step, so four dialogs open instead of five and
        // no password request may be sent.
        startServiceWithListing(listing, true);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        service().clearRequests();
        driver().handleNext([](QWidget* dialog) {
            clickRow(fileTable(dialog), 1);
            ModalDriver::press(dialog, QStringLiteral("Restore..."));
        });
        driver().answer(QStringLiteral("Close"));
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        driver().answer(QStringLiteral("Close"));
        QVERIFY(doubleClickFirstArchive());

        const QStringList dialogs = driver().texts();
        QCOMPARE(dialogs.size(), 4);
        QCOMPARE(dialogs[1],
                 QStringLiteral("Please select path to restore some files from autonomou archive ID: A-7"));
        QVERIFY2(dialogs[3].startsWith(QLatin1String("GRANULAR RESTORE TASK ADDED TO QUEUE.")),
                 qPrintable(dialogs[3]));
        const auto requests = service().requests();
        // This id is not padded, so no space follows the colon as it does for archive 7 of the
        // repository.
        QCOMPARE(requestsStartingWith(requests, "GET FILE LIST"),
                 QStringList{QStringLiteral("GET FILE LIST OF RECORD IF:A-7")});
        QCOMPARE(requestsStartingWith(requests, "CLIENT PASSWORD:"), QStringList());
        const std::string payload = ArchiveCodec::encode(std::vector<std::string>{"home/user/My file.txt"});
        const hvsim::RecordedRequest* restore = firstStartingWith(requests, "RESTORE FILES");
        QVERIFY(restore);
        QCOMPARE(restore->message, "RESTORE FILES FROM AUTONOMOUS ARCHIVE:A-7:" +
                                       target->path().toStdString() + ":" + std::to_string(payload.size()));
        QCOMPARE(restore->following, std::vector<std::string>{payload});

        // The task the reply names is followed, from the Archives tab still
        // in front, until it is done.
        QSignalSpy ended(&window(), &MainWindow::taskEnded);
        QCOMPARE(service().autonomousTasks().size(), std::size_t(1));
        const unsigned long id = service().autonomousTasks().front().task_id_;
        // The status is changed by hand inside the running service; the window has to notice it
        // through its own refresh, which is why the count is retried.
        service().changeScenario([](hvsim::Scenario& s) { s.autonomousTasks.front().status_ = 4; });
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(ended.first().at(1).toString(), QStringLiteral("Task %1 (file restore of /srv) is done.").arg(id));
        QCOMPARE(currentTab(), 0);
    }

    // Each way the file restore stops before its request.
    void fileRestoreStops_data()
    {
        // An empty lastDialog means that the last text is not checked. passwordChecked tells
        // whether the hash had to reach the service: cancelling the prompt sends nothing, while a
        // wrong password is sent and refused.
        QTest::addColumn<QStringList>("answers"); // after the file list; "*" types the password
        QTest::addColumn<bool>("chooseFiles");
        QTest::addColumn<QString>("lastDialog");
        QTest::addColumn<bool>("passwordChecked");
        QTest::newRow("file list closed") << QStringList{} << false << "" << false;
        QTest::newRow("prompt cancelled") << QStringList{"Cancel"} << true
                                          << "You must provide password to start restore operation" << false;
        QTest::newRow("wrong password") << QStringList{"guess"} << true << "Wrong password" << true;
        // The right password is typed, the notice closed and the chooser cancelled, so the restore
        // stops at the last point before its request.
        QTest::newRow("chooser cancelled") << QStringList{"*", "Close", "Cancel"} << true << "" << true;
    }
    void fileRestoreStops()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, chooseFiles);
        QFETCH(QString, lastDialog);
        QFETCH(bool, passwordChecked);
        startServiceWithListing(listing);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        service().clearRequests();
        // The file list is handled first in each row of data; pressing Close here ends the run
        // without any further dialog.
        driver().handleNext([chooseFiles](QWidget* dialog) {
            if (!chooseFiles) {
                ModalDriver::press(dialog, QStringLiteral("Close"));
                return;
            }
            clickRow(fileTable(dialog), 1);
            ModalDriver::press(dialog, QStringLiteral("Restore..."));
        });
        // "*" and "guess" are typed as passwords; any other entry is the caption of a button to
        // press.
        for (const QString& answer : answers) {
            if (answer == QLatin1String("*"))
                driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
            else if (answer == QLatin1String("guess"))
                driver().handleNext(DialogAnswers::typePassword(answer));
            else
                driver().answer(answer);
        }
        QVERIFY(doubleClickFirstArchive());
        QVERIFY(!driver().seen().isEmpty());
        QCOMPARE(driver().seen().first().className, QStringLiteral("Dialog_List_Files"));
        if (!lastDialog.isEmpty())
            QCOMPARE(driver().texts().last(), lastDialog);
        const auto requests = service().requests();
        // The list was asked for once, and no kind of restore request went out, wherever the user
        // stopped.
        QCOMPARE(requestsStartingWith(requests, "GET FILE LIST").size(), 1);
        QCOMPARE(requestsStartingWith(requests, "RESTORE"), QStringList());
        QCOMPARE(requestsStartingWith(requests, "CLIENT PASSWORD:").size(), passwordChecked ? 1 : 0);
    }

    // The names go in one message up to a full message, in full pieces and a
    // rest beyond.
    void fileNamesInPieces_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<int>>("pieces");
        QTest::newRow("one full message") << 102400 << QList<int>{102400};
        QTest::newRow("one byte more") << 102401 << QList<int>{102400, 1};
        QTest::newRow("three pieces") << 250000 << QList<int>{102400, 102400, 45200};
    }
    void fileNamesInPieces()
    {
        QFETCH(int, size);
        QFETCH(QList<int>, pieces);
        startServiceWithListing(listing, true);
        MainWindow& w = window();
        const std::vector<std::string> names = namesOfArchiveSize(static_cast<std::size_t>(size));
        const std::string payload = ArchiveCodec::encode(names);
        QCOMPARE(payload.size(), std::size_t(size));
        // The archive is looked for under the lock before the request.
        QTRY_VERIFY(w.archivesPage().archive_row(QStringLiteral("A-7")) >= 0);
        driver().clear();
        driver().answer(QStringLiteral("Close"));
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        driver().answer(QStringLiteral("Close"));
        // The restore takes the lock for its request: the refresh's
        // requests around it are not this test's business.
        service().clearRequests();
        w.archivesPage().restore_list_file_autonomous_archive(QStringLiteral("A-7"), names);

        const std::vector<hvsim::RecordedRequest> all = service().requests();
        std::vector<hvsim::RecordedRequest> requests;
        std::copy_if(all.begin(), all.end(), std::back_inserter(requests),
                     [](const hvsim::RecordedRequest& r) { return r.message.rfind("RESTORE FILES", 0) == 0; });
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].message, "RESTORE FILES FROM AUTONOMOUS ARCHIVE:A-7:" +
                                          target->path().toStdString() + ":" + std::to_string(size));
        QList<int> sizes;
        std::string joined;
        for (const std::string& piece : requests[0].following) {
            sizes << int(piece.size());
            joined += piece;
        }
        QCOMPARE(sizes, pieces);
        QVERIFY(joined == payload);
        QVERIFY2(driver().texts().last().endsWith(QLatin1String(". FILES: 2")),
                 qPrintable(driver().texts().last()));
    }

    // A listing of up to a full message comes in one message, a longer one
    // in chunks.
    void listingInOneMessageOrInChunks_data()
    {
        // The sizes lie on both sides of the 102400 byte limit, and the last one needs several
        // chunks.
        QTest::addColumn<int>("size");
        QTest::newRow("one full message") << 102400;
        QTest::newRow("one byte more") << 102401;
        QTest::newRow("several chunks") << 350000;
    }
    void listingInOneMessageOrInChunks()
    {
        QFETCH(int, size);
        const std::vector<std::string> lines = listingOfArchiveSize(static_cast<std::size_t>(size));
        startServiceWithListing(lines);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        QString name;
        driver().handleNext([&name](QWidget* dialog) {
            name = fileTable(dialog)->model()->index(0, 5).data().toString();
            ModalDriver::press(dialog, QStringLiteral("Close"));
        });
        QVERIFY(doubleClickFirstArchive());
        // The file list was the one dialog apart from the ignored wait, so no failure was
        // reported.
        QCOMPARE(driver().texts().size(), 1);
        // The name makes up nearly the whole listing, so a chunk missing or out of place would
        // change its length or content. It holds no space and starts after the last one of the
        // line.
        QCOMPARE(name.toStdString(), lines[0].substr(lines[0].rfind(' ') + 1));
    }

    void emptyListingNamesTheArchive_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<QString>("id");
        QTest::newRow("repository archive") << false << "7";
        QTest::newRow("autonomous archive") << true << "A-7";
    }

    // A listing that came empty: the usual sentence, and which archive it
    // is about (the id as the user reads it, without the cell's padding);
    // no list opens and nothing more is asked.
    void emptyListingNamesTheArchive()
    {
        QFETCH(bool, autonomous);
        QFETCH(QString, id);
        startServiceWithListing({}, autonomous);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        QVERIFY(waitForArchiveRows());
        service().clearRequests();
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(driver().texts(),
                 QStringList{QStringLiteral("There is no list of files in this archvie\nThe client service "
                                            "listed no files for archive %1.")
                                 .arg(id)});
        QCOMPARE(requestsStartingWith("GET FILE LIST OF RECORD IF:").size(), 1);
        QCOMPARE(requestsStartingWith("CLIENT PASSWORD:"), QStringList());
    }

    // What the user is told when the listing does not come as it should.
    void listingFailures_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("dialog");
        const QStringList line{"-rw-r--r-- root/root 1 2026-11-30 22:10 a line of the listing"};
        // What came but cannot be read (a length that is none or above the
        // limit, pieces that do not make the listing) is told as such; what
        // did not come, as an answer that never came.
        const QString unreadable = ToldTexts::unreadableAnswer();
        QTest::newRow("not an archive") << Fault::notAnArchive("22 serialization::archive 19 0 0 7 no", 1)
                                        << QStringList{"a"} << unreadable;
        QTest::newRow("length not a number") << Fault::lengthNotNumber("twelve", 1) << QStringList{"a"} << unreadable;
        // Blanks around the digits are no fault; between them they are.
        QTest::newRow("length with a blank inside")
            << Fault::lengthNotNumber("4 1", 1) << QStringList{"a"} << unreadable;
        QTest::newRow("length above the limit")
            << Fault::lengthNotNumber("4294967297", 1) << QStringList{"a"} << unreadable;
        QTest::newRow("no answer") << Fault::noReply(1) << QStringList{"a"} << receiveFailure;
        QTest::newRow("huge count") << Fault::hugeCount("50000000", 1) << line << unreadable;
        QTest::newRow("cut inside a line") << Fault::cutArchive(60, 1) << line << unreadable;
        QTest::newRow("bytes after the listing") << Fault::bytesAfterPayload("junk", 1) << line << unreadable;
        QTest::newRow("service gone after the length") << Fault::goneAfterLength(1) << line << receiveFailure;
        // Refused at its first chunk, long before the 3 GiB it announces.
        QTest::newRow("junk without end") << Fault::endlessJunk("3221225472", 0, 1) << line << unreadable;
        QTest::newRow("empty listing") << Fault::delay(0, 1) << QStringList{}
                                       << QStringLiteral("There is no list of files in this archvie\nThe client "
                                                         "service listed no files for archive 7.");
    }
    void listingFailures()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, lines);
        QFETCH(QString, dialog);
        startServiceWithListing(toStd(lines));
        // No answer at all ends after the wait's limit.
        SystemLayout::useListingWaitForTests(1);
        QVERIFY(showWindow());
        driver().ignore(waitDialog);
        service().setFault("GET FILE LIST OF RECORD IF:", fault);
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(driver().texts(), QStringList{dialog});
        // The window goes on working.
        service().clearRequests();
        QTRY_VERIFY(!requestsStartingWith("GET ARCHIVE LIST").isEmpty());
        // Its answer is shown once the cycle is over; junk still arriving
        // may spoil one cycle, never the next.
        QTRY_COMPARE_WITH_TIMEOUT(archivesTable()->model()->rowCount(), 2, 30000);
    }

    // A service that never stops sending: the wait shows the bytes coming
    // in, and Cancel ends it at once.
    void cancelDuringAnEndlessListing()
    {
        startServiceWithListing(listing);
        QVERIFY(showWindow());
        service().setFault("GET FILE LIST OF RECORD IF:", Fault::endlessStream("3221225472", 0, 1));
        QString progress;
        // The wait dialog is not ignored here, so this handler gets it. The text is read before
        // Cancel, while the dialog is still there.
        driver().handleNext([&progress](QWidget* dialog) {
            progress = ModalDriver::dialogText(dialog);
            ModalDriver::press(dialog, QStringLiteral("Cancel"));
        });
        QElapsedTimer timer;
        timer.start();
        QVERIFY(doubleClickFirstArchive());
        // The stream has no end of its own, so coming back within five seconds shows that Cancel
        // ended the wait.
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(driver().seen().size(), 1);
        QCOMPARE(driver().seen()[0].className, waitDialog);
        // The announced 3221225472 bytes are 3072 times 1048576, hence 3072.0 MB, written in the
        // user's locale. The amount received so far varies and is left out of the check.
        QVERIFY2(
            progress.startsWith(QLatin1String("Receiving the list of files of archive ID:  7\n")) &&
                progress.endsWith(QStringLiteral(" MB of %1 MB").arg(QLocale().toString(3072.0, 'f', 1))),
            qPrintable(progress));

        // The service goes on sending until it is restarted; then the
        // window works with it as before.
        service().stop();
        QVERIFY(service().start());
        service().clearRequests();
        QTRY_VERIFY(!requestsStartingWith("GET ARCHIVE LIST").isEmpty());
        QCOMPARE(archivesTable()->model()->rowCount(), 2);
        // Still the single wait dialog: neither the cancelling nor the service's restart brought
        // up an error.
        QCOMPARE(driver().seen().size(), 1);
    }

    // While the service lists a large archive the window stays alive, and
    // the user can give up. The service goes on with the listing regardless:
    // the window keeps the lock and takes the rest of it off the queue
    // before it asks anything else, so that no piece of it is read as the
    // answer to the next greeting (which would empty the table).
    void cancelDuringALongListing()
    {
        namespace bip = boost::interprocess;
        startServiceWithListing(listing);
        QVERIFY(showWindow());
        service().setFault("GET FILE LIST OF RECORD IF:", Fault::delay(3000, 1));
        // The table has to be filled before the spies are attached; otherwise its first filling
        // could be counted as a change.
        QVERIFY(waitForArchiveRows(2));
        service().clearRequests();
        // The two spies catch a table that was emptied and filled again in between, which a row
        // count at the end would not reveal.
        QSignalSpy removed(archivesTable()->model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(archivesTable()->model(), &QAbstractItemModel::modelReset);
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(driver().seen().size(), 1);
        QCOMPARE(driver().seen()[0].className, waitDialog);
        // Stops after "0:0" because the seconds that follow depend on how quickly Cancel was
        // pressed.
        QVERIFY2(driver().seen()[0].text.startsWith(QLatin1String(
                     "The client service is listing the files of archive ID:  7\nWaiting for 0:0")),
                 qPrintable(driver().seen()[0].text));

        // The service is still listing: the refresh stays out, and nothing
        // waits for the service behind the listing.
        QVERIFY(!ExchangeLockHolder::lockIsFree());
        // Several refresh periods pass while the service is still busy, enough for a refresh to
        // have sent something had it not been kept out.
        QVERIFY(waitForRefreshPeriods(3));
        // Attaches to the existing queue by name and creates none. Its count would show a request
        // waiting behind the listing.
        bip::message_queue toService(bip::open_only, SystemLayout::sendQueueName().c_str());
        QCOMPARE(int(toService.get_num_msg()), 0);

        // Once the listing has come and gone, the refresh goes on with the
        // table as it was.
        QVERIFY(waitForRefreshCycles(2, 10000));
        // No reply is left over, so the late listing has been taken off the queue and cannot be
        // mistaken for another answer.
        QCOMPARE(service().pendingReplies(), std::size_t(0));
        service().clearRequests();
        QTRY_VERIFY(!requestsStartingWith("GET ARCHIVE LIST").isEmpty());
        QCOMPARE(archivesTable()->model()->rowCount(), 2);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(driver().seen().size(), 1);

        // A new double click gets a listing of its own.
        driver().ignore(waitDialog);
        QStringList names;
        driver().handleNext([&names](QWidget* dialog) {
            names = column(fileTable(dialog)->model(), 5);
            ModalDriver::press(dialog, QStringLiteral("Close"));
        });
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(names.size(), 4);
        QCOMPARE(driver().seen().size(), 2);
        QCOMPARE(driver().seen()[1].className, QStringLiteral("Dialog_List_Files"));
    }

    // An archive opened again while the rest of a cancelled listing is still
    // coming waits for it (saying so after a moment) and then gets a listing
    // of its own.
    void aSecondListingWaitsForTheRestOfTheCancelledOne()
    {
        startServiceWithListing(listing);
        QVERIFY(showWindow());
        // The delay keeps the service busy with the cancelled listing while the second double
        // click is made.
        service().setFault("GET FILE LIST OF RECORD IF:", Fault::delay(2500, 1));
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(doubleClickFirstArchive());

        QStringList names;
        // The same handler is queued twice, as it is not certain whether a progress dialog appears
        // before the file list. It leaves that one alone and acts on the file list, whichever
        // comes first.
        const auto handle = [&names](QWidget* dialog) {
            // The lock's wait closes by itself once the transfer is over.
            if (dialog->inherits("Dialog_List_Files")) {
                names = column(fileTable(dialog)->model(), 5);
                ModalDriver::press(dialog, QStringLiteral("Close"));
            }
        };
        driver().handleNext(handle);
        driver().handleNext(handle);
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(names.size(), 4);
        // Two requests show that the second listing was asked for anew and not made from the rest
        // of the first.
        QCOMPARE(requestsStartingWith("GET FILE LIST OF RECORD IF:").size(), 2);
        const QList<ModalDriver::Seen> seen = driver().seen();
        QCOMPARE(seen.first().className, waitDialog);
        QCOMPARE(seen.last().className, QStringLiteral("Dialog_List_Files"));
        // Covers what lies between the cancelled wait and the file list. With two dialogs seen the
        // loop does not run; with three it checks the one in the middle.
        for (int i = 1; i + 1 < seen.size(); ++i) {
            QCOMPARE(seen[i].className, QStringLiteral("QProgressDialog"));
            QCOMPARE(seen[i].text,
                     QStringLiteral("The Halvane client service is still sending the list of "
                                    "files that was cancelled. Waiting until it has finished..."));
        }
        QVERIFY(seen.size() <= 3);
    }

    // A listing given up before its length came is not waited for as long
    // as the listing's own wait: the lock goes after the exchange deadline
    // without a message, and the refresh (and anyone else) goes on.
    void aCancelledListingThatNeverComesLetsGoAtTheDeadline()
    {
        startServiceWithListing(listing);
        SystemLayout::useListingWaitForTests(120);
        QVERIFY(showWindow());
        service().setFault("GET FILE LIST OF RECORD IF:", Fault::noReply(1));
        driver().handleNext([](QWidget* dialog) { ModalDriver::press(dialog, QStringLiteral("Cancel")); });
        QVERIFY(doubleClickFirstArchive());
        QElapsedTimer freed;
        freed.start();
        QVERIFY(!ExchangeLockHolder::lockIsFree());
        QTRY_VERIFY_WITH_TIMEOUT(ExchangeLockHolder::lockIsFree(), 30000);
        QVERIFY2(freed.elapsed() < 1000 * (SystemLayout::deadlineSeconds() + 3), qPrintable(QString::number(freed.elapsed())));
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(driver().seen().size(), 1);
    }

    // The wait's limit: after it the user is told, and the connection is
    // closed.
    void aListingThatNeverComes()
    {
        startServiceWithListing(listing);
        SystemLayout::useListingWaitForTests(2);
        QVERIFY(showWindow());
        service().setFault("GET FILE LIST OF RECORD IF:", Fault::noReply(1));
        QString busyText;
        driver().handleNext([&busyText](QWidget* dialog) { busyText = ModalDriver::dialogText(dialog); });
        QVERIFY(doubleClickFirstArchive());
        QCOMPARE(driver().seen().size(), 2);
        QCOMPARE(driver().seen()[0].className, waitDialog);
        QCOMPARE(driver().seen()[1].text, receiveFailure);
        // Nothing is left connected: the next refresh opens its own (and
        // closes it again; the refresh goes on while the failure is read).
        QTRY_VERIFY(!window().operations().session().queues().receiveQueue() &&
                    !window().operations().session().queues().sendQueue());
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it is required
// because the Q_OBJECT class is declared in a source file and its generated code has to be
// compiled here.
QTEST_MAIN(TestFileList)
#include "tst_file_list.moc"
