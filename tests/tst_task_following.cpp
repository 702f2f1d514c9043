// The word a user gets when a task started from the window ends, against
// the stand-in service: the task is followed in the queue while another tab
// is in front, its statuses change there, and exactly one notification names
// it, its resource and how it ended; tasks the window did not start are
// never named, and no refresh asks for the task list twice.

#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestRecords.h"
#include "TestScenarios.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using TestRecords::archive;
using TestRecords::localArchive;
using TestRecords::task;

// What becomes of the task in the service's queue.
enum class Change
{
    Done,
    Error,
    Killed,
    Removed,
};

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(hvsim::Fault)

class TestTaskFollowing : public GuiTestBase
{
    Q_OBJECT

private:
    std::unique_ptr<QSignalSpy> ended;

    // Archive 7 (/home) and a task of the schedule's on /home that the
    // window did not start; tasks stay as they are until a test moves them.
    void startClientServer()
    {
        hvsim::Scenario s = TestScenarios::clientServer();
        s.taskStepMs = -1;
        s.archives = {archive(7)};
        s.tasks = {task(3, "Execution")};
        startService(s);
        spyOnEndedTasks();
    }

    void spyOnEndedTasks() { ended = std::make_unique<QSignalSpy>(&window(), &MainWindow::taskEnded); }

    // What the window told of ended tasks: "title | text | failed".
    QStringList told() const
    {
        QStringList texts;
        for (const QList<QVariant>& signal : *ended)
            texts << signal.at(0).toString() + QStringLiteral(" | ") + signal.at(1).toString() +
                         (signal.at(2).toBool() ? QStringLiteral(" | failed") : QString());
        return texts;
    }

    // Urgent backup of the file system's default resource, /home, from the
    // Archives tab; the id of the task the service added.
    unsigned long startUrgentBackup()
    {
        if (!waitForArchiveRows(1) || !waitForAction(QStringLiteral("actionAdd")))
            return 0;
        driver().handleNext([](QWidget* dialog) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        if (!triggerAction(QStringLiteral("actionAdd")))
            return 0;
        return newestTaskOf("urgent backup");
    }

    unsigned long newestTaskOf(const std::string& type)
    {
        unsigned long id = 0;
        for (const global_task_short& t : service().tasks())
            if (t.task_type_ == type)
                id = std::max(id, t.id_);
        return id;
    }

    void setStatus(unsigned long id, const std::string& status)
    {
        service().changeScenario([id, status](hvsim::Scenario& s) {
            for (global_task_short& t : s.tasks)
                if (t.id_ == id)
                    t.status_ = status;
        });
    }

    void change(unsigned long id, Change what)
    {
        switch (what) {
        case Change::Done:
            setStatus(id, "Done");
            return;
        case Change::Error:
            setStatus(id, "Error");
            return;
        case Change::Killed:
            setStatus(id, "Killed");
            return;
        case Change::Removed:
            service().changeScenario([id](hvsim::Scenario& s) {
                s.tasks.erase(std::remove_if(s.tasks.begin(), s.tasks.end(),
                                             [id](const global_task_short& t) { return t.id_ == id; }),
                              s.tasks.end());
            });
            return;
        }
    }

    // The requests since they were last cleared, one refresh or operation
    // (each begins with its greeting) per entry, as the GET TASK LIST
    // requests each holds.
    QList<int> taskListsPerGreeting()
    {
        QList<int> counts;
        for (const std::string& text : service().requestTexts()) {
            if (text.rfind("HELLO:", 0) == 0)
                counts << 0;
            else if (text == "GET TASK LIST" && !counts.isEmpty())
                ++counts.last();
        }
        return counts;
    }

private slots:
    void cleanup() override
    {
        ended.reset();
        GuiTestBase::cleanup();
    }

    void urgentBackupEnds_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("done") << Change::Done << "Task done | Task %1 (urgent backup of /home) is done.";
        QTest::newRow("error")
            << Change::Error
            << "Task failed | Task %1 (urgent backup of /home) ended with the status \"Error\". "
               "| failed";
        QTest::newRow("killed") << Change::Killed
                                << "Task failed | Task %1 (urgent backup of /home) ended with the status "
                                   "\"Killed\". | failed";
        QTest::newRow("gone from the queue") << Change::Removed
                                             << "Task left the queue | Task %1 (urgent backup of /home) is "
                                                "no longer in the task queue; how it "
                                                "ended is not known. | failed";
    }

    // An urgent backup from the Archives tab, which stays in front while the
    // task goes New, Execution and then to its end: one word of it, none of
    // the task the schedule started, and never two task lists in a refresh.
    void urgentBackupEnds()
    {
        QFETCH(Change, change);
        QFETCH(QString, expected);
        startClientServer();
        const unsigned long id = startUrgentBackup();
        QVERIFY(id != 0);
        QCOMPARE(currentTab(), int(MainWindow::Tasks));
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        service().clearRequests();

        setStatus(id, "Execution");
        this->change(3, Change::Done);
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList());
        // The queue was asked for with the Archives tab in front.
        QVERIFY(!requestsStartingWith("GET TASK LIST").isEmpty());

        this->change(id, change);
        QTRY_COMPARE(told(), QStringList{expected.arg(id)});
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList{expected.arg(id)});
        QCOMPARE(currentTab(), int(MainWindow::Archives));
        QStringList perRefresh;
        for (int lists : taskListsPerGreeting())
            perRefresh << QString::number(lists);
        QVERIFY2(!perRefresh.contains(QStringLiteral("2")) && perRefresh.contains(QStringLiteral("1")),
                 qPrintable(QStringLiteral("task lists per refresh: ") + perRefresh.join(QLatin1Char(' '))));
        // Without a desktop notification service (none in the tests) nor a
        // tray (none under the offscreen platform), the status bar says it.
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            QString statusLine = expected.arg(id).section(QStringLiteral(" | "), 0, 1);
            statusLine.replace(QStringLiteral(" | "), QStringLiteral(": "));
            QTRY_COMPARE(window().statusBar()->currentMessage(), statusLine);
        }

        // Nothing is followed any more: the Archives tab asks for its own
        // list only.
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(requestsStartingWith("GET TASK LIST"), QStringList());
    }

    // On the Tasks tab its own list serves: one task list per refresh, and
    // the word comes all the same.
    void aBrokenFollowedListTellsNothing_data()
    {
        QTest::addColumn<hvsim::Fault>("fault");
        QTest::newRow("no reply") << hvsim::Fault::noReply();
        QTest::newRow("text") << hvsim::Fault::reply("SOMETHING ELSE");
        QTest::newRow("wrong keyword") << hvsim::Fault::wrongKeyword();
        QTest::newRow("not an archive") << hvsim::Fault::notAnArchive();
        QTest::newRow("length not a number") << hvsim::Fault::lengthNotNumber();
    }

    // The task list fetched for a followed task while the Archives tab is
    // in front breaks: nothing is told of it (the tab in front is not the
    // list's), the archives stay, the task is not given up, and once the
    // list comes again its end is told once.
    void aBrokenFollowedListTellsNothing()
    {
        QFETCH(hvsim::Fault, fault);
        startClientServer();
        const unsigned long id = startUrgentBackup();
        QVERIFY(id != 0);
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QVERIFY(waitForArchiveRows(1));
        driver().clear();
        service().setFault("GET TASK LIST", fault);
        setStatus(id, "Done");
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
        QCOMPARE(told(), QStringList());
        QVERIFY(waitForArchiveRows(1));

        service().clearFault("GET TASK LIST");
        QTRY_COMPARE(
            told(),
            QStringList{QStringLiteral("Task done | Task %1 (urgent backup of /home) is done.").arg(id)});
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(told().size(), 1);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    void followedOnTheTasksTab()
    {
        startClientServer();
        const unsigned long id = startUrgentBackup();
        QVERIFY(id != 0);
        QCOMPARE(currentTab(), int(MainWindow::Tasks));
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(2));
        setStatus(id, "Done");
        QTRY_COMPARE(told().size(), 1);
        QCOMPARE(told().first(),
                 QStringLiteral("Task done | Task %1 (urgent backup of /home) is done.").arg(id));
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(told().size(), 1);
        for (int lists : taskListsPerGreeting())
            QCOMPARE(lists, 1);
    }

    // A verification's reply names no task: the new task on the archive's
    // resource is taken for it, not the older one there, nor one on another
    // resource.
    void verificationFollowedByItsResource()
    {
        startClientServer();
        service().changeScenario([](hvsim::Scenario& s) {
            global_task_short other = task(4, "New");
            other.resource_ = "/srv";
            s.tasks.push_back(other);
        });
        QVERIFY(showWindow());
        // The queue as it was before, seen on its tab.
        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        QVERIFY(waitForRefreshCycles(2));
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QVERIFY(selectArchive(QStringLiteral("7")));
        QVERIFY(waitForAction(QStringLiteral("actionVerify")));
        driver().answer(QStringLiteral("OK"));
        QVERIFY(triggerAction(QStringLiteral("actionVerify")));
        const unsigned long id = newestTaskOf("verification");
        QVERIFY(id > 4);
        QVERIFY(waitForRefreshCycles(2));
        setStatus(3, "Done");
        setStatus(4, "Done");
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList());
        setStatus(id, "Done");
        QTRY_COMPARE(
            told(),
            QStringList{QStringLiteral("Task done | Task %1 (verification of /home) is done.").arg(id)});
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(told().size(), 1);
    }

    // In autonomous mode, a restore followed while a local tab is in front;
    // the client's own queue gives codes, and 7 is an error.
    void autonomousRestoreFails()
    {
        hvsim::Scenario s = TestScenarios::autonomous();
        s.taskStepMs = -1;
        s.autonomousArchives = {localArchive("3")};
        startService(s);
        spyOnEndedTasks();
        QTemporaryDir target;
        QVERIFY(selectArchive(QStringLiteral("3")));
        QVERIFY(waitForAction(QStringLiteral("actionRestore")));
        driver().answer(QStringLiteral("Close"));
        driver().handleNext(DialogAnswers::chooseDirectory(target.path()));
        driver().answer(QStringLiteral("Close"));
        QVERIFY(triggerAction(QStringLiteral("actionRestore")));
        QCOMPARE(service().autonomousTasks().size(), std::size_t(1));
        const unsigned long id = service().autonomousTasks().front().task_id_;
        tabWidget()->setCurrentIndex(MainWindow::LocalSchedule);

        service().changeScenario([](hvsim::Scenario& sc) { sc.autonomousTasks.front().status_ = 3; });
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList());
        service().changeScenario([](hvsim::Scenario& sc) { sc.autonomousTasks.front().status_ = 7; });
        const QString expected =
            QStringLiteral(
                "Task failed | Task %1 (restore of /srv) ended with the status \"Error\". | failed")
                .arg(id);
        QTRY_COMPARE(told(), QStringList{expected});
        QVERIFY(waitForRefreshCycles(3));
        QCOMPARE(told(), QStringList{expected});
        QCOMPARE(currentTab(), int(MainWindow::LocalSchedule));
    }

    // The tray is there exactly where the desktop has one (never under the
    // offscreen platform of the tests). Without it, closing the window with
    // a task still followed asks the usual question only; with it, the
    // window can go to the tray and the task is still followed there.
    void trayWhereThePlatformHasOne()
    {
        startClientServer();
        QVERIFY(showWindow());
        const bool hasTray = window().findChild<QSystemTrayIcon*>(QStringLiteral("trayIcon")) != nullptr;
        QCOMPARE(hasTray, QSystemTrayIcon::isSystemTrayAvailable());
        const unsigned long id = startUrgentBackup();
        QVERIFY(id != 0);
        driver().clear();
        if (!hasTray) {
            driver().answer(QStringLiteral("Cancel"));
            window().close();
            QCOMPARE(driver().texts(), QStringList{QStringLiteral("Do you want to exit?")});
            QVERIFY(window().isVisible());
            return;
        }

        driver().answer(QStringLiteral("OK"));
        window().close();
        QCOMPARE(driver().texts(),
                 QStringList{
                     QStringLiteral("Tasks started in this window are still running (1). Keep watching them "
                                    "from the system tray, to be told when each one ends?")});
        QTRY_VERIFY(!window().isVisible());
        QVERIFY(!QApplication::quitOnLastWindowClosed());
        setStatus(id, "Done");
        QTRY_COMPARE(told().size(), 1);

        // The tray's Quit asks the window's question; no keeps it there.
        driver().clear();
        driver().answer(QStringLiteral("Cancel"));
        window().findChild<QAction*>(QStringLiteral("actionTrayQuit"))->trigger();
        QCOMPARE(driver().texts(), QStringList{QStringLiteral("Do you want to exit?")});
        QVERIFY(!window().isVisible());
        window().findChild<QAction*>(QStringLiteral("actionTrayShow"))->trigger();
        QTRY_VERIFY(window().isVisible());
        QVERIFY(QApplication::quitOnLastWindowClosed());
    }
};

QTEST_MAIN(TestTaskFollowing)
#include "tst_task_following.moc"
