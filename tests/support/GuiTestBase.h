#pragma once

#include "RecordedRequest.h"
#include "Scenario.h"
#include "ServiceSimulator.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class MainWindow;
class ModalDriver;
class QAction;
class QTabWidget;
class QTableView;
class TestEnvironment;

// What every test of the main window repeats: a temporary environment, the
// stand-in service with the scenario the test chooses, the driver that
// answers modal dialogs, and the window itself, with the ways a user reaches
// into it (actions and views by their object names) and the waits on what
// the user would see.
//
//     class TestSomething : public GuiTestBase
//     {
//         Q_OBJECT
//     private slots:
//         void restore()
//         {
//             startService(TestScenarios::clientServer());
//             QVERIFY(selectArchive(QStringLiteral("7")));
//             QVERIFY(waitForAction(QStringLiteral("actionRestore")));
//             driver().answer(QStringLiteral("OK"));
//             QVERIFY(triggerAction(QStringLiteral("actionRestore")));
//             QCOMPARE(requestsStartingWith("RESTORE"), ...);
//         }
//     };
//
// QtTest looks up init() and cleanup() through the meta-object, so the ones
// declared here run around every test function (and every row of its data)
// of the derived class, and are never taken for test functions themselves.
// A derived class that needs more overrides them and calls these first
// (init) or last (cleanup). Helpers here are ordinary member functions, not
// slots: a private slot of a base class would run as a test of its own.
class GuiTestBase : public QObject
{
    Q_OBJECT

public:
    explicit GuiTestBase(QObject* parent = nullptr);
    ~GuiTestBase() override;

protected slots:
    // A fresh environment and dialog driver; no service and no window yet.
    virtual void init();
    // Destroys the window, then stops the service and removes the
    // environment.
    virtual void cleanup();

protected:
    TestEnvironment& environment();
    ModalDriver& driver();

    // Starts the stand-in service with `scenario` (fails the test when its
    // objects cannot be made). Call it before window(): the window's start-up
    // talks to the service. `objects` can leave out the queues, or
    // everything, as a service that is not (yet) running.
    void startService(const hvsim::Scenario& scenario,
                      hvsim::ServiceSimulator::Objects objects = hvsim::ServiceSimulator::Objects::All);
    // The service of this test; a test that never started one stops here.
    hvsim::ServiceSimulator& service();

    // The window under test, created (and so started up) on first use.
    MainWindow& window();
    // Shows the window and waits until it is on the screen; false if it
    // never is.
    bool showWindow();

    // The window's children by object name, null when there is none.
    template <typename T> T* child(const QString& name) { return windowObject()->findChild<T*>(name); }
    QAction* action(const QString& name);
    QTableView* tableView(const QString& name);
    QTableView* archivesTable();
    QTabWidget* tabWidget();
    int currentTab();

    // Waits until a user could choose the action: it exists, shows and is
    // enabled (the window enables some only on its next refresh).
    bool waitForAction(const QString& name, int timeoutMs = 5000);
    // Triggers the action as a user choosing it from the menu. False, with
    // a warning that says why, when a user could not: there is no such
    // action, or it is hidden or disabled. Use it as
    // QVERIFY(triggerAction(...)) so that the test fails at the step where
    // a user would be stuck.
    bool triggerAction(const QString& name);

    // Waits until the archives table shows at least `rows` rows.
    bool waitForArchiveRows(int rows = 1, int timeoutMs = 5000);
    // Waits for the archives table, then selects the row whose Id cell reads
    // `id` (padding aside), as a click on it would. False if there is none.
    bool selectArchive(const QString& id);
    // Waits for the archives table and double-clicks the first row, as a
    // user opening its file list; returns once what that opened is over.
    bool doubleClickFirstArchive();

    // Greetings the service has received since its requests were last
    // cleared: each refresh of the window begins with one.
    int greetingsReceived();
    // Waits until the service has received `cycles` more greetings than now.
    // The check runs between events, so every one of those refreshes has
    // been carried out completely. The limit grows with the refresh period and the deadline.
    bool waitForRefreshCycles(int cycles, int timeoutMs = -1);
    // No refresh is under way: none was posted, or its answer has been
    // shown.
    bool refreshIdle();
    // For a check that nothing happens on refresh when the window cannot
    // refresh (it is inert, or another holds the exchange lock), so that no
    // greeting can be counted: waits until a timer of the window's refresh
    // period, on the same event loop, has fired `periods` times. Had the
    // window's own timer been running, it would have fired at least
    // periods - 1 times meanwhile.
    bool waitForRefreshPeriods(int periods);

    // The dialogs the driver saw so far, each as "Class: text".
    QStringList seenDialogs();

    // The texts of the requests received so far, without trailing zeros.
    QStringList requestTexts();
    // The requests (whole messages) that begin with `prefix`.
    QStringList requestsStartingWith(const char* prefix);
    static QStringList requestsStartingWith(const std::vector<hvsim::RecordedRequest>& requests,
                                            const char* prefix);

private:
    QObject* windowObject();

    std::unique_ptr<TestEnvironment> environment_;
    std::unique_ptr<hvsim::ServiceSimulator> service_;
    std::unique_ptr<ModalDriver> driver_;
    std::unique_ptr<MainWindow> window_;
};
