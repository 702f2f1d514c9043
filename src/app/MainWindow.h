#pragma once

#include "ClientSession.h"
#include "FileListingReceiver.h"
#include "RefreshCycle.h"
#include "MessageChannel.h"
#include "ResourceChoice.h"
#include "ServiceQueues.h"
#include "ServiceReplies.h"
#include "autonomous_archive_short.h"
#include "autonomous_task_short.h"
#include "global_rule_short.h"
#include "global_task_short.h"
#include "hv_archive_short.h"
#include "hv_module.h"
#include "hv_module_setting.h"
#include "LocalPolicyFile.h"
#include "LocalScheduleFile.h"
#include "RestrictionListFile.h"
#include "local_schedule_model.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_archives.h"
#include "model_client_autonomous_tasks_in_queue.h"
#include "model_client_rules_in_gs.h"
#include "model_client_tasks_in_queue.h"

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
    enum Tab
    {
        Archives,
        Schedule,
        Tasks,
        LocalSchedule,
        LocalRestrictions,
    };

    // Compact copies of the rows a table shows; a table is rebuilt only when
    // the copy of a freshly received list differs from them.
    struct _archive
    {
        hv_archive_short::id_type id = 0;
        std::string verification_status;
        bool operator==(const _archive& o) const
        {
            return id == o.id && verification_status == o.verification_status;
        }
    };
    struct _a_archive
    {
        std::string id;
        bool operator==(const _a_archive& o) const { return id == o.id; }
    };
    struct _rule
    {
        unsigned int id = 0, storage_capacity = 0, min = 0, hour = 0, dom = 0, mon = 0, dow = 0;
        std::string validity_start, validity_end, crypto_algorithm, status_of_rule;
        bool operator==(const _rule& o) const
        {
            return id == o.id && storage_capacity == o.storage_capacity && min == o.min && hour == o.hour &&
                   dom == o.dom && mon == o.mon && dow == o.dow && validity_start == o.validity_start &&
                   validity_end == o.validity_end && crypto_algorithm == o.crypto_algorithm &&
                   status_of_rule == o.status_of_rule;
        }
    };
    struct _task
    {
        unsigned long id = 0;
        std::string status;
        bool operator==(const _task& o) const { return id == o.id && status == o.status; }
    };
    struct _a_task
    {
        unsigned long id = 0;
        int status = 0;
        std::string progress;
        bool operator==(const _a_task& o) const
        {
            return id == o.id && status == o.status && progress == o.progress;
        }
    };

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
    bool is_autonomous_mode() const { return autonomous_mode; }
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

    bool message_queues_connect();
    bool message_queues_close();

    // Greeting and start-up queries over the open connection. The greeting
    // tells the user of every failure.
    bool hello_daemon();
    bool check_halvane_version();
    bool check_active_autonomous_mode();
    // `payload_lost` is set when the one message that should carry the list
    // never came, which start-up treats as fatal.
    std::vector<hv_module> get_modules(bool* payload_lost = nullptr);
    void checkModuleArchivingSupport(std::vector<hv_module>& modules);
    QStringList ask_supported_crypto_algorithms();
    static std::string get_nodename();
    bool does_server_have_client_password();

    // The Archives tab's tables.
    void loadArchviesTable(bool force);
    void loadAutonomousArchviesTable(bool force);
    // The autonomous queue: when it last changed (0 when unknown), and the
    // local storage's capacity and free space in bytes.
    std::int64_t ask_autonomous_queue_changed();
    bool ask_autonomous_queue_info(unsigned long& capacity, unsigned long& free);
    // The Id cell of the archive row that is current and highlighted; empty
    // when there is none.
    QString selected_archive_id() const;
    // The row of the Archives tab whose Id cell names the archive `id`
    // names, or -1. A repository archive is found by its number, whatever
    // the padding of either cell; an autonomous one by its text.
    int archive_row(const QString& id) const;
    // The chooser behind the "..." buttons of the request dialogs: opens the
    // client browser or the module's resource list over the connection in
    // `choice`; nothing when the user cancelled.
    static std::optional<QString> choose_resource(QWidget* parent, const ResourceChoice& choice);

    // Deletion and verification of an archive: one exchange each over the
    // open connection; a queued request shows nothing, anything else is
    // shown as the service sent it.
    void delete_archive_from_repository_request(hv_archive_short::id_type id, std::string password_hash);
    void delete_autonomous_archive(QString id);
    void verify_archive(hv_archive_short::id_type id);

    // The client password: the prompt, which shows `cancelled_text` when the
    // user gives none, and the check of its hash over the open connection.
    bool prompt_client_password(std::string& hash, const QString& cancelled_text);
    bool verify_client_password(const std::string& hash);

    // Restores of a whole archive: the one in `row` of the Archives tab.
    bool restore_archive(std::string password_hash, int row);
    bool check_record_id(std::vector<hv_archive_short> list, hv_archive_short::id_type id, QString* message);
    bool restore_autonomous_archive(int row);
    // The directory a whole archive is restored to, as the user chooses it;
    // false when the user cancelled, or chose one that cannot travel in
    // the request (which the user has been told).
    bool choose_restore_directory(std::string& directory);
    bool send_module_universal_settings(boost::interprocess::message_queue* queue,
                                        const std::vector<hv_module_setting>& module_settings,
                                        const boost::posix_time::ptime& deadline);

    // An archive's file list and the restore of chosen files. The restores
    // expect the connection open and the exchange lock held.
    void restore_list_file(QString id, std::vector<std::string> files);
    void restore_list_file_autonomous_archive(QString id, std::vector<std::string> files);
    // Asks for the listing of archive `id` and waits for it, keeping the
    // window alive; false after telling the user why there is none.
    bool receive_file_list(const QString& id, std::vector<std::string>& lines);
    // The file restore request that `request` builds for the length of the
    // names' archive, then the names in pieces, then the service's answer
    // shown as it is.
    void send_file_restore(const std::function<std::string(std::size_t)>& request,
                           const std::vector<std::string>& files);

    void load_hvc_user_settings();
    void write_hvc_user_settings();

    static const std::array<const char*, 2> Mode_strings;
    static const std::array<const char*, 18> AR_strings;
    static const std::array<const char*, 8> AutoAR_strings;
    static const std::array<const char*, 15> GS_strings;
    static const std::array<const char*, 11> TQ_strings;
    static const std::array<const char*, 12> AutoTQ_strings;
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

    // Takes the exchange lock for one operation or refresh cycle and releases
    // it when it goes out of scope, on every path. The lock is opened anew
    // by its name first: a client service that was restarted made a new one,
    // and the old one no longer keeps anybody out. The lock is not
    // recursive: while this window holds it, a second guard takes nothing.
    class ExchangeLock
    {
    public:
        enum class Wait
        {
            // The refresh loop: skip the cycle when the lock is held.
            No,
            // Start-up and the user's operations: wait until the lock is
            // free, for as long as it takes; after a moment a dialog says
            // who may hold it and lets the user give up (wait_for_lock).
            UntilFree,
        };
        ExchangeLock(MainWindow* window, Wait wait);
        ~ExchangeLock();
        ExchangeLock(const ExchangeLock&) = delete;
        ExchangeLock& operator=(const ExchangeLock&) = delete;
        explicit operator bool() const { return locked_; }
        // The lock stays held when this guard goes: the listing drain
        // releases it.
        void handOver() { locked_ = false; }

    private:
        MainWindow* window_;
        bool locked_ = false;
    };

    // Waits for the exchange lock: a moment without a word, then with a
    // dialog that says the lock is in use and names its object, until the
    // lock is free or the user presses Cancel (false).
    bool wait_for_lock();
    QString lock_wait_text() const;

    // The user's operations: `operation` runs with the exchange lock held
    // (waiting for it), the connection open and the service greeted; every
    // failure on the way has been told. The confirmed form asks `question`
    // first, without the lock, and then checks under the lock with
    // `stillChosen` that what the question named is still there (which
    // tells the user when it is not).
    void greeted_exchange(const std::function<void()>& operation);
    void confirmed_exchange(const QString& question, const std::function<bool()>& stillChosen,
                            const std::function<void()>& operation);

    // Opens the connection for one operation or refresh cycle and closes it
    // again when it goes out of scope, on every path.
    class Connection
    {
    public:
        explicit Connection(MainWindow* window) : window_(window), open_(window->message_queues_connect()) {}
        ~Connection()
        {
            if (open_)
                window_->message_queues_close();
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        explicit operator bool() const { return open_; }
        // The connection stays open when this guard goes: the listing drain
        // closes it.
        void handOver() { open_ = false; }

    private:
        MainWindow* window_;
        bool open_;
    };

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
    void slotCustomMenuRequestedAR(QPoint pos);
    void slotUrgentBackupItemAR();
    void slotRestoreItemAR();
    void slotDeleteItemAR();
    void slotVerifyItemAR();
    void slotReloadAR();
    void slotCustomMenuRequestedGS(QPoint pos);
    void slotAddItemGS();
    void slotDeleteItemGS();
    void slotReloadGS();
    void slotCustomMenuRequestedLS(QPoint pos);
    void slotAddItemLS();
    void slotDeleteItemLS();
    void slotSaveLS();
    void slotReloadLS();
    void slotReloadTQ();
    void slotCustomMenuRequestedLRL(QPoint pos);
    void slotAddItemLRL();
    void slotDeleteItemLRL();
    void slotSaveLRL();
    void slotReloadLRL();
    void on_tabWidget_currentChanged(int index);
    void on_tableViewLocalSchedule_doubleClicked(const QModelIndex& index);
    void on_tableViewArchives_doubleClicked(const QModelIndex& index);
    void on_comboLRL_resourceType_currentIndexChanged(const QString& text);
    void on_listViewLRL_doubleClicked(const QModelIndex& index);

private:
    using ActionHandler = void (MainWindow::*)();
    // One entry of the Action menu on one tab: its text (null keeps the
    // form's) and what it calls; an entry without a handler is hidden, and
    // so is its shortcut. The menu is disabled on a tab with no entries.
    struct TabAction
    {
        const char* text;
        ActionHandler handler;
    };
    struct TabRow
    {
        TabAction add, remove, restore, save, verify, reload;
    };
    // The row of `index`, or null for an index that is no tab.
    static const TabRow* tabRow(int index);
    // Runs the current tab's handler of one action.
    void dispatch(TabAction TabRow::*action);

    // The greeting over the open connection; its failures are told.
    ServiceReplies::Greeting greet();
    static bool accepted(ServiceReplies::Greeting greeting)
    {
        return greeting == ServiceReplies::Greeting::Ok || greeting == ServiceReplies::Greeting::Autonomous;
    }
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
    void apply_archives_tab(bool force, RefreshCycle::Result& result);
    // The lists of the Archives tab as they came; a list that broke after
    // its length leaves the table empty. The autonomous one: false when it
    // did not come whole.
    void report_archives_list(RefreshCycle::Fetched<hv_archive_short>& fetched);
    bool report_autonomous_archives_list(RefreshCycle::Fetched<autonomous_archive_short>& fetched);
    void apply_tasks_tab(bool force, RefreshCycle::Result& result);
    void report_autonomous_task_list(RefreshCycle::Fetched<autonomous_task_short>& fetched);
    // The greeting as it went, its failures told; Other when it failed.
    ServiceReplies::Greeting report_greeting(const RefreshCycle::Greeting& greeting);
    void report_connect_failure(const std::string& error);
    // Rebuilds the Schedule table from `rules`, unless the list is the one
    // shown already (a forced rebuild skips that test and keeps the stored
    // snapshot).
    void loadScheduleTable(bool force);
    // The id of the rule row that is current and highlighted, if any.
    std::optional<unsigned int> selected_rule_id() const;
    // Whether the Schedule table shows the rule `id`.
    bool rule_listed(unsigned int id) const;
    // One exchange, over the open connection under the exchange lock: asks
    // for rule `id` to be deleted and shows the service's answer.
    void delete_rule_from_gs_request(int id);
    // A list a tab shows, as it came: into `shown` when it came whole, so
    // that a list that breaks on the way leaves the shown one. A reply
    // without the list's keyword is shown as it came.
    template <class T> void report_shown_list(RefreshCycle::Fetched<T>& fetched, std::vector<T>& shown)
    {
        if (fetched.result == MessageChannel::Result::UnexpectedReply) {
            showError(QString::fromStdString(fetched.reply));
            return;
        }
        if (fetched.result != MessageChannel::Result::Ok) {
            showExchangeFailure(fetched.result);
            return;
        }
        shown = std::move(fetched.list);
    }
    // Rebuild the Tasks table from the list of the work mode, unless it is
    // the one shown already (a forced rebuild skips that test and keeps the
    // stored snapshot).
    void loadTasksTable(bool force);
    void loadAutonomousTasksTable(bool force);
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
    // Whether the archive `id` chosen earlier is still in the table; tells
    // the user when it is not.
    bool archive_still_listed(const QString& id);
    void report_queued(const std::string& request, bool (*queued)(const std::string&));
    bool send_restore_request(const std::string& request, const MessageChannel::Deadline& deadline);

    void createUI();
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
    // Replaces the rows of `model` with one item per text.
    static void fillRows(QStandardItemModel* model, const QList<QStringList>& rows);

    // Saves of the local tabs' pending edits, when there are any: false when
    // edits remain unsaved (a save failed).
    bool saveLocalScheduleIfChanged();
    bool saveRestrictionListIfChanged();

    // The untranslated sentences of a failed send or receive, for the
    // exchanges that report on standard error instead of a dialog.
    static const char* const sendFailureSentence;
    static const char* const receiveFailureSentence;

    // Failure reporting shared by every exchange.
    void showError(const QString& text);
    void showExchangeFailure(MessageChannel::Result result);
    MessageChannel channel();

    Ui_MainWindow* ui;
    hvc_user_settings settings;
    int current_tab = 0;
    QTimer timer;
    // The lock, the connection and the thread every exchange runs on.
    ClientSession session_;
    // The rest of a file listing the user stopped waiting for. The service
    // goes on producing and sending it; until all of it has been taken off
    // the queue, or its deadline ends it, this window keeps the lock and the
    // connection, so that nothing else is asked meanwhile and no piece of it
    // is read as the answer to another request. The refresh skips; the
    // user's operations wait for it.
    std::unique_ptr<FileListingReceiver> listing_drain_;
    QTimer listing_drain_timer_;
    void start_listing_drain(std::unique_ptr<FileListingReceiver> transfer);
    // Takes what has come of it within `milliseconds`; ends the drain when
    // the transfer is over.
    void drain_listing(int milliseconds);
    void end_listing_drain();
    QTranslator translator;
    QStringList crypto_algorithms;
    Dialog_Change_Password* change_password_dialog = nullptr;
    model_client_rules_in_gs rules_model;
    std::vector<global_rule_short> rules;
    std::vector<_rule> rule_rows;
    model_client_tasks_in_queue tasks_model;
    std::vector<global_task_short> tasks;
    std::vector<_task> task_rows;
    model_client_autonomous_tasks_in_queue autonomous_tasks_model;
    std::vector<autonomous_task_short> autonomous_tasks;
    std::vector<_a_task> autonomous_task_rows;
    model_client_archives_in_repository archives_model;
    std::vector<hv_archive_short> archives;
    std::vector<_archive> archive_rows;
    model_client_autonomous_archives autonomous_archives_model;
    std::vector<autonomous_archive_short> autonomous_archives;
    std::vector<_a_archive> autonomous_archive_rows;
    // The change time the service reported for the autonomous list shown,
    // and whether that list was fetched after the second of that change had
    // passed (otherwise a later change in the same second carries the same
    // time, and the list is fetched once more).
    std::time_t autonomous_queue_time = 0;
    bool autonomous_queue_settled = false;
    // Autonomous storage: capacity and free space in bytes, once known.
    std::optional<std::pair<unsigned long, unsigned long>> storage_figures;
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
    std::vector<hv_module> modules;
    QLabel mode_label;
    bool autonomous_mode = false;

    int startup_exit_code_ = 0;
    // The start-up queries are still to be made: the service did not answer
    // when the manager started.
    bool startup_pending_ = false;
    bool mode_known_ = false;
    // The greeting failure last told in the refresh loop, until a greeting
    // is accepted again.
    // A failure of the refresh loop (or of start-up's first try) is told
    // once: its text is kept here until a cycle goes through without any.
    // The user's own operations tell every failure.
    bool refreshing_ = false;
    // A reload was asked for while a refresh was under way.
    bool reload_pending_ = false;
    // An operation of the user waits for the lock.
    bool operation_waits_for_lock_ = false;
    bool refresh_failed_ = false;
    QSet<QString> refresh_told_;
};
