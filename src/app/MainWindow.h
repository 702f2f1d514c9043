#pragma once

#include "ClientSession.h"
#include "FileListingReceiver.h"
#include "RefreshCycle.h"
#include "MessageChannel.h"
#include "ResourceChoice.h"
#include "ServiceQueues.h"
#include "ArchivesPage.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "TabPage.h"
#include "ServiceReplies.h"
#include "hv_archive_short.h"
#include "hv_module.h"
#include "hv_module_setting.h"
#include "LocalPolicyFile.h"
#include "LocalScheduleFile.h"
#include "RestrictionListFile.h"
#include "local_schedule_model.h"

#include <QLabel>
#include <QMainWindow>
#include <QModelIndex>
#include <QPoint>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ComboBoxDelegate;
class Dialog_Change_Password;
class QCloseEvent;
class QEvent;
class Ui_MainWindow;

// The manager's one long-lived object: the form with its five tabs, the
// connection to the client service, the lists every tab shows and the
// one-second refresh that keeps the current tab up to date.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The five tabs, in the order of the form.
    using Tab = TabPage::Tab;
    static constexpr Tab Archives = TabPage::Archives;
    static constexpr Tab Schedule = TabPage::Schedule;
    static constexpr Tab Tasks = TabPage::Tasks;
    static constexpr Tab LocalSchedule = TabPage::LocalSchedule;
    static constexpr Tab LocalRestrictions = TabPage::LocalRestrictions;

    struct hvc_user_settings
    {
        QString language = QStringLiteral("ru_RU");
    };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Non-zero when start-up decided that the manager must end (the exchange
    // lock is missing, the service wants another version, the client password
    // could not be settled, the module list was lost): the window is then
    // never shown and the process ends with this code. Start-up queries that
    // had to wait for the service run at its first answer and may end the
    // manager the same way.
    int startup_exit_code() const { return startup_exit_code_; }
    bool is_autonomous_mode() const { return capabilities_.autonomous(); }
    const hvc_user_settings& user_settings() const { return settings; }

    boost::interprocess::message_queue* get_client_to_HVC_mq() const { return session_.queues().receiveQueue(); }
    boost::interprocess::message_queue* get_HVC_to_client_mq() const { return session_.queues().sendQueue(); }

    // One refresh cycle; `force` rebuilds the current table even when its
    // list did not change.
    void load_tables(bool force);
    // The user's reload of the tab in front: the list asked for again and
    // the table rebuilt, changed or not, waited for like an operation.
    void reload_tables();
    void clear_tables();

    bool message_queues_connect() { return operations_.message_queues_connect(); }
    bool message_queues_close() { return operations_.message_queues_close(); }

    // Greeting and start-up queries over the open connection. The greeting
    // tells the user of every failure.
    bool hello_daemon() { return operations_.hello_daemon(); }
    bool check_halvane_version();
    bool check_active_autonomous_mode();
    // `payload_lost` is set when the one message that should carry the list
    // never came, which start-up treats as fatal.
    std::vector<hv_module> get_modules(bool* payload_lost = nullptr);
    void checkModuleArchivingSupport(std::vector<hv_module>& modules);
    QStringList ask_supported_crypto_algorithms();
    static std::string get_nodename() { return ServiceCapabilities::nodeName(); }
    bool does_server_have_client_password();

    // The Archives tab.
    ArchivesPage& archivesPage();
    // The chooser behind the "..." buttons of the request dialogs: opens the
    // client browser or the module's resource list over the connection in
    // `choice`; nothing when the user cancelled.
    static std::optional<QString> choose_resource(QWidget* parent, const ResourceChoice& choice);

    void load_hvc_user_settings();
    void write_hvc_user_settings();

    static const std::array<const char*, 2> Mode_strings;
    static const std::array<const char*, 11> LS_strings;
    static const std::array<const char*, 2> LRL_strings;

    // Translates every text of `table` and sets them as the model's headers.
    template <std::size_t N>
    void updateTranslations(QStandardItemModel* model, const std::array<const char*, N>& table)
    {
        QStringList labels;
        for (const char* text : table)
            labels << tr(text);
        model->setHorizontalHeaderLabels(labels);
    }

    // The way the user's operations reach the service; its failures told.
    ServiceOperations& operations() { return operations_; }

signals:
    void languageChanged();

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
    void slotCustomMenuRequestedLS(QPoint pos);
    void slotAddItemLS();
    void slotDeleteItemLS();
    void slotSaveLS();
    void slotReloadLS();
    void slotCustomMenuRequestedLRL(QPoint pos);
    void slotAddItemLRL();
    void slotDeleteItemLRL();
    void slotSaveLRL();
    void slotReloadLRL();
    void on_tabWidget_currentChanged(int index);
    void on_tableViewLocalSchedule_doubleClicked(const QModelIndex& index);
    void on_comboLRL_resourceType_currentIndexChanged(const QString& text);
    void on_listViewLRL_doubleClicked(const QModelIndex& index);

private:
    // The row of the Action menu's table for tab `index`: the page's own,
    // or the window's for a tab that has no page yet.
    TabPage::ActionRow actionRow(int index);
    // Runs the current tab's handler of one action.
    void dispatch(TabPage::Action TabPage::ActionRow::*action);

    // The queries start-up makes once the service answers: the version
    // verdict, the work mode, the client password, modules and algorithms.
    // False when the manager must end.
    bool run_startup_queries();
    // Shows what those queries found: the mode, the models of the work
    // mode, the module and algorithm choices.
    void apply_startup_results();
    // The mode label, the models of the work mode, the Schedule tab and the
    // entries that exist only with a backup server.
    void apply_mode();
    // Ends the running manager with `code`, without the exit question;
    // pending local edits are offered for saving first.
    void end_manager(int code);
    // The window of the work mode the greeting reported, when it is not the
    // one shown (the service was restarted in the other mode).
    void follow_mode(ServiceReplies::Greeting greeting);
    // Opens the exchange lock anew by its name; when there is none (the
    // service is away), the handle we have stays.
    void reopen_exchange_lock();

    // The end of a refresh cycle, back from the session's thread with what
    // came: the lock is released, and what came is shown, its failures
    // told once.
    void finish_refresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result);
    // The greeting's verdict (nothing when the queues could not be opened),
    // then the start-up queries still to make, or the lists of the tab the
    // cycle was for.
    std::optional<ServiceReplies::Greeting> apply_refresh(const RefreshCycle::Plan& plan, bool force,
                                                          RefreshCycle::Result& result);
    void apply_tab_lists(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result);
    // The entries of the Action menu that need a selection, for the tab in
    // front.
    void update_tab_actions();
    // The local tabs: the one in front reads its file at every refresh and
    // when it is shown, whether or not the client service answers.
    void load_local_tab();
    // The Local Schedule tab. The table is refilled only when the file
    // changed and no edit is pending, so that what the user typed stays on
    // screen until it is saved or dropped.
    void load_local_schedule_tab();
    void loadLocalScheduleTable(const LocalPolicyFile::Reading& reading);
    // Drops the pending edits and shows the file again.
    void refill_local_schedule();
    // The outcome of a save of a local tab.
    enum class SaveOutcome
    {
        Saved,
        // The user answered no: the edits are dropped and the file shown.
        Dropped,
        // Nothing was written; the edits and the mark stay.
        Failed,
    };
    SaveOutcome saveLocalScheduleTable();
    // The rows of the local schedule table, each with the rule it was read
    // from.
    QList<LocalScheduleFile::Row> local_schedule_rows() const;
    // The module whose name (as shown) is `name`, or null.
    const hv_module* module_named(const QString& name) const;

    // The Local Restrictions tab: the list of the module chosen in its combo
    // box. Its edits belong to the module whose list is shown
    // (`lrl_module`), and are saved into that module's file only.
    void load_restriction_list_tab();
    // The module chosen in the combo box, or null.
    const hv_module* selected_restriction_module() const;
    // The reading of the chosen module's list; nothing (after telling why,
    // once) when there is no module or the file cannot be read.
    std::optional<LocalPolicyFile::Reading> parse_local_restriction_list();
    void load_LRL(const LocalPolicyFile::Reading& reading);
    void refill_restriction_list();
    QList<RestrictionListFile::Entry> restriction_entries() const;
    SaveOutcome saveRestrictionList();
    // The module whose list takes entries added before any module was
    // known, as the user chooses it; nothing when the user cancels.
    std::optional<QString> ask_restriction_module();
    // Writes `content` over the local file at `path` after a copy of the
    // old one (`copyFailure` gives the message, from the copy's name, when
    // that fails, and the user is asked whether to write without one). A
    // non-empty `lossyQuestion` is asked first.
    SaveOutcome write_local_file(const QString& path, const QByteArray& content, const QString& lossyQuestion,
                                 const std::function<QString(const QString&)>& copyFailure);
    // The tab titles carry a mark while their tab holds unsaved edits.
    void showPendingEdits();
    void run_change_password_dialog();

    void createUI();
    // The page of tab `index`, or null for a tab that has none yet.
    TabPage* page(int index) const;
    // The desktop's usual keys for the actions that have one.
    void setShortcuts();
    void startUp();
    void retranslateHeaders();
    void applyTabActions(int index);
    void switchLanguage(const QString& language);
    void loadTranslation();
    // The mode label: empty until the mode is known, then the mode and, in
    // autonomous mode once known, the storage figures.
    QString modeText() const;
    void showMode();

    // Saves of the local tabs' pending edits, when there are any: false when
    // edits remain unsaved (a save failed).
    bool saveLocalScheduleIfChanged();
    bool saveRestrictionListIfChanged();

    // Failure reporting shared by every exchange.
    void showError(const QString& text) { operations_.showError(text); }
    void showExchangeFailure(MessageChannel::Result result) { operations_.showExchangeFailure(result); }
    MessageChannel channel() { return operations_.channel(); }
    void greeted_exchange(const std::function<void()>& operation) { operations_.greeted_exchange(operation); }
    void confirmed_exchange(const QString& question, const std::function<bool()>& stillChosen,
                            const std::function<void()>& operation)
    {
        operations_.confirmed_exchange(question, stillChosen, operation);
    }

    Ui_MainWindow* ui;
    hvc_user_settings settings;
    int current_tab = 0;
    QTimer timer;
    // The lock, the connection and the thread every exchange runs on.
    ClientSession session_;
    // The mode, the modules and the algorithms start-up found.
    ServiceCapabilities capabilities_;
    ServiceOperations operations_{session_, this};
    QTranslator translator;
    Dialog_Change_Password* change_password_dialog = nullptr;
    bool lrl_changed = false;
    QStandardItemModel lrl_model;
    QStringList lrl_lines;
    // The reading the list was filled from, once it was.
    LocalPolicyFile::Reading lrl_base;
    bool lrl_filled = false;
    // The system name of the module whose list `lrl_model` shows.
    QString lrl_module;
    // The last failure of reading a list told at the refresh, so that it is
    // not told again every second while nothing changes.
    QString lrl_told_failure_;
    std::unique_ptr<local_schedule_model> local_schedule;
    bool ls_changed = false;
    std::array<ComboBoxDelegate*, 5> ls_delegates{};
    // The columns edited with those combo boxes, in the same order.
    static constexpr std::array<int, 5> ls_editor_columns{LocalScheduleFile::Module, LocalScheduleFile::Type,
                                                          LocalScheduleFile::Crypt, LocalScheduleFile::DayOfWeek,
                                                          LocalScheduleFile::Month};
    QStringList ls_lines;
    // The reading the table was filled from, once it was: a save writes
    // the rows into it. A table never filled from the file is never written
    // over it.
    LocalPolicyFile::Reading ls_base;
    bool ls_filled = false;
    // A failure to read the file was told, and is not told again until a
    // reading works.
    bool ls_told_failure_ = false;
    QLabel mode_label;

    int startup_exit_code_ = 0;
    // The start-up queries are still to be made: the service did not answer
    // when the manager started.
    bool startup_pending_ = false;
    // A reload was asked for while a refresh was under way.
    bool reload_pending_ = false;
};
