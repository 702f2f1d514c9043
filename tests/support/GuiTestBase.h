#pragma once

#include "ServiceTestBase.h"

#include <QString>
#include <QStringList>

#include <memory>

class MainWindow;
class MessageBar;
class QAction;
class QTabWidget;
class QTableView;

// What every test of the main window repeats: besides the environment, the
// stand-in service and the dialog driver of ServiceTestBase, the window
// itself, with the ways a user reaches into it (actions and views by their
// object names) and the waits on what the user would see.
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
// A derived class that needs more in init() or cleanup() overrides them and
// calls these first (init) or last (cleanup).
class GuiTestBase : public ServiceTestBase
{
    Q_OBJECT

public:
    explicit GuiTestBase(QObject* parent = nullptr);
    ~GuiTestBase() override;

protected slots:
    // Destroys the window, then stops the service and removes the
    // environment. (init() is ServiceTestBase's: no service and no window
    // yet.)
    void cleanup() override;

protected:
    // The window under test, created (and so started up) on first use.
    // Start the service before: the window's start-up talks to it.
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

    // The bar over the tabs where the refresh tells what it could not do;
    // whether it is up (it shows whenever the window does), and what it
    // says, one message a line.
    MessageBar* messageBar();
    bool barShown();
    QString barText();
    // Every message the bar was given since the window was made, in order,
    // and the details of each (empty for one without): what the refresh
    // told, as the driver's seen() is what the dialogs told.
    const QStringList& barTold() const { return bar_told_; }
    const QStringList& barToldDetails() const { return bar_told_details_; }
    void clearBarTold();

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

    // The busy indicator of an exchange, when it shows (it is no modal
    // dialog, so the driver does not see it).
    static QWidget* busyIndicator();

private:
    QObject* windowObject();

    std::unique_ptr<MainWindow> window_;
    QStringList bar_told_;
    QStringList bar_told_details_;
};
