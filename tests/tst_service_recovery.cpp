// The window when the client service is not what it was a moment ago: it
// failed a refresh, restarted, wants another manager version, cannot reach
// the backup server, started after the manager, or changed its lists while
// a prompt was open. Whatever happens, the tables come back by themselves,
// what the refresh told goes by itself, and nothing is sent for an archive
// the user no longer sees.

#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"
#include "model_client_autonomous_archives.h"
#include "model_client_autonomous_tasks_in_queue.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <ctime>
#include <memory>

using hvsim::Fault;
using hvsim::ServiceSimulator;

namespace {

using TestRecords::archive;
using TestRecords::localArchive;
using TestRecords::task;

const char password[] = "correct horse";
const QString wrongVersionText = QStringLiteral("Wrong hvc version, please upgrade to: 2.2.0");
const QString noServerText = QStringLiteral("It looks like we can't connect to Halvane server...");

QStringList ids(const QAbstractItemModel* model)
{
    QStringList list;
    for (int row = 0; model && row < model->rowCount(); ++row)
        list << model->index(row, 0).data().toString().trimmed();
    return list;
}

// Whether a cell of `model` reads `text`.
bool shows(const QAbstractItemModel* model, const QString& text)
{
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toString() == text)
                return true;
    return false;
}

int count(const std::vector<std::string>& requests, const std::string& prefix)
{
    int n = 0;
    for (const std::string& r : requests)
        n += r.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return n;
}

} // namespace

class TestServiceRecovery : public GuiTestBase
{
    Q_OBJECT

private:
    // The client password is known and started tasks stay where they are.
    void startService(hvsim::Scenario scenario,
                      ServiceSimulator::Objects objects = ServiceSimulator::Objects::All)
    {
        scenario.passwordHash = *ClientPassword::hash(password);
        scenario.taskStepMs = -1;
        GuiTestBase::startService(scenario, objects);
    }

    QString modeText()
    {
        for (QLabel* label : window().statusBar()->findChildren<QLabel*>())
            if (label->styleSheet().contains(QLatin1String("color")))
                return label->text();
        return QString();
    }

    // Another holder of the service's current exchange lock keeps the
    // window's refresh out; once it lets go, the refresh goes on.
    void lockOfTheServiceKeepsTheWindowOut()
    {
        {
            ExchangeLockHolder lock;
            service().clearRequests();
            QVERIFY(waitForRefreshPeriods(3));
            QCOMPARE(requestTexts(), QStringList());
        }
        QVERIFY(waitForRefreshCycles(1));
    }

    // What the window says while another holds the exchange lock.
    static QString lockWaitText()
    {
        return QStringLiteral(
                   "The exchange lock of the Halvane client is in use by another Halvane client manager or by "
                   "the Halvane client service. Waiting until it is free...\n\nIf the program that holds it "
                   "has ended, the lock is never released: stop the Halvane client service, remove "
                   "/dev/shm/sem.") +
               QString::fromStdString(SystemLayout::mutexName()) +
               QStringLiteral(" and start the service again.");
    }

    // Lets go of `lock` once the exchange deadline and a second more have
    // passed: longer than any wait that gives up with the deadline. The
    // timer is the test's, declared after the lock, so it goes first.
    void releaseAfterTheDeadline(QTimer& timer, std::unique_ptr<ExchangeLockHolder>& lock)
    {
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [&lock] { lock.reset(); });
        timer.start((environment().deadline() + 1) * 1000);
    }

private slots:
    // A refresh whose greeting fails clears the table; the same list, when
    // it comes again, fills it again, headers included.
    void tableComesBackAfterAFailedRefresh()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4), archive(5)};
        startService(scenario);
        window();
        QAbstractItemModel* model = archivesTable()->model();
        QTRY_COMPARE(ids(model), (QStringList{"4", "5"}));

        service().setFault("HELLO:", Fault::reply("BUSY", 1));
        QTRY_COMPARE(model->rowCount(), 0);
        QTRY_COMPARE(ids(model), (QStringList{"4", "5"}));
        QCOMPARE(model->columnCount(), 18);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id"));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    // The service is stopped and started again under a running manager; it
    // made a new exchange lock and new queues, and changed its list while it
    // was away. Nobody touches anything meanwhile: the bar over the tabs
    // says the service is away (no dialog waits for anyone), and once it is
    // back the table fills itself and the bar goes.
    void tablesComeBackAfterTheServiceRestarts_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::newRow("client-server") << false;
        QTest::newRow("autonomous") << true;
    }
    void tablesComeBackAfterTheServiceRestarts()
    {
        QFETCH(bool, autonomous);
        hvsim::Scenario scenario = autonomous ? TestScenarios::autonomous() : TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        scenario.autonomousArchives = {localArchive("a4")};
        startService(scenario);
        window();
        QAbstractItemModel* model = archivesTable()->model();
        const QString first = autonomous ? QStringLiteral("a4") : QStringLiteral("4");
        QTRY_COMPARE(ids(model), QStringList{first});

        service().stop();
        QTRY_VERIFY(barShown());
        QVERIFY2(barText().startsWith(QLatin1String("Try to open message queues")), qPrintable(barText()));
        service().changeScenario([](hvsim::Scenario& s) {
            s.archives.push_back(archive(9));
            s.autonomousArchives.push_back(localArchive("a9"));
        });
        QVERIFY2(service().start(), service().errorText().c_str());
        const QString added = autonomous ? QStringLiteral("a9") : QStringLiteral("9");
        QTRY_COMPARE_WITH_TIMEOUT(ids(model), (QStringList{first, added}), 10000);
        QTRY_VERIFY(!barShown());
        QCOMPARE(barTold().size(), 1);
        QCOMPARE(driver().texts(), QStringList());
        lockOfTheServiceKeepsTheWindowOut();
    }

    void modeSwitchedUnderARunningWindow_data()
    {
        QTest::addColumn<bool>("fromAutonomous");
        QTest::newRow("client-server to autonomous") << false;
        QTest::newRow("autonomous to client-server") << true;
    }

    // The service restarted in the other mode: the window follows as at
    // start (the tables, the Schedule tab, the mode, the Action menu), and
    // the other mode's replies are never taken for errors.
    void modeSwitchedUnderARunningWindow()
    {
        QFETCH(bool, fromAutonomous);
        hvsim::Scenario scenario = fromAutonomous ? TestScenarios::autonomous() : TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        scenario.autonomousArchives = {localArchive("a4")};
        startService(scenario);
        window();
        QTRY_COMPARE(ids(archivesTable()->model()), QStringList{fromAutonomous ? "a4" : "4"});
        QVERIFY(modeText().startsWith(fromAutonomous ? "Autonomous mode" : "Client-server mode"));

        service().stop();
        QTRY_VERIFY(barShown());
        service().changeScenario([fromAutonomous](hvsim::Scenario& s) {
            s.mode = fromAutonomous ? hvsim::Scenario::Mode::ClientServer : hvsim::Scenario::Mode::Autonomous;
        });
        QVERIFY2(service().start(), service().errorText().c_str());
        QTRY_COMPARE_WITH_TIMEOUT(ids(archivesTable()->model()), QStringList{fromAutonomous ? "4" : "a4"}, 10000);
        QTRY_VERIFY(modeText().startsWith(fromAutonomous ? "Client-server mode" : "Autonomous mode"));
        QCOMPARE(tabWidget()->isTabEnabled(MainWindow::Schedule), fromAutonomous);
        QCOMPARE(action(QStringLiteral("actionChange_password"))->isVisible(), fromAutonomous);
        QCOMPARE(action(QStringLiteral("actionVerify"))->isVisible(), fromAutonomous);

        // The Tasks tab asks for the queue of the mode shown, and takes its
        // reply for a list, not an error.
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        QVERIFY(waitForRefreshCycles(3));
        QVERIFY(tableView(QStringLiteral("tableViewClientsTasks"))->model());
        QCOMPARE(bool(dynamic_cast<model_client_autonomous_tasks_in_queue*>(
                     tableView(QStringLiteral("tableViewClientsTasks"))->model())),
                 !fromAutonomous);
        for (const QString& text : barTold())
            QVERIFY2(text.startsWith(QLatin1String("Try to open message queues")), qPrintable(text));
        QCOMPARE(barTold().size(), 1);
        QVERIFY(!barShown());
        QCOMPARE(driver().texts(), QStringList());
    }

    // The storage figures of autonomous mode come with a switch to it as
    // they come at start, on the Archives tab and on any other, and go with
    // a switch back.
    void storageFiguresFollowAModeSwitch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Archives in front") << int(MainWindow::Archives);
        QTest::newRow("Tasks in front") << int(MainWindow::Tasks);
        QTest::newRow("Local schedule in front") << int(MainWindow::LocalSchedule);
    }
    void storageFiguresFollowAModeSwitch()
    {
        QFETCH(int, tab);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        scenario.autonomousArchives = {localArchive("a4")};
        startService(scenario);
        window();
        QTRY_COMPARE(ids(archivesTable()->model()), QStringList{"4"});
        tabWidget()->setCurrentIndex(tab);
        QVERIFY(waitForRefreshCycles(1));

        const QString figures = QStringLiteral("Autonomous mode. Storage capacity: 100.00 Gb used: 70.00%");
        const auto switchTo = [this](hvsim::Scenario::Mode mode) {
            service().stop();
            QTRY_VERIFY(barShown());
            service().changeScenario([mode](hvsim::Scenario& s) {
                s.mode = mode;
                s.storageCapacity = 100ULL << 30;
                s.storageFree = 30ULL << 30;
            });
            QVERIFY2(service().start(), service().errorText().c_str());
        };
        switchTo(hvsim::Scenario::Mode::Autonomous);
        QTRY_COMPARE_WITH_TIMEOUT(modeText(), figures, 10000);
        // A queue that does not change keeps them, without asking again
        // (once the second of its last change has passed, see
        // autonomousListFollowsTheService).
        const long long changedAt = service().scenario().queueChangedAt;
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<long long>(std::time(nullptr)) > changedAt, 3000);
        QVERIFY(waitForRefreshCycles(1));
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(modeText(), figures);
        QCOMPARE(count(service().requestTexts(), "GET AUTONOMOUS QUEUE INFO"), 0);

        switchTo(hvsim::Scenario::Mode::ClientServer);
        QTRY_COMPARE_WITH_TIMEOUT(modeText(), QStringLiteral("Client-server mode"), 10000);
        QCOMPARE(driver().texts(), QStringList());
    }

    // What makes the autonomous list be fetched again: a change the service
    // stamped with a time other than the one of the list shown, or in the
    // second of that change; and a fetch that failed.
    void autonomousListFollowsTheService_data()
    {
        QTest::addColumn<qint64>("firstStamp");  // relative to now
        QTest::addColumn<qint64>("changeStamp"); // relative to now
        QTest::addColumn<bool>("firstFetchFails");
        // The manager once took its own clock after the load for the list's
        // time, and missed any change stamped no later than that.
        QTest::newRow("change stamped before the load") << qint64(-10) << qint64(-5) << false;
        // Two changes in one second carry the same stamp.
        QTest::newRow("change within the second of the last one") << qint64(3) << qint64(3) << false;
        QTest::newRow("a failed fetch is made again") << qint64(-10) << qint64(-10) << true;
    }
    void autonomousListFollowsTheService()
    {
        QFETCH(qint64, firstStamp);
        QFETCH(qint64, changeStamp);
        QFETCH(bool, firstFetchFails);
        const qint64 now = std::time(nullptr);
        hvsim::Scenario scenario = TestScenarios::autonomous();
        scenario.autonomousArchives = {localArchive("a1")};
        scenario.queueChangedAt = now + firstStamp;
        startService(scenario);
        if (firstFetchFails)
            service().setFault("GET ARCHIVE LIST:", Fault::notAnArchive("garbage", 1));
        window();
        QAbstractItemModel* model = archivesTable()->model();
        if (firstFetchFails) {
            QTRY_COMPARE(ids(model), QStringList{"a1"});
            return;
        }
        QTRY_COMPARE(ids(model), QStringList{"a1"});
        service().changeScenario(
            [&](hvsim::Scenario& s) {
                s.autonomousArchives.push_back(localArchive("a2"));
                s.queueChangedAt = now + changeStamp;
            },
            ServiceSimulator::QueueTime::AsSet);
        QTRY_COMPARE(ids(model), (QStringList{"a1", "a2"}));
    }

    // The user chose an archive; while the password prompt was open the
    // refresh rebuilt the table. The archive chosen is the one restored, or,
    // when it is gone, the user is told and nothing is sent.
    void restoreTakesTheArchiveChosenBeforeThePrompt_data()
    {
        QTest::addColumn<bool>("removeChosen");
        QTest::newRow("chosen archive gone") << true;
        QTest::newRow("chosen archive moved up a row") << false;
    }
    void restoreTakesTheArchiveChosenBeforeThePrompt()
    {
        QFETCH(bool, removeChosen);
        QTemporaryDir target;
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4), archive(5), archive(6)};
        scenario.deletionDelayMs = 0;
        startService(scenario);
        window();
        QTableView* view = archivesTable();
        QTRY_COMPARE(ids(view->model()), (QStringList{"4", "5", "6"}));
        view->selectRow(1);
        QVERIFY(waitForAction(QStringLiteral("actionRestore")));

        driver().handleNext([&](QWidget* prompt) {
            service().changeScenario(
                [&](hvsim::Scenario& s) { s.archives.erase(s.archives.begin() + (removeChosen ? 1 : 0)); });
            QTRY_COMPARE(view->model()->rowCount(), 2);
            DialogAnswers::typePassword(QString::fromLatin1(password))(prompt);
        });
        if (!removeChosen) {
            driver().answer(QStringLiteral("Close")); // what will be restored
            driver().answer(QStringLiteral("Yes"));   // with deployment
            driver().handleNext(DialogAnswers::chooseDirectory(target.path()));
            driver().answer(QStringLiteral("Close")); // the service's answer
        }
        service().clearRequests();
        QVERIFY(triggerAction(QStringLiteral("actionRestore")));

        const std::vector<std::string> requests = service().requestTexts();
        if (removeChosen) {
            QCOMPARE(driver().texts().size(), 2); // the prompt, then:
            QCOMPARE(driver().texts().last(), QStringLiteral("Can't find record ID: 5"));
            QCOMPARE(count(requests, "CLIENT PASSWORD:"), 0);
            QCOMPARE(count(requests, "RESTORE"), 0);
        } else {
            QCOMPARE(count(requests, "RESTORE ARCHIVES CHAIN:"), 1);
            for (const std::string& r : requests)
                if (r.compare(0, 23, "RESTORE ARCHIVES CHAIN:") == 0)
                    QVERIFY2(r.size() > 12 && r.substr(r.size() - 12) == ":SEPARATE:5 ", r.c_str());
        }
    }

    // The service goes away while the user types the client password: what
    // the refresh tells goes to the bar under the prompt. Nothing opens over
    // the prompt, which keeps the keyboard and what was typed in it; once
    // the service is back the bar goes, the prompt still open.
    void aRefreshFailureLeavesThePromptAlone()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        startService(scenario);
        QVERIFY(showWindow());
        QVERIFY(selectArchive(QStringLiteral("4")));
        QVERIFY(waitForAction(QStringLiteral("actionRestore")));

        struct
        {
            bool barWhileOpen = false;
            bool barGoneWhileOpen = false;
            bool promptInFront = false;
            bool focusInPrompt = false;
            QString typed;
        } seen;
        driver().handleNext([&](QWidget* prompt) {
            auto* field = prompt->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
            QTest::keyClicks(field, QStringLiteral("correct"));
            service().stop();
            seen.barWhileOpen = QTest::qWaitFor([this] { return barShown(); }, 10000);
            // A few more failing cycles, told no more.
            QVERIFY(waitForRefreshPeriods(3));
            seen.promptInFront = QApplication::activeModalWidget() == prompt;
            seen.focusInPrompt = QApplication::focusWidget() == field;
            // The keys go wherever the focus is.
            if (QApplication::focusWidget())
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" horse"));
            seen.typed = field->text();
            QVERIFY2(service().start(), service().errorText().c_str());
            seen.barGoneWhileOpen = QTest::qWaitFor([this] { return !barShown(); }, 10000);
            ModalDriver::press(prompt, QStringLiteral("Cancel"));
        });
        QVERIFY(triggerAction(QStringLiteral("actionRestore")));

        QVERIFY(seen.barWhileOpen);
        QVERIFY(seen.promptInFront);
        QVERIFY(seen.focusInPrompt);
        QCOMPARE(seen.typed, QStringLiteral("correct horse"));
        QVERIFY(seen.barGoneWhileOpen);
        QCOMPARE(barTold().size(), 1);
        QVERIFY2(barTold().first().startsWith(QLatin1String("Try to open message queues")),
                 qPrintable(barTold().first()));
        // The prompt, then what its Cancel says; nothing else was opened.
        QCOMPARE(driver().seen().size(), 2);
        QCOMPARE(driver().seen().first().className, QStringLiteral("Dialog_Get_Password"));
        QCOMPARE(driver().seen().last().className, QStringLiteral("DialogInfo"));
    }

    // Another process holds the exchange lock: a user's operation waits for
    // it as long as it takes. After a moment a dialog says who may hold it
    // and names its object; Cancel gives up and sends nothing, and a lock
    // let go after more than the exchange deadline lets the operation go on.
    void operationsWaitForABusyLock_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("released");
        QTest::newRow("restore, cancelled") << "actionRestore" << false;
        QTest::newRow("change password, cancelled") << "actionChange_password" << false;
        QTest::newRow("file list, cancelled") << "double click" << false;
        QTest::newRow("file list, released") << "double click" << true;
    }
    void operationsWaitForABusyLock()
    {
        QFETCH(QString, what);
        QFETCH(bool, released);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        startService(scenario);
        window();
        QVERIFY(selectArchive(QStringLiteral("4")));
        QVERIFY(waitForAction(QStringLiteral("actionRestore")));
        if (what == QLatin1String("actionRestore"))
            driver().handleNext(DialogAnswers::typePassword(QString::fromLatin1(password)));
        // The password dialog opens with the lock busy (nothing is asked
        // while the user types); its check waits for the lock when Ok is
        // pressed, and the dialog is closed once that wait is given up.
        if (what == QLatin1String("actionChange_password"))
            driver().handleNext([](QWidget* dialog) {
                dialog->findChild<QLineEdit*>(QStringLiteral("lineOldPassword"))->setText(QStringLiteral("old"));
                dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(QStringLiteral("new"));
                dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(QStringLiteral("new"));
                dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                ModalDriver::press(dialog, QStringLiteral("Cancel"));
            });

        auto lock = std::make_unique<ExchangeLockHolder>();
        QTimer release;
        if (released)
            driver().handleNext([&](QWidget*) { releaseAfterTheDeadline(release, lock); });
        service().clearRequests();
        if (what == QLatin1String("double click"))
            QVERIFY(doubleClickFirstArchive());
        else
            QVERIFY(triggerAction(what));

        const QStringList dialogs = seenDialogs();
        QVERIFY2(dialogs.contains(QStringLiteral("QProgressDialog: ") + lockWaitText()), qPrintable(dialogs.join('\n')));
        if (released) {
            QCOMPARE(dialogs.size(), 2);
            // The operation went on: the archive has no listing.
            QCOMPARE(dialogs.last(), QStringLiteral("DialogInfo: There is no list of files in this archvie\nThe "
                                                    "client service listed no files for archive 4."));
            QCOMPARE(requestsStartingWith("GET FILE LIST OF RECORD IF:").size(), 1);
        } else {
            QCOMPARE(dialogs.last(), QStringLiteral("QProgressDialog: ") + lockWaitText());
            QCOMPARE(requestTexts(), QStringList());
        }
        // A wait given up is told as nothing.
        QVERIFY2(!dialogs.join('\n').contains(QStringLiteral("Error_Dialog")), qPrintable(dialogs.join('\n')));
    }

    // Start-up waits for a busy lock the same way, and the window comes up
    // once the holder lets go, however long that took.
    void startUpWaitsForABusyLock()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        startService(scenario);
        auto lock = std::make_unique<ExchangeLockHolder>();
        QTimer release;
        driver().handleNext([&](QWidget*) { releaseAfterTheDeadline(release, lock); });
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("QProgressDialog: ") + lockWaitText()});
        QCOMPARE(driver().seen().first().title, QStringLiteral("Exchange lock"));
        QVERIFY(waitForArchiveRows(1));
    }

    void versionVerdictAtStartEndsTheManager()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.requiredVersion = "2.2.0";
        startService(scenario);
        service().changeScenario([](hvsim::Scenario& s) { s.passwordHash.reset(); });
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 1);
        // Told before anything else is asked: no password question, no keys.
        QCOMPARE(driver().texts(), QStringList{wrongVersionText});
        QCOMPARE(service().requestTexts(), std::vector<std::string>{"HELLO:2.1.0"});
    }

    void versionVerdictDuringRefreshIsToldOnce()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        startService(scenario);
        window();
        QAbstractItemModel* model = archivesTable()->model();
        QTRY_COMPARE(ids(model), QStringList{"4"});

        service().setFault("HELLO:", Fault::wrongVersion("2.2.0"));
        QTRY_COMPARE(barTold(), QStringList{wrongVersionText});
        QCOMPARE(barText(), wrongVersionText);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(barTold(), QStringList{wrongVersionText});
        QCOMPARE(count(service().requestTexts(), "GET ARCHIVE LIST"), 1);

        service().clearFault("HELLO:");
        QTRY_COMPARE(ids(model), QStringList{"4"});
        QTRY_VERIFY(!barShown());
        // A second verdict, after the service accepted us again, is told again.
        service().setFault("HELLO:", Fault::wrongVersion("2.2.0"));
        QTRY_COMPARE(barTold().size(), 2);
        QCOMPARE(barText(), wrongVersionText);
        // While the manager runs the verdict ends nothing, and waits for
        // nobody.
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(window().startup_exit_code(), 0);
    }

    // A cycle whose greeting comes back as something else (a word of the
    // service's own) tells nothing, and is no sign that the service answers
    // again: the failure told before it is not told again after it.
    void aFailedGreetingKeepsWhatWasTold()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4)};
        startService(scenario);
        window();
        QTRY_COMPARE(ids(archivesTable()->model()), QStringList{"4"});
        service().setFault("GET ARCHIVE LIST:", Fault::notAnArchive("garbage"));
        QTRY_COMPARE(barTold().size(), 1);
        service().setFault("HELLO:", Fault::reply("BUSY", 1));
        QVERIFY(waitForRefreshCycles(4));
        QCOMPARE(barTold().size(), 1);
        QVERIFY(barShown());
    }

    // A list that comes after the deadline lands in the next cycle: its
    // keyword, length and archive are not the greeting's answer, and are
    // dropped. The greetings go through, the table stays, the list's lateness
    // is told once, and once it comes in time again the window is as before.
    void aListLaterThanTheDeadlineIsDroppedByTheNextCycles()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(4), archive(5)};
        startService(scenario);
        window();
        QAbstractItemModel* model = archivesTable()->model();
        QTRY_COMPARE(ids(model), (QStringList{"4", "5"}));
        int emptied = 0;
        connect(model, &QAbstractItemModel::modelReset, this, [&] { emptied += model->rowCount() == 0; });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [&] { emptied += model->rowCount() == 0; });
        const int late = 1000 * SystemLayout::deadlineSeconds() + 700;
        service().setFault("GET ARCHIVE LIST:", Fault::delay(late, 3));
        QTRY_VERIFY_WITH_TIMEOUT(service().faultsLeft("GET ARCHIVE LIST:") == 0, 6 * late);
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(barTold(), QStringList{ToldTexts::noAnswer()});
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(emptied, 0);
        QCOMPARE(ids(model), (QStringList{"4", "5"}));
        QVERIFY(count(service().requestTexts(), "GET ARCHIVE LIST") >= 2);
    }

    void noServerAtStartIsToldOnceAndTheWindowFillsLater()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.serverConnected = false;
        scenario.archives = {archive(4)};
        startService(scenario);
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(driver().texts(), QStringList{noServerText});
        QVERIFY(waitForRefreshCycles(3));
        // Told once, at start, in its dialog: the refresh keeps quiet about it.
        QCOMPARE(driver().texts(), QStringList{noServerText});
        QCOMPARE(barTold(), QStringList());
        QCOMPARE(modeText(), QString());

        service().changeScenario([](hvsim::Scenario& s) { s.serverConnected = true; });
        QTRY_COMPARE(ids(archivesTable()->model()), QStringList{"4"});
        QCOMPARE(modeText(), QStringLiteral("Client-server mode"));
        const std::vector<std::string> requests = service().requestTexts();
        QCOMPARE(count(requests, "DOES SERVER HAVE CLIENT PASSWORD?"), 1);
        QCOMPARE(count(requests, "GET MODULE LIST"), 1);
        QCOMPARE(count(requests, "GET SUPPORTED CRYPTO ALGORITHMS"), 1);
        QCOMPARE(driver().texts(), QStringList{noServerText});
    }

    // The manager starts a moment before its service: only the lock is there.
    void startUpQueriesRunWhenTheServiceComesUp()
    {
        hvsim::Scenario scenario = TestScenarios::autonomous();
        scenario.autonomousArchives = {localArchive("a1")};
        startService(scenario, ServiceSimulator::Objects::MutexOnly);
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        QVERIFY(!driver().texts().isEmpty());
        QCOMPARE(modeText(), QString());

        ServiceSimulator started(service().scenario());
        QVERIFY2(started.start(), started.errorText().c_str());
        QTRY_VERIFY_WITH_TIMEOUT(w.is_autonomous_mode(), 10000);
        QTRY_COMPARE(ids(archivesTable()->model()), QStringList{"a1"});
        QVERIFY(dynamic_cast<model_client_autonomous_archives*>(archivesTable()->model()));
        QTRY_VERIFY(modeText().startsWith(QLatin1String("Autonomous mode")));
        QVERIFY(!action(QStringLiteral("actionVerify"))->isVisible());
        QVERIFY(!action(QStringLiteral("actionChange_password"))->isVisible());
        QCOMPARE(count(started.requestTexts(), "GET MODULE LIST"), 1);
        // The lock the window takes is the one of the service that answers.
        {
            ExchangeLockHolder lock;
            started.clearRequests();
            QVERIFY(waitForRefreshPeriods(3));
            QCOMPARE(started.requestTexts(), std::vector<std::string>());
        }
        QTRY_VERIFY(!started.requestTexts().empty());
        started.stop();
    }

    // A refused first password in start-up queries made late ends the
    // manager as it would at start.
    void lateStartUpQueriesCanEndTheManager()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.serverConnected = false;
        startService(scenario);
        service().changeScenario([](hvsim::Scenario& s) { s.passwordHash.reset(); });
        MainWindow& w = window();
        QCOMPARE(w.startup_exit_code(), 0);
        // The first-password dialog is closed without a password.
        service().changeScenario([](hvsim::Scenario& s) { s.serverConnected = true; });
        QTRY_COMPARE(w.startup_exit_code(), 1);
        QVERIFY(driver().texts().contains(QStringLiteral("You must provide password to start work")));
        QCOMPARE(count(service().requestTexts(), "CLIENT FIRST TIME PASSWORD:"), 0);
        QVERIFY(!w.isVisible());
    }

    // A list fetched before an outage does not come back as current when
    // the first fetch after it fails: the table stays empty until a list
    // comes.
    void aListFromBeforeAnOutageDoesNotComeBack()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.tasks = {task(10, "Execution")};
        startService(scenario);
        window();
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        // On a busy machine the start-up queries may be left to the first
        // refresh, which gives the table its model.
        QTRY_VERIFY(tableView(QStringLiteral("tableViewClientsTasks"))->model());
        QAbstractItemModel* tasks = tableView(QStringLiteral("tableViewClientsTasks"))->model();
        // Under load the first cycles may take longer than the default wait.
        QTRY_COMPARE_WITH_TIMEOUT(tasks->rowCount(), 1, 30000);

        service().stop();
        QTRY_COMPARE(tasks->rowCount(), 0);
        service().changeScenario([](hvsim::Scenario& s) { s.tasks = {task(10, "Done")}; });
        service().setFault("GET TASK LIST", Fault::notAnArchive("garbage", 1));
        service().clearRequests();
        QVERIFY2(service().start(), service().errorText().c_str());
        QTRY_COMPARE(count(service().requestTexts(), "GET TASK LIST"), 1);
        QVERIFY(waitForRefreshPeriods(1));
        QVERIFY(!shows(tasks, "Execution"));
        QTRY_VERIFY(shows(tasks, "Done"));
        QCOMPARE(tasks->rowCount(), 1);
    }
};

QTEST_MAIN(TestServiceRecovery)
#include "tst_service_recovery.moc"
