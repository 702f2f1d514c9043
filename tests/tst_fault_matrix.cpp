// Every exchange the manager makes, against a service that answers it
// wrongly: nothing at all, a text in place of the answer, a wrong keyword,
// a payload that is no archive, a length that is no number. Each row names
// what the user is told; after every row the window is alive, the exchange
// lock is free, a table shows the list it showed before or nothing (never
// part of a list), and no file under the installation root was touched.
// Every list is also sent as another client service may send it, with
// nothing wrong about it: its archive without the line end that closes it,
// its length between blanks. Those rows are told nothing, and the list as
// the service holds it then is shown.

#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <boost/interprocess/sync/named_mutex.hpp>

#include <algorithm>

using hvsim::Fault;

namespace {

using TestRecords::archive;
using TestRecords::localArchive;
using TestRecords::localTask;
using TestRecords::rule;
using TestRecords::task;

const char password[] = "correct horse";
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
// An answer that came, but not as one that can be read, or not all of it.
const QString unreadable = ToldTexts::unreadableAnswer();
const QString cutShort = ToldTexts::cutShortAnswer();

// How a user reaches the exchange.
enum class Path
{
    // The refresh of the Archives tab, client-server mode.
    RefreshRepository,
    // The refresh of the Archives tab, autonomous mode, after a change.
    RefreshAutonomous,
    // Restore of the selected repository archive.
    Restore,
    // Double click on an archive: its file list.
    FileList,
    // The start of the manager.
    StartUp,
    // The refresh of the Schedule tab.
    RefreshRules,
    // The refresh of the Tasks tab, client-server mode.
    RefreshTasks,
    // The refresh of the Tasks tab, autonomous mode.
    RefreshAutonomousTasks,
    // Delete of the selected rule of the global schedule.
    DeleteRule,
    // Delete of the selected repository archive, with the client password.
    DeleteArchive,
    // Verification of the selected repository archive.
    VerifyArchive,
    // Action > Urgent backup, sent as the dialog opened: the service's
    // answer to it.
    UrgentBackup,
    // "..." of the urgent backup for a module's resource: the column
    // headings of its resource list, then its rows.
    ModuleHeaderLabels,
    ModuleResourceList,
    // "..." of the urgent backup for a directory: the client's browser
    // lists where it starts.
    BrowserListing,
};

enum class Broken
{
    NoReply,
    TextReply,
    WrongKeyword,
    NotAnArchive,
    LengthNotNumber,
    HugeCount,
    // The length of the whole payload, then only its first bytes.
    TruncatedPayload,
    // A payload cut inside its archive, announced as it is.
    CutArchive,
    BytesAfterPayload,
    GoneAfterLength,
    // Nothing wrong: the archive sent as Boost's stream holds it while the
    // archive is still open, without its closing line end.
    ArchiveLeftOpen,
    // Nothing wrong: white space around the digits of the length.
    PaddedLength,
    // Nothing wrong: the list emptied, its archive left open, so that it
    // ends with its last number.
    EmptyListLeftOpen,
    // In place of the answer, the answer of another request (a late one):
    // dropped, so that this request's own answer never comes.
    AnotherRequestsAnswer,
};

// Whether the list comes whole, only written otherwise than usual.
bool sound(Broken broken)
{
    return broken == Broken::ArchiveLeftOpen || broken == Broken::PaddedLength ||
           broken == Broken::EmptyListLeftOpen;
}

// What a table shows after the row.
enum class Shown
{
    Previous,
    Nothing,
    // The table is not part of this exchange: whatever the path shows.
    Any,
    // The list as the service holds it after the row, which changed it
    // with its fault: one entry more (6, or a6 for autonomous archives),
    // or none left for an empty list.
    Current,
};

Fault faultOf(Broken broken)
{
    switch (broken) {
    case Broken::NoReply:
        return Fault::noReply();
    case Broken::TextReply:
        return Fault::reply("SOMETHING ELSE");
    case Broken::WrongKeyword:
        return Fault::wrongKeyword();
    case Broken::NotAnArchive:
        return Fault::notAnArchive();
    case Broken::LengthNotNumber:
        return Fault::lengthNotNumber();
    case Broken::HugeCount:
        return Fault::hugeCount();
    case Broken::TruncatedPayload:
        return Fault::truncatedPayload(40);
    case Broken::CutArchive:
        return Fault::cutArchive(40);
    case Broken::BytesAfterPayload:
        return Fault::bytesAfterPayload();
    case Broken::GoneAfterLength:
        return Fault::goneAfterLength();
    case Broken::ArchiveLeftOpen:
        return Fault::archiveLeftOpen();
    case Broken::PaddedLength:
        return Fault::paddedLength(" \t#\r\n");
    case Broken::EmptyListLeftOpen:
        return Fault::archiveLeftOpen();
    case Broken::AnotherRequestsAnswer:
        return Fault::reply("FOUND MODULES: 3");
    }
    return Fault::noReply();
}

QStringList ids(const QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; model && row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString().trimmed();
    return list;
}

// Every file under `root` with its size and time of last change.
QStringList filesUnder(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        files << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                     QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Broken)
Q_DECLARE_METATYPE(Shown)

class TestFaultMatrix : public GuiTestBase
{
    Q_OBJECT

private:
    void startService(hvsim::Scenario scenario)
    {
        scenario.passwordHash = *ClientPassword::hash(password);
        scenario.taskStepMs = -1;
        scenario.archives = {archive(4), archive(5)};
        scenario.autonomousArchives = {localArchive("a4"), localArchive("a5")};
        scenario.rules = {rule(4), rule(5)};
        scenario.tasks = {task(4), task(5)};
        scenario.autonomousTasks = {localTask(4), localTask(5)};
        scenario.fileListings["4"] = {"-rw-r--r-- root/root 1200 2026-12-01 02:00 home/user/notes.txt",
                                      "-rw-r--r-- root/root 5400 2026-12-01 02:00 home/user/report.pdf"};
        scenario.moduleHeaderLabels["postgresql"] = {"Database", "Size", "Owner"};
        scenario.moduleResources["postgresql"] = {"inventory|12 MB|erp", "timesheets|3 MB|hr"};
        scenario.catalogs = {{"/home", {"/home", "..", "user", "shared", "projects"}}};
        GuiTestBase::startService(scenario);
    }

    static bool lockIsFree()
    {
        boost::interprocess::named_mutex mutex(boost::interprocess::open_only,
                                               SystemLayout::mutexName().c_str());
        if (!mutex.try_lock())
            return false;
        mutex.unlock();
        return true;
    }

    // The table the exchange of `path` fills, and the tab it is on.
    QTableView* tableOf(Path path)
    {
        switch (path) {
        case Path::RefreshRules:
        case Path::DeleteRule:
            return tableView(QStringLiteral("tableViewGlobalSchedule"));
        case Path::RefreshTasks:
        case Path::RefreshAutonomousTasks:
            return tableView(QStringLiteral("tableViewClientsTasks"));
        default:
            return archivesTable();
        }
    }
    static int tabOf(Path path)
    {
        switch (path) {
        case Path::RefreshRules:
        case Path::DeleteRule:
            return MainWindow::Schedule;
        case Path::RefreshTasks:
        case Path::RefreshAutonomousTasks:
            return MainWindow::Tasks;
        default:
            return MainWindow::Archives;
        }
    }
    // The change of the list that comes with the fault of a Shown::Current
    // row: an entry more, or for an empty list none left. The autonomous
    // archive list gets its entry more, a6, from the path itself, as in
    // every row of that path.
    static void changeList(Path path, bool empty, hvsim::Scenario& s)
    {
        switch (path) {
        case Path::RefreshRepository:
            if (empty)
                s.archives.clear();
            else
                s.archives.push_back(archive(6));
            break;
        case Path::RefreshAutonomous:
            if (empty)
                s.autonomousArchives.clear();
            break;
        case Path::RefreshRules:
            if (empty)
                s.rules.clear();
            else
                s.rules.push_back(rule(6));
            break;
        case Path::RefreshTasks:
            if (empty)
                s.tasks.clear();
            else
                s.tasks.push_back(task(6));
            break;
        case Path::RefreshAutonomousTasks:
            if (empty)
                s.autonomousTasks.clear();
            else
                s.autonomousTasks.push_back(localTask(6));
            break;
        default:
            break;
        }
    }
    // The ids of the list the table of `path` shows, as the service holds
    // it now.
    QStringList currentIds(Path path)
    {
        const hvsim::Scenario s = service().scenario();
        QStringList list;
        switch (path) {
        case Path::RefreshRepository:
            for (const hv_archive_short& a : s.archives)
                list << QString::number(a.id_);
            break;
        case Path::RefreshAutonomous:
            for (const autonomous_archive_short& a : s.autonomousArchives)
                list << QString::fromStdString(a.id_);
            break;
        case Path::RefreshRules:
            for (const global_rule_short& r : s.rules)
                list << QString::number(r.id_);
            break;
        case Path::RefreshTasks:
            for (const global_task_short& t : s.tasks)
                list << QString::number(t.id_);
            break;
        case Path::RefreshAutonomousTasks:
            for (const autonomous_task_short& t : s.autonomousTasks)
                list << QString::number(t.task_id_);
            break;
        default:
            break;
        }
        return list;
    }
    // The window a path opens to show its list, once the list has come;
    // empty where the list goes into a table or nowhere to be seen.
    static QString openedWithTheList(Path path)
    {
        switch (path) {
        case Path::FileList:
            return QStringLiteral("Dialog_List_Files");
        case Path::ModuleHeaderLabels:
        case Path::ModuleResourceList:
            return QStringLiteral("Dialog_Module_Selector");
        case Path::BrowserListing:
            return QStringLiteral("DialogFileSelectorLocal");
        default:
            return QString();
        }
    }

    // The urgent backup dialog and the choosers it opens are the way to
    // the exchange, not what the user is told.
    static bool urgentBackupPath(Path path)
    {
        return path == Path::UrgentBackup || path == Path::ModuleHeaderLabels ||
               path == Path::ModuleResourceList || path == Path::BrowserListing;
    }
    // The refresh tells in the bar over the tabs, never in a dialog.
    static bool refreshPath(Path path)
    {
        return path == Path::RefreshRepository || path == Path::RefreshAutonomous ||
               path == Path::RefreshRules || path == Path::RefreshTasks ||
               path == Path::RefreshAutonomousTasks;
    }
    // Refresh paths, and the urgent backup past its own forms, tell nothing
    // but what the row names.
    static bool onlyTold(Path path)
    {
        return path == Path::RefreshRepository || path == Path::StartUp || path == Path::RefreshRules ||
               path == Path::RefreshTasks || path == Path::RefreshAutonomousTasks || urgentBackupPath(path);
    }
    // What the user was told, each message with its details after it:
    // every dialog the driver saw, but the forms of the urgent backup path.
    QStringList toldTexts(bool withForms)
    {
        static const QStringList forms{"Dialog_Urgent_Backup", "Dialog_Module_Selector",
                                       "DialogFileSelectorLocal"};
        QStringList texts;
        for (const ModalDriver::Seen& seen : driver().seen()) {
            if (withForms || !forms.contains(seen.className))
                texts << seen.text + seen.details;
        }
        return texts;
    }
    // What the bar over the tabs told, each message with its details after
    // it.
    QStringList toldInBar()
    {
        QStringList texts;
        for (int told = 0; told < barTold().size(); ++told)
            texts << barTold()[told] + barToldDetails()[told];
        return texts;
    }

    QString labelText()
    {
        for (QLabel* label : window().statusBar()->findChildren<QLabel*>())
            if (label->styleSheet().contains(QLatin1String("color")))
                return label->text();
        return QString();
    }

private slots:
    void init() override
    {
        GuiTestBase::init();
        // A file list that never comes is given up after a second.
        SystemLayout::useListingWaitForTests(1);
    }

    void faults_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("command");
        QTest::addColumn<Broken>("broken");
        // What the user is told by this exchange, in order, each with the
        // service's own words that its Show details shows after it; more
        // dialogs of the path before it are allowed.
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<Shown>("shown");
        // The exit code the manager ends with; 0: it runs on.
        QTest::addColumn<int>("exitCode");

        const QString wrongMessage = QStringLiteral("Wrong message from Halvane client: ");
        const auto row = [](const char* name, Path path, const char* command, Broken broken, QStringList told,
                            Shown shown, int exitCode = 0) {
            QTest::newRow(name) << path << QString::fromLatin1(command) << broken << told << shown
                                << exitCode;
        };

        // The repository list in the refresh.
        row("archive list: no reply", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        row("archive list: text", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::TextReply,
            {wrongMessage + "SOMETHING ELSE"}, Shown::Previous);
        row("archive list: wrong keyword", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::WrongKeyword,
            {wrongMessage + "WRONG KEYWORD"}, Shown::Previous);
        row("archive list: not an archive", Path::RefreshRepository,
            "GET ARCHIVE LIST:", Broken::NotAnArchive, {unreadable}, Shown::Nothing);
        row("archive list: length not a number", Path::RefreshRepository,
            "GET ARCHIVE LIST:", Broken::LengthNotNumber, {unreadable}, Shown::Previous);
        // A list that does not arrive whole is shown as nothing, never in part.
        row("archive list: huge count", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::HugeCount,
            {unreadable}, Shown::Nothing);
        row("archive list: truncated payload", Path::RefreshRepository,
            "GET ARCHIVE LIST:", Broken::TruncatedPayload, {unreadable}, Shown::Nothing);
        row("archive list: cut archive", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::CutArchive,
            {unreadable}, Shown::Nothing);
        row("archive list: bytes after the payload", Path::RefreshRepository,
            "GET ARCHIVE LIST:", Broken::BytesAfterPayload, {unreadable}, Shown::Nothing);
        row("archive list: gone after the length", Path::RefreshRepository,
            "GET ARCHIVE LIST:", Broken::GoneAfterLength, {cutShort}, Shown::Nothing);
        row("archive list: archive left open", Path::RefreshRepository, "GET ARCHIVE LIST:",
            Broken::ArchiveLeftOpen, {}, Shown::Current);
        row("archive list: padded length", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::PaddedLength,
            {}, Shown::Current);
        row("archive list: empty, archive left open", Path::RefreshRepository, "GET ARCHIVE LIST:",
            Broken::EmptyListLeftOpen, {}, Shown::Current);
        row("greeting: no reply", Path::RefreshRepository, "HELLO:", Broken::NoReply, {receiveFailure},
            Shown::Nothing);
        row("greeting: text", Path::RefreshRepository, "HELLO:", Broken::TextReply, {}, Shown::Nothing);

        // The autonomous list and its queue in the refresh: failures of the
        // list itself go to standard error.
        row("autonomous list: no reply", Path::RefreshAutonomous, "GET ARCHIVE LIST:", Broken::NoReply, {},
            Shown::Previous);
        row("autonomous list: text", Path::RefreshAutonomous, "GET ARCHIVE LIST:", Broken::TextReply,
            {wrongMessage + "SOMETHING ELSE"}, Shown::Previous);
        row("autonomous list: wrong keyword", Path::RefreshAutonomous,
            "GET ARCHIVE LIST:", Broken::WrongKeyword, {wrongMessage + "WRONG KEYWORD"}, Shown::Previous);
        row("autonomous list: not an archive", Path::RefreshAutonomous,
            "GET ARCHIVE LIST:", Broken::NotAnArchive, {}, Shown::Previous);
        row("autonomous list: length not a number", Path::RefreshAutonomous,
            "GET ARCHIVE LIST:", Broken::LengthNotNumber, {}, Shown::Previous);
        row("autonomous list: archive left open", Path::RefreshAutonomous, "GET ARCHIVE LIST:",
            Broken::ArchiveLeftOpen, {}, Shown::Current);
        row("autonomous list: padded length", Path::RefreshAutonomous, "GET ARCHIVE LIST:",
            Broken::PaddedLength, {}, Shown::Current);
        row("autonomous list: empty, archive left open", Path::RefreshAutonomous, "GET ARCHIVE LIST:",
            Broken::EmptyListLeftOpen, {}, Shown::Current);
        row("queue time: no reply", Path::RefreshAutonomous, "WHEN AUTONOMOUS QUEUE CHANGED", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        row("queue time: text", Path::RefreshAutonomous, "WHEN AUTONOMOUS QUEUE CHANGED", Broken::TextReply,
            {}, Shown::Previous);
        row("queue info: no reply", Path::RefreshAutonomous, "GET AUTONOMOUS QUEUE INFO", Broken::NoReply,
            {receiveFailure}, Shown::Any);
        row("queue info: text", Path::RefreshAutonomous, "GET AUTONOMOUS QUEUE INFO", Broken::TextReply, {},
            Shown::Any);

        // A restore: the password check, then the request.
        row("password check: no reply", Path::Restore, "CLIENT PASSWORD:", Broken::NoReply, {receiveFailure},
            Shown::Previous);
        row("password check: text", Path::Restore, "CLIENT PASSWORD:", Broken::TextReply, {"Wrong password"},
            Shown::Previous);
        row("restore: no reply", Path::Restore, "RESTORE ARCHIVES CHAIN", Broken::NoReply, {receiveFailure},
            Shown::Previous);
        // An answer that adds no task is a refusal, in the user's words
        // with the service's under them.
        row("restore: text", Path::Restore, "RESTORE ARCHIVES CHAIN", Broken::TextReply,
            {"The Halvane client service did not take the restore of the archive: nothing will be "
             "restored.SOMETHING ELSE"},
            Shown::Previous);

        // A file list: a length message, then the listing.
        row("file list: no reply", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        // What came but is no listing (a length that is none, pieces that
        // do not make one) is told as unreadable; what did not come, as no
        // answer.
        row("file list: text", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::TextReply,
            {unreadable}, Shown::Previous);
        row("file list: not an archive", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::NotAnArchive,
            {unreadable}, Shown::Previous);
        row("file list: length not a number", Path::FileList,
            "GET FILE LIST OF RECORD IF:", Broken::LengthNotNumber, {unreadable}, Shown::Previous);

        row("file list: huge count", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::HugeCount,
            {unreadable}, Shown::Previous);
        row("file list: truncated payload", Path::FileList,
            "GET FILE LIST OF RECORD IF:", Broken::TruncatedPayload, {unreadable}, Shown::Previous);
        row("file list: cut archive", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::CutArchive,
            {unreadable}, Shown::Previous);
        row("file list: bytes after the payload", Path::FileList,
            "GET FILE LIST OF RECORD IF:", Broken::BytesAfterPayload, {unreadable}, Shown::Previous);
        row("file list: gone after the length", Path::FileList,
            "GET FILE LIST OF RECORD IF:", Broken::GoneAfterLength, {receiveFailure}, Shown::Previous);
        // The listing opens in its window.
        row("file list: archive left open", Path::FileList, "GET FILE LIST OF RECORD IF:",
            Broken::ArchiveLeftOpen, {}, Shown::Previous);
        row("file list: padded length", Path::FileList, "GET FILE LIST OF RECORD IF:", Broken::PaddedLength,
            {}, Shown::Previous);

        // Start-up: a failed query leaves its part empty; the manager runs.
        row("modules: no reply", Path::StartUp, "GET MODULE LIST", Broken::NoReply, {receiveFailure},
            Shown::Any);
        row("modules: wrong keyword", Path::StartUp, "GET MODULE LIST", Broken::WrongKeyword,
            {"Wrong message from server: WRONG KEYWORD"}, Shown::Any);
        row("modules: not an archive", Path::StartUp, "GET MODULE LIST", Broken::NotAnArchive,
            {unreadable}, Shown::Any);
        row("modules: length not a number", Path::StartUp, "GET MODULE LIST", Broken::LengthNotNumber,
            {unreadable}, Shown::Any);
        row("modules: huge count", Path::StartUp, "GET MODULE LIST", Broken::HugeCount, {unreadable},
            Shown::Any);
        row("modules: cut archive", Path::StartUp, "GET MODULE LIST", Broken::CutArchive, {unreadable},
            Shown::Any);
        row("modules: bytes after the payload", Path::StartUp, "GET MODULE LIST", Broken::BytesAfterPayload,
            {unreadable}, Shown::Any);
        // Without its modules the manager cannot offer anything: it ends.
        row("modules: gone after the length", Path::StartUp, "GET MODULE LIST", Broken::GoneAfterLength, {},
            Shown::Any, 1);
        row("algorithms: huge count", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS", Broken::HugeCount,
            {unreadable}, Shown::Any);
        row("algorithms: no reply", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS", Broken::NoReply,
            {receiveFailure}, Shown::Any);
        row("algorithms: not an archive", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS",
            Broken::NotAnArchive, {unreadable}, Shown::Any);
        row("algorithms: length not a number", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS",
            Broken::LengthNotNumber, {unreadable}, Shown::Any);
        row("modules: archive left open", Path::StartUp, "GET MODULE LIST", Broken::ArchiveLeftOpen, {},
            Shown::Any);
        row("modules: padded length", Path::StartUp, "GET MODULE LIST", Broken::PaddedLength, {}, Shown::Any);
        row("algorithms: archive left open", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS",
            Broken::ArchiveLeftOpen, {}, Shown::Any);
        row("algorithms: padded length", Path::StartUp, "GET SUPPORTED CRYPTO ALGORITHMS",
            Broken::PaddedLength, {}, Shown::Any);
        row("archiving support: no reply", Path::StartUp, "DOES MODULE SUPPORT ARCHIVING:", Broken::NoReply,
            {}, Shown::Any);
        row("mode: no reply", Path::StartUp, "GET ACTIVE MODE STATUS", Broken::NoReply, {}, Shown::Any);

        // The Schedule and Tasks tabs keep the list they show; a reply with
        // another keyword is shown as it came.
        row("rule list: no reply", Path::RefreshRules, "GET RULE LIST", Broken::NoReply, {receiveFailure},
            Shown::Previous);
        row("rule list: text", Path::RefreshRules, "GET RULE LIST", Broken::TextReply, {"SOMETHING ELSE"},
            Shown::Previous);
        row("rule list: not an archive", Path::RefreshRules, "GET RULE LIST", Broken::NotAnArchive,
            {unreadable}, Shown::Previous);
        row("rule list: length not a number", Path::RefreshRules, "GET RULE LIST", Broken::LengthNotNumber,
            {unreadable}, Shown::Previous);
        row("rule list: huge count", Path::RefreshRules, "GET RULE LIST", Broken::HugeCount, {unreadable},
            Shown::Previous);
        row("rule list: cut archive", Path::RefreshRules, "GET RULE LIST", Broken::CutArchive,
            {unreadable}, Shown::Previous);
        row("rule list: gone after the length", Path::RefreshRules, "GET RULE LIST", Broken::GoneAfterLength,
            {cutShort}, Shown::Previous);
        row("rule list: archive left open", Path::RefreshRules, "GET RULE LIST", Broken::ArchiveLeftOpen, {},
            Shown::Current);
        row("rule list: padded length", Path::RefreshRules, "GET RULE LIST", Broken::PaddedLength, {},
            Shown::Current);
        row("rule list: empty, archive left open", Path::RefreshRules, "GET RULE LIST", Broken::EmptyListLeftOpen,
            {}, Shown::Current);
        row("task list: no reply", Path::RefreshTasks, "GET TASK LIST", Broken::NoReply, {receiveFailure},
            Shown::Previous);
        row("task list: text", Path::RefreshTasks, "GET TASK LIST", Broken::TextReply, {"SOMETHING ELSE"},
            Shown::Previous);
        row("task list: not an archive", Path::RefreshTasks, "GET TASK LIST", Broken::NotAnArchive,
            {unreadable}, Shown::Previous);
        row("task list: truncated payload", Path::RefreshTasks, "GET TASK LIST", Broken::TruncatedPayload,
            {unreadable}, Shown::Previous);
        row("task list: bytes after the payload", Path::RefreshTasks, "GET TASK LIST",
            Broken::BytesAfterPayload, {unreadable}, Shown::Previous);
        row("task list: archive left open", Path::RefreshTasks, "GET TASK LIST", Broken::ArchiveLeftOpen, {},
            Shown::Current);
        row("task list: padded length", Path::RefreshTasks, "GET TASK LIST", Broken::PaddedLength, {},
            Shown::Current);
        row("task list: empty, archive left open", Path::RefreshTasks, "GET TASK LIST", Broken::EmptyListLeftOpen,
            {}, Shown::Current);
        // The autonomous queue only logs a list that breaks after its keyword.
        row("autonomous tasks: no reply", Path::RefreshAutonomousTasks, "GET TASK LIST", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        row("autonomous tasks: text", Path::RefreshAutonomousTasks, "GET TASK LIST", Broken::TextReply,
            {"SOMETHING ELSE"}, Shown::Previous);
        row("autonomous tasks: not an archive", Path::RefreshAutonomousTasks, "GET TASK LIST",
            Broken::NotAnArchive, {}, Shown::Previous);
        row("autonomous tasks: huge count", Path::RefreshAutonomousTasks, "GET TASK LIST", Broken::HugeCount,
            {}, Shown::Previous);
        row("autonomous tasks: archive left open", Path::RefreshAutonomousTasks, "GET TASK LIST",
            Broken::ArchiveLeftOpen, {}, Shown::Current);
        row("autonomous tasks: padded length", Path::RefreshAutonomousTasks, "GET TASK LIST",
            Broken::PaddedLength, {}, Shown::Current);
        row("autonomous tasks: empty, archive left open", Path::RefreshAutonomousTasks, "GET TASK LIST",
            Broken::EmptyListLeftOpen, {}, Shown::Current);
        row("delete rule: no reply", Path::DeleteRule, "DELETE RULE ID:", Broken::NoReply, {receiveFailure},
            Shown::Previous);
        row("delete archive: no reply", Path::DeleteArchive, "DELETE ARCHIVE ID:", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        row("delete archive: text", Path::DeleteArchive, "DELETE ARCHIVE ID:", Broken::TextReply,
            {"SOMETHING ELSE"}, Shown::Previous);
        row("verify archive: no reply", Path::VerifyArchive, "VERIFY RECORD ID:", Broken::NoReply,
            {receiveFailure}, Shown::Previous);
        row("verify archive: text", Path::VerifyArchive, "VERIFY RECORD ID:", Broken::TextReply,
            {"SOMETHING ELSE"}, Shown::Previous);
        row("delete rule: text", Path::DeleteRule, "DELETE RULE ID:", Broken::TextReply, {"SOMETHING ELSE"},
            Shown::Previous);

        // The urgent backup's answer is shown as it came, whatever it says.
        row("urgent backup: no reply", Path::UrgentBackup, "URGENT BACKUP:", Broken::NoReply,
            {receiveFailure}, Shown::Previous);

        // Another request's answer where this one's should be: a late
        // answer, dropped; the wait goes on and ends as one without answer.
        row("archive list: another request's answer", Path::RefreshRepository, "GET ARCHIVE LIST:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("greeting: another request's answer", Path::RefreshRepository, "HELLO:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Nothing);
        row("restore: another request's answer", Path::Restore, "RESTORE ARCHIVES CHAIN", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("rule list: another request's answer", Path::RefreshRules, "GET RULE LIST", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("delete rule: another request's answer", Path::DeleteRule, "DELETE RULE ID:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("delete archive: another request's answer", Path::DeleteArchive, "DELETE ARCHIVE ID:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("verify archive: another request's answer", Path::VerifyArchive, "VERIFY RECORD ID:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("urgent backup: another request's answer", Path::UrgentBackup, "URGENT BACKUP:", Broken::AnotherRequestsAnswer,
            {receiveFailure}, Shown::Previous);
        row("urgent backup: text", Path::UrgentBackup, "URGENT BACKUP:", Broken::TextReply,
            {"SOMETHING ELSE"}, Shown::Previous);
        row("urgent backup: wrong keyword", Path::UrgentBackup, "URGENT BACKUP:", Broken::WrongKeyword,
            {"WRONG KEYWORD"}, Shown::Previous);

        // The lists behind "...": every way a list breaks. A reply that is
        // not the list is shown as it came; a resource list that is not
        // there is a module without resources. A list that comes whole,
        // however written, opens its chooser and tells nothing.
        const QString selectorFailure = QStringLiteral(
            "It looks like Halvane client doesn's work now. Unable to recieve message from Halvane client");
        const QString noResources = QStringLiteral("There is no any postgresql resource at this client");
        // A list that came broken is told as what it is; one that did not
        // come, in each chooser's words.
        const struct
        {
            Broken broken;
            const char* name;
            const char* reply;
            const QString* broke;
        } listFaults[] = {
            {Broken::ArchiveLeftOpen, "archive left open", nullptr, nullptr},
            {Broken::PaddedLength, "padded length", nullptr, nullptr},
            {Broken::NoReply, "no reply", nullptr, nullptr},
            {Broken::TextReply, "text", "SOMETHING ELSE", nullptr},
            {Broken::WrongKeyword, "wrong keyword", "WRONG KEYWORD", nullptr},
            {Broken::NotAnArchive, "not an archive", nullptr, &unreadable},
            {Broken::LengthNotNumber, "length not a number", nullptr, &unreadable},
            {Broken::HugeCount, "huge count", nullptr, &unreadable},
            {Broken::TruncatedPayload, "truncated payload", nullptr, &unreadable},
            {Broken::CutArchive, "cut archive", nullptr, &unreadable},
            {Broken::BytesAfterPayload, "bytes after the payload", nullptr, &unreadable},
            {Broken::GoneAfterLength, "gone after the length", nullptr, &cutShort},
        };
        for (const auto& fault : listFaults) {
            const QString reply = QString::fromLatin1(fault.reply);
            const bool whole = sound(fault.broken);
            const QString selectorTold = fault.broke ? *fault.broke : selectorFailure;
            const QString browserTold = fault.broke ? *fault.broke : receiveFailure;
            QTest::addRow("module header labels: %s", fault.name)
                << Path::ModuleHeaderLabels << QStringLiteral("GET MODULE HEADER LABELS:") << fault.broken
                << (whole ? QStringList() : QStringList{fault.reply ? reply : selectorTold})
                << Shown::Previous << 0;
            QTest::addRow("module resource list: %s", fault.name)
                << Path::ModuleResourceList << QStringLiteral("GET MODULE RESOURCE LIST:") << fault.broken
                << (whole         ? QStringList()
                    : fault.reply ? QStringList{reply, noResources}
                                  : QStringList{selectorTold})
                << Shown::Previous << 0;
            QTest::addRow("browser listing: %s", fault.name)
                << Path::BrowserListing << QStringLiteral("LS ") << fault.broken
                << (whole ? QStringList() : QStringList{fault.reply ? reply : browserTold})
                << Shown::Previous << 0;
        }
    }

    void faults()
    {
        QFETCH(Path, path);
        QFETCH(QString, command);
        QFETCH(Broken, broken);
        QFETCH(QStringList, told);
        QFETCH(Shown, shown);
        QFETCH(int, exitCode);

        const bool autonomous = path == Path::RefreshAutonomous || path == Path::RefreshAutonomousTasks;
        startService(autonomous ? TestScenarios::autonomous() : TestScenarios::clientServer());
        const QStringList before = filesUnder(environment().root());
        const QStringList previous = path == Path::RefreshAutonomous
                                         ? QStringList{"a4", "a5"}
                                         : QStringList{QStringLiteral("4"), QStringLiteral("5")};
        QTemporaryDir target;

        if (path == Path::StartUp) {
            service().setFault(command.toStdString(), faultOf(broken));
            window();
            if (exitCode != 0) {
                QCOMPARE(window().startup_exit_code(), exitCode);
                QVERIFY(lockIsFree());
                QCOMPARE(toldTexts(true), told);
                return;
            }
        } else {
            window();
            QVERIFY(waitForArchiveRows(2));
            if (path == Path::Restore || path == Path::FileList || path == Path::DeleteArchive ||
                path == Path::VerifyArchive)
                QVERIFY(selectArchive(QStringLiteral("4")));
            if (tabOf(path) != MainWindow::Archives) {
                tabWidget()->setCurrentIndex(tabOf(path));
                QTRY_COMPARE(ids(tableOf(path)->model()), previous);
            }
            if (path == Path::DeleteRule)
                tableOf(path)->selectRow(0);
            driver().clear();
            clearBarTold();
            service().setFault(command.toStdString(), faultOf(broken));
            if (shown == Shown::Current) {
                const bool empty = broken == Broken::EmptyListLeftOpen;
                service().changeScenario([path, empty](hvsim::Scenario& s) { changeList(path, empty, s); });
            }
        }

        switch (path) {
        case Path::StartUp:
            QVERIFY(waitForRefreshCycles(1));
            break;
        case Path::RefreshRepository:
            QVERIFY(waitForRefreshCycles(2));
            break;
        case Path::RefreshAutonomous:
            // A change makes the list be fetched again (emptied, it has
            // changed already).
            if (broken != Broken::EmptyListLeftOpen)
                service().changeScenario(
                    [](hvsim::Scenario& s) { s.autonomousArchives.push_back(localArchive("a6")); });
            QVERIFY(waitForRefreshCycles(2));
            break;
        case Path::Restore:
            QVERIFY(waitForAction(QStringLiteral("actionRestore")));
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
            driver().answer(QStringLiteral("Close")); // what will be restored
            driver().answer(QStringLiteral("Yes"));   // with deployment
            driver().handleNext(DialogAnswers::chooseDirectory(target.path()));
            QVERIFY(triggerAction(QStringLiteral("actionRestore")));
            break;
        case Path::FileList:
            // The wait runs to its limit; nobody presses its Cancel.
            driver().ignore(QStringLiteral("Dialog_Wait_File_List"));
            QVERIFY(doubleClickFirstArchive());
            break;
        case Path::RefreshRules:
        case Path::RefreshTasks:
        case Path::RefreshAutonomousTasks:
            QVERIFY(waitForRefreshCycles(2));
            break;
        case Path::DeleteRule:
            QVERIFY(waitForAction(QStringLiteral("actionDelete")));
            driver().answer(QStringLiteral("OK"));
            QVERIFY(triggerAction(QStringLiteral("actionDelete")));
            break;
        case Path::DeleteArchive:
            QVERIFY(waitForAction(QStringLiteral("actionDelete")));
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
            driver().answer(QStringLiteral("OK"));
            QVERIFY(triggerAction(QStringLiteral("actionDelete")));
            break;
        case Path::VerifyArchive:
            QVERIFY(waitForAction(QStringLiteral("actionVerify")));
            driver().answer(QStringLiteral("OK"));
            QVERIFY(triggerAction(QStringLiteral("actionVerify")));
            break;
        case Path::UrgentBackup:
        case Path::ModuleHeaderLabels:
        case Path::ModuleResourceList:
        case Path::BrowserListing: {
            QVERIFY(waitForAction(QStringLiteral("actionAdd")));
            const bool send = path == Path::UrgentBackup;
            const QString module = path == Path::ModuleHeaderLabels || path == Path::ModuleResourceList
                                       ? QStringLiteral("PostgreSQL")
                                       : QStringLiteral("File system");
            // What the chooser tells is closed, then the chooser itself.
            driver().handleNext([send, module](QWidget* dialog) {
                dialog->findChild<QComboBox*>(QStringLiteral("comboResourceType"))->setCurrentText(module);
                if (!send)
                    dialog->findChild<QPushButton*>(QStringLiteral("pushSelectResource"))->click();
                ModalDriver::press(dialog, send ? QStringLiteral("OK") : QStringLiteral("Cancel"));
            });
            QVERIFY(triggerAction(QStringLiteral("actionAdd")));
            break;
        }
        }
        service().clearFaults();

        // What the user was told, at the end of what the path showed.
        QStringList seen = refreshPath(path) ? toldInBar() : toldTexts(!urgentBackupPath(path));
        if (refreshPath(path))
            QCOMPARE(toldTexts(true), QStringList());
        if (path == Path::Restore && broken != Broken::NoReply &&
            command == QLatin1String("CLIENT PASSWORD:"))
            seen = seen.mid(1); // the prompt
        QVERIFY2(seen.size() >= told.size(), qPrintable(seen.join(QLatin1Char('|'))));
        if (!told.isEmpty() || onlyTold(path))
            QCOMPARE(seen.mid(seen.size() - told.size()), told);
        if (onlyTold(path))
            for (const QString& text : seen)
                QVERIFY2(told.contains(text), qPrintable(text));
        if (sound(broken)) {
            QVERIFY2(!seen.contains(receiveFailure), qPrintable(seen.join(QLatin1Char('|'))));
            const QString opened = openedWithTheList(path);
            const auto& dialogs = driver().seen();
            QVERIFY2(opened.isEmpty() || std::any_of(dialogs.begin(), dialogs.end(),
                                                     [&opened](const ModalDriver::Seen& dialog) {
                                                         return dialog.className == opened;
                                                     }),
                     qPrintable(seenDialogs().join(QLatin1Char('|'))));
        }

        // The window lives on and its lock is free again (between the
        // refresh's cycles, which go on while what was told is read).
        QCOMPARE(window().startup_exit_code(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(lockIsFree(), 3000 * SystemLayout::deadlineSeconds());
        if (shown != Shown::Any) {
            const QStringList rows = ids(tableOf(path)->model());
            if (shown == Shown::Previous)
                QCOMPARE(rows, previous);
            else if (shown == Shown::Current)
                QCOMPARE(rows, currentIds(path));
            else
                QCOMPARE(rows, QStringList());
        }
        QCOMPARE(filesUnder(environment().root()), before);

        // Once the service behaves again, so does the window (with a list
        // that holds something).
        if (path != Path::StartUp) {
            if (broken == Broken::EmptyListLeftOpen)
                service().changeScenario([path](hvsim::Scenario& s) {
                    if (path == Path::RefreshAutonomous)
                        s.autonomousArchives.push_back(localArchive("a6"));
                    else
                        changeList(path, false, s);
                });
            QTRY_VERIFY_WITH_TIMEOUT(!ids(tableOf(path)->model()).isEmpty(), 10000);
            // What the refresh told goes by itself.
            if (refreshPath(path))
                QTRY_VERIFY(!barShown());
        }
    }
};

QTEST_MAIN(TestFaultMatrix)
#include "tst_fault_matrix.moc"
