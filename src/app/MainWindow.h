#pragma once

#include "ClientSession.h"
#include "DesktopNotifier.h"
#include "RefreshCycle.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceReplies.h"
#include "StartupQueries.h"
#include "TabPage.h"

#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <optional>

class ArchivesPage;
class Dialog_Change_Password;
class QAction;
class QSystemTrayIcon;
class TasksPage;
class Ui_MainWindow;

// The shell around the five tabs, each a page of its own: the menus, the
// language, the status bar, About, the close question, and the one-second
// refresh of the tab in front. The Action menu is forwarded to the current
// page; the session below runs every exchange off this thread.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using Tab = TabPage::Tab;
    static constexpr Tab Archives = TabPage::Archives, Schedule = TabPage::Schedule, Tasks = TabPage::Tasks,
                         LocalSchedule = TabPage::LocalSchedule, LocalRestrictions = TabPage::LocalRestrictions;
    static const std::array<const char*, 2> Mode_strings;

    struct hvc_user_settings
    {
        QString language = QStringLiteral("ru_RU");
    };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Non-zero when start-up (or the start-up queries made at the service's
    // first answer) decided that the manager must end; the process ends with
    // this code.
    int startup_exit_code() const { return startup_exit_code_; }
    bool is_autonomous_mode() const { return capabilities_.autonomous(); }
    const hvc_user_settings& user_settings() const { return settings; }
    ArchivesPage& archivesPage();
    TasksPage& tasksPage();
    ServiceOperations& operations() { return operations_; }
    StartupQueries& startupQueries() { return startup_queries_; }

    // One refresh cycle; `force` rebuilds the current table even when its
    // list did not change. The user's reload waits for it like an operation.
    void load_tables(bool force);
    void reload_tables();
    // The lists shown are forgotten (the service is away).
    void clear_tables();

    // The process was asked to end (SIGTERM, SIGINT, SIGHUP): pending edits
    // are offered for saving as on closing, without the exit question, and
    // then endRequested() is emitted. A save that fails keeps the window,
    // with its edits, until the next such request, which ends it at once.
    void endOnSignal();

signals:
    void languageChanged();
    // The program is to end now (after endOnSignal).
    void endRequested();
    // A task started from this window ended (or left the queue): `title`
    // and `text` say which, on what resource, and how.
    void taskEnded(const QString& title, const QString& text, bool failed);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void slotTimerAlarm();
    void on_actionEng_triggered();
    void on_actionRu_triggered();
    void on_actionExit_triggered();
    void on_actionChange_password_triggered();
    void on_actionAbout_triggered();
    void on_actionAdd_triggered();
    void on_actionDelete_triggered();
    void on_actionVerify_triggered();
    void on_actionSave_triggered();
    void on_actionRestore_triggered();
    void on_actionReload_triggered();
    void on_tabWidget_currentChanged(int index);

private:
    void startUp();
    void createUI();
    // The queries start-up makes once the service answers (false: the
    // manager must end), and what they found shown on every page.
    bool run_startup_queries();
    void apply_startup_results();
    // The mode label, the Schedule tab and the entries of the work mode.
    void apply_mode();
    // The service was restarted in the other mode: the window follows.
    void follow_mode(ServiceReplies::Greeting greeting);
    // Ends the manager with `code` without the exit question; pending local
    // edits are offered for saving first.
    void end_manager(int code);

    // The end of a refresh cycle, back from the session's thread: the lock
    // is released and what came is shown, its failures told once.
    void finish_refresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result);
    // A failure of the refresh, told in the bar over the tabs while the
    // refresh goes on; false when it is to be told in a dialog instead.
    bool tell_refresh_failure(const QString& text, const QString& details);
    std::optional<ServiceReplies::Greeting> apply_refresh(const RefreshCycle::Plan& plan, bool force,
                                                          RefreshCycle::Result& result);
    // The storage figures the cycle asked for on their own, in the mode
    // label.
    void apply_storage_figures(const RefreshCycle::Result& result);
    // The local tab in front reads its file, whether or not the service
    // answers.
    void load_local_tab();

    // The icon in the desktop's tray, where it has one: whether the service
    // answers and how many tasks started here run; it shows and hides the
    // window, and quits.
    void create_tray();
    void update_tray();
    void hide_to_tray();
    void show_from_tray();
    void quit_from_tray();
    // Offers every page's unsaved edits for saving, the restrictions' first;
    // false when edits remain. `stopAtFailure` leaves the rest after one.
    bool save_pending_edits(bool stopAtFailure);
    // Closes the window, without the exit question, once the wait under
    // way has been given up.
    void close_when_wait_over();
    // The tab titles carry a mark while their page holds unsaved edits.
    void showPendingEdits();

    // The page of tab `index`, its row of the Action menu, and the handler
    // of one action on the current page.
    TabPage* page(int index) const;
    TabPage::ActionRow actionRow(int index);
    void dispatch(TabPage::Action TabPage::ActionRow::*action);
    void applyTabActions(int index);
    // The entries that need a selection, for the page in front.
    void update_tab_actions();
    // The desktop's usual keys for the actions that have one.
    void setShortcuts();

    void retranslateHeaders();
    void switchLanguage(const QString& language);
    void loadTranslation();
    void load_hvc_user_settings();
    void write_hvc_user_settings();
    // Empty until the mode is known, then the mode and, in autonomous mode,
    // the storage figures.
    QString modeText() const;
    void showMode();

    Ui_MainWindow* ui;
    hvc_user_settings settings;
    int current_tab = 0;
    QTimer timer;
    // The lock, the connection and the thread every exchange runs on.
    ClientSession session_;
    // The mode, the modules and the algorithms start-up found.
    ServiceCapabilities capabilities_;
    ServiceOperations operations_{session_, this};
    StartupQueries startup_queries_{operations_, capabilities_, this};
    QTranslator translator;
    Dialog_Change_Password* change_password_dialog = nullptr;
    QLabel mode_label;
    int startup_exit_code_ = 0;
    // The start-up queries wait for the service's first answer.
    bool startup_pending_ = false;
    // A reload was asked for while a refresh was under way.
    bool reload_pending_ = false;
    // What the refresh says in the status bar while the service is away.
    QString refresh_message_;
    // The last failure the refresh told, and whether the cycle under way
    // told it.
    QString refresh_told_text_;
    bool refresh_told_now_ = false;
    // The refresh tells its failures in dialogs for a moment: those that
    // end the manager, whose bar goes with the window.
    bool refresh_failures_in_dialogs_ = false;
    DesktopNotifier notifier_;
    QSystemTrayIcon* tray_ = nullptr;
    QAction* tray_show_action_ = nullptr;
    QAction* tray_quit_action_ = nullptr;
    QIcon tray_base_icon_;
    // What the tray shows now: its tooltip and its menu's texts.
    QString tray_state_;
    // The last refresh found the service answering.
    bool service_answers_ = false;
    // The user asked to quit (not just to close the window).
    bool quit_requested_ = false;
    bool ending_on_signal_ = false;
    // The user chose to end while an exchange was awaited: the window
    // closes, without asking again, once the wait is given up.
    bool close_after_wait_ = false;
    bool exit_confirmed_ = false;
};
