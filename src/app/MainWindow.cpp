#include "MainWindow.h"

#include "BusyDialog.h"
#include "ComboBoxDelegate.h"
#include "DialogYesNo.h"
#include "Dialog_About.h"
#include "Dialog_Change_Password.h"
#include "Error_Dialog.h"
#include "SystemLayout.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/interprocess/exceptions.hpp>

namespace bip = boost::interprocess;

namespace {

// How long the lock is waited for without a word: long enough for another
// manager's refresh cycle to end, short enough that a longer wait is seen.
constexpr int quietLockWaitMs = 1000;
// How often a dialog that waits for the lock tries it, and how often the
// quiet moment before it does.
constexpr int lockPollMs = 100;
constexpr int quietLockPollMs = 20;
// How often the rest of a cancelled listing is taken off the queue, and for
// how long at a time.
constexpr int listingDrainTurnMs = 20;

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ui->setupUi(this);
    session_.setObjectName(QStringLiteral("clientSession"));
    session_.setParent(this);
    session_.setBusyIndicator(
        [this](ClientSession& session, const QString& text) { BusyDialog::waitFor(this, session, text); });
    listing_drain_timer_.setInterval(listingDrainTurnMs);
    connect(&listing_drain_timer_, &QTimer::timeout, this, [this] { drain_listing(listingDrainTurnMs / 2); });
    setShortcuts();
    load_hvc_user_settings();
    statusBar()->addPermanentWidget(&mode_label, 0);
    startUp();
}

// Start-up runs under the exchange lock from the greeting to the end of the
// form, so that no other manager interleaves its requests with ours.
void MainWindow::startUp()
{
    change_password_dialog = new Dialog_Change_Password(this, &session_);
    std::string lock_error;
    if (!session_.openLock(lock_error)) {
        showError(tr("It looks like Halvane client doesn't work on this host. Unable to open mutex_hvc: ") +
                  QString::fromLocal8Bit(lock_error.c_str()));
        startup_exit_code_ = 1;
        return;
    }

    bool exit_requested = false;
    {
        ExchangeLock lock(this, ExchangeLock::Wait::UntilFree);
        if (!lock) {
            startup_exit_code_ = 1;
            return;
        }
        // A service that does not answer yet (its queues are missing, it
        // cannot reach the backup server) leaves the start-up queries to its
        // first answer in the refresh loop. A service that wants another
        // version ends the manager before anything is asked.
        startup_pending_ = true;
        // What fails here is what the refresh would tell again: it tells it
        // once, the refresh then keeps quiet about it.
        refreshing_ = true;
        const bool connected = message_queues_connect();
        const ServiceReplies::Greeting greeting = connected ? greet() : ServiceReplies::Greeting::Other;
        refreshing_ = false;
        if (greeting == ServiceReplies::Greeting::WrongVersion)
            exit_requested = true;
        else if (accepted(greeting))
            exit_requested = !run_startup_queries();
        if (connected)
            message_queues_close();

        if (!exit_requested) {
            loadTranslation();
            connect(&timer, &QTimer::timeout, this, &MainWindow::slotTimerAlarm);
            timer.start(SystemLayout::refreshIntervalMs());
            local_schedule = std::make_unique<local_schedule_model>(this, &modules);
            createUI();
            apply_startup_results();
            ui->tabWidget->setCurrentIndex(Archives);
            applyTabActions(ui->tabWidget->currentIndex());
        }
    }

    if (exit_requested) {
        startup_exit_code_ = 1;
        return;
    }
    connect(this, &MainWindow::languageChanged, this, &MainWindow::retranslateHeaders);
}

bool MainWindow::run_startup_queries()
{
    startup_pending_ = false;
    bool keep_running = check_halvane_version();
    autonomous_mode = check_active_autonomous_mode();
    mode_known_ = true;
    showMode();
    if (!autonomous_mode && !does_server_have_client_password())
        keep_running = false;
    bool module_list_lost = false;
    modules = get_modules(&module_list_lost);
    if (module_list_lost) {
        // Without its modules the manager cannot offer anything sensible;
        // it ends once the lock is released.
        return false;
    }
    crypto_algorithms = ask_supported_crypto_algorithms();
    return keep_running;
}

void MainWindow::apply_startup_results()
{
    apply_mode();

    // Restrictions added while no module was known belong to none: they
    // stay on screen, with no module chosen, until the user saves them into
    // a list of their choice.
    const bool moduleless_edits = lrl_changed && lrl_module.isEmpty();
    {
        // The list of the first module is read once the box is filled.
        const QSignalBlocker blocker(ui->comboLRL_resourceType);
        ui->comboLRL_resourceType->clear();
        for (const hv_module& module : modules) {
            ui->comboLRL_resourceType->addItem(QString::fromStdString(module.name), QVariant());
        }
        if (moduleless_edits)
            ui->comboLRL_resourceType->setCurrentIndex(-1);
    }
    if (!modules.empty() && !moduleless_edits)
        on_comboLRL_resourceType_currentIndexChanged(ui->comboLRL_resourceType->currentText());
    // The module and algorithm columns of the local schedule offer what the
    // service has.
    local_schedule->setModules(modules);
    local_schedule->setAlgorithms(crypto_algorithms);
    for (std::size_t i = 0; i < ls_editor_columns.size(); ++i)
        local_schedule->configureEditor(ls_delegates[i], ls_editor_columns[i]);

}

void MainWindow::apply_mode()
{
    showMode();
    ui->actionChange_password->setVisible(!autonomous_mode);
    ui->actionVerify->setVisible(!autonomous_mode && ui->tabWidget->currentIndex() == Archives);
    // The tables of the work mode; the Schedule tab exists only with a
    // backup server.
    ui->tabWidget->setTabEnabled(Schedule, !autonomous_mode);
    ui->tableViewGlobalSchedule->setModel(autonomous_mode ? nullptr : &rules_model);
    ui->tableViewClientsTasks->setModel(
        autonomous_mode ? static_cast<QStandardItemModel*>(&autonomous_tasks_model) : &tasks_model);
    ui->tableViewArchives->setModel(
        autonomous_mode ? static_cast<QStandardItemModel*>(&autonomous_archives_model) : &archives_model);
}

void MainWindow::end_manager(int code)
{
    timer.stop();
    // Edits of the local files are the user's: offered for saving before the
    // window goes.
    saveRestrictionListIfChanged();
    saveLocalScheduleIfChanged();
    startup_exit_code_ = code;
    hide();
    QCoreApplication::exit(code);
}

void MainWindow::reopen_exchange_lock()
{
    session_.reopenLock();
}

MainWindow::ExchangeLock::ExchangeLock(MainWindow* window, Wait wait) : window_(window)
{
    ClientSession& session = window->session_;
    if (wait == Wait::No) {
        // A refresh whose answer has not come back yet holds it too.
        if (session.lockHeld() || session.postedWorkPending())
            return;
        session.reopenLock();
        locked_ = session.tryLock();
        return;
    }
    // An operation inside an operation takes nothing; the rest of a
    // cancelled listing is waited for like any other holder.
    if (session.lockHeld() && !window->listing_drain_ && !session.postedWorkPending())
        return;
    // The refresh under way ends first (its list may still be coming in):
    // the busy indicator says so after a moment, and the user may give up.
    if (session.postedWorkPending()) {
        session.setWaitText(tr("Waiting for the Halvane client service to finish the refresh under way..."));
        const bool ended = session.waitForPostedWork();
        session.setWaitText(QString());
        if (!ended)
            return;
    }
    locked_ = window->wait_for_lock();
}

MainWindow::ExchangeLock::~ExchangeLock()
{
    if (locked_)
        window_->session_.unlock();
}

bool MainWindow::wait_for_lock()
{
    // The refresh keeps out while an operation waits: a cycle that took the
    // lock would hold it across the event loop and could starve the wait.
    const QScopedValueRollback<bool> waiting(operation_waits_for_lock_, true);
    // Mostly the holder is another manager's refresh cycle, or the end of a
    // cancelled listing: a moment without a word, in which the window
    // repaints but takes no input.
    {
        QDeadlineTimer quiet(quietLockWaitMs);
        QEventLoop loop;
        QTimer poll;
        bool taken = false;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (listing_drain_)
                drain_listing(0);
            if (!listing_drain_) {
                session_.reopenLock();
                taken = session_.tryLock();
            }
            if (taken || quiet.hasExpired())
                loop.quit();
        });
        if (!listing_drain_) {
            session_.reopenLock();
            if (!session_.hasLock())
                return false;
            if (session_.tryLock())
                return true;
        }
        poll.start(quietLockPollMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (taken)
            return true;
    }

    // Then for as long as it takes, while the window repaints and the user
    // can give up. A holder that died keeps the lock for ever, which is why
    // the dialog names its object.
    QProgressDialog dialog(this);
    dialog.setWindowTitle(tr("Exchange lock"));
    auto* label = new QLabel(&dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog.setLabel(label);
    dialog.setLabelText(lock_wait_text());
    dialog.setMinimumWidth(560);
    dialog.setRange(0, 0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    bool taken = false;
    QTimer poll;
    poll.setInterval(lockPollMs);
    connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!listing_drain_) {
            // Opened anew each time: a service restarted meanwhile made a
            // new lock.
            session_.reopenLock();
            if (session_.tryLock()) {
                taken = true;
                poll.stop();
                dialog.accept();
                return;
            }
        }
        const QString text = lock_wait_text();
        if (dialog.labelText() != text)
            dialog.setLabelText(text);
    });
    poll.start();
    dialog.exec();
    poll.stop();
    return taken;
}

QString MainWindow::lock_wait_text() const
{
    if (listing_drain_)
        return tr("The Halvane client service is still sending the list of files that was cancelled. "
                  "Waiting until it has finished...");
    return tr("The exchange lock of the Halvane client is in use by another Halvane client manager or by "
              "the Halvane client service. Waiting until it is free...") +
           QStringLiteral("\n\n") +
           tr("If the program that holds it has ended, the lock is never released: stop the Halvane client "
              "service, remove %1 and start the service again.")
               .arg(QString::fromStdString(SystemLayout::mutexFile()));
}

void MainWindow::start_listing_drain(std::unique_ptr<FileListingReceiver> transfer)
{
    listing_drain_ = std::move(transfer);
    if (listing_drain_)
        listing_drain_timer_.start();
}

void MainWindow::drain_listing(int milliseconds)
{
    if (!listing_drain_)
        return;
    listing_drain_->poll(milliseconds);
    if (!listing_drain_->pending())
        end_listing_drain();
}

void MainWindow::end_listing_drain()
{
    listing_drain_timer_.stop();
    if (!listing_drain_)
        return;
    listing_drain_.reset();
    message_queues_close();
    session_.unlock();
}

void MainWindow::greeted_exchange(const std::function<void()>& operation)
{
    if (!session_.hasLock())
        return;
    ExchangeLock lock(this, ExchangeLock::Wait::UntilFree);
    if (!lock)
        return;
    Connection connection_guard(this);
    if (connection_guard && hello_daemon())
        operation();
}

void MainWindow::confirmed_exchange(const QString& question, const std::function<bool()>& stillChosen,
                                    const std::function<void()>& operation)
{
    if (!session_.hasLock())
        return;
    DialogYesNo ask(this, question);
    if (ask.exec() != QDialog::Accepted)
        return;
    ExchangeLock lock(this, ExchangeLock::Wait::UntilFree);
    if (!lock || !stillChosen())
        return;
    Connection connection_guard(this);
    if (connection_guard && hello_daemon())
        operation();
}

MainWindow::~MainWindow()
{
    timer.stop();
    // A refresh under way stops; its answer never comes back.
    session_.shutDown();
    // The lock would stay held after this process is gone.
    end_listing_drain();
    delete ui;
}

QString MainWindow::modeText() const
{
    if (!mode_known_)
        return QString();
    QString text = tr(Mode_strings[autonomous_mode ? 0 : 1]);
    if (autonomous_mode && storage_figures) {
        const auto [capacity, free] = *storage_figures;
        const QString used = capacity != 0
                                 ? QString::number(100.0 * (1.0 - double(free) / double(capacity)), 'f', 2) +
                                       QStringLiteral("%")
                                 : QStringLiteral("0%");
        text += tr(". Storage capacity: ") + QString::number(double(capacity >> 30), 'f', 2) + tr(" Gb") +
                tr(" used: ") + used;
    }
    return text;
}

void MainWindow::showMode()
{
    mode_label.setText(modeText());
    if (mode_known_)
        mode_label.setStyleSheet(autonomous_mode ? QStringLiteral("color: red")
                                                 : QStringLiteral("color: green"));
}

void MainWindow::retranslateHeaders()
{
    if (local_schedule)
        updateTranslations(local_schedule.get(), LS_strings);
    updateTranslations(&rules_model, GS_strings);
    updateTranslations(&archives_model, AR_strings);
    updateTranslations(&autonomous_archives_model, AutoAR_strings);
    updateTranslations(&tasks_model, TQ_strings);
    updateTranslations(&autonomous_tasks_model, AutoTQ_strings);
    showMode();
}

void MainWindow::setShortcuts()
{
    // The keys the desktop uses for these, where it names one.
    ui->actionReload->setShortcuts(QKeySequence::Refresh);
    // The Delete key alone: the second key some desktops name for deleting
    // (Ctrl+D) deletes a character in a text, not an archive or a rule.
    ui->actionDelete->setShortcut(QKeySequence(QKeySequence::Delete));
    ui->actionSave->setShortcuts(QKeySequence::Save);
    // Some desktops leave quitting to the window manager and name no key;
    // Ctrl+Q is the one users of the others know.
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quit.isEmpty())
        quit << QKeySequence(Qt::CTRL | Qt::Key_Q);
    ui->actionExit->setShortcuts(quit);
}

// The views and their editors; the models of the work mode and the module
// and algorithm choices follow once the service has told them
// (apply_startup_results).
void MainWindow::createUI()
{
    const auto commonViewSettings = [](QTableView* view) {
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->selectRow(0);
        view->resizeColumnsToContents();
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->horizontalHeader()->setStretchLastSection(true);
        view->setSortingEnabled(true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    };

    ui->tableViewLocalSchedule->setModel(local_schedule.get());
    commonViewSettings(ui->tableViewLocalSchedule);
    connect(ui->tableViewLocalSchedule, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedLS);

    // The combo boxes offer what a cell stores (a month or a day of the week
    // as its number, a module by its system name), each choice shown as the
    // table shows it, in the interface language. Modules and algorithms
    // follow once the service has told them.
    for (std::size_t i = 0; i < ls_editor_columns.size(); ++i) {
        ls_delegates[i] = new ComboBoxDelegate(this, nullptr);
        local_schedule->configureEditor(ls_delegates[i], ls_editor_columns[i]);
        ui->tableViewLocalSchedule->setItemDelegateForColumn(ls_editor_columns[i], ls_delegates[i]);
    }
    // Whatever the user stores into a cell marks the table; filling it from
    // the file changes no item.
    connect(local_schedule.get(), &QStandardItemModel::itemChanged, this, [this] {
        ls_changed = true;
        showPendingEdits();
    });

    local_schedule->clear();
    updateTranslations(local_schedule.get(), LS_strings);

    ui->tableViewGlobalSchedule->setModel(&rules_model);
    commonViewSettings(ui->tableViewGlobalSchedule);
    connect(ui->tableViewGlobalSchedule, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedGS);

    ui->tableViewClientsTasks->setModel(&tasks_model);
    commonViewSettings(ui->tableViewClientsTasks);

    ui->tableViewArchives->setModel(&archives_model);
    connect(ui->tableViewArchives, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedAR);
    commonViewSettings(ui->tableViewArchives);

    ui->listViewLRL->setModel(&lrl_model);
    ui->listViewLRL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listViewLRL, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedLRL);
    // An entry edited in place is an edit like any other. Filling the list
    // and Add append items made with their text, which changes no item.
    connect(&lrl_model, &QStandardItemModel::itemChanged, this, [this] {
        lrl_changed = true;
        showPendingEdits();
    });
}

void MainWindow::fillRows(QStandardItemModel* model, const QList<QStringList>& rows)
{
    for (const QStringList& texts : rows) {
        QList<QStandardItem*> items;
        items.reserve(texts.size());
        for (const QString& text : texts)
            items.append(new QStandardItem(text));
        model->appendRow(items);
    }
}

void MainWindow::slotTimerAlarm()
{
    load_tables(false);
}

namespace {

bool hasSelection(const QAbstractItemView* view)
{
    return view->selectionModel() && view->selectionModel()->hasSelection();
}

} // namespace

void MainWindow::load_tables(bool force)
{
    // The local files need no service. They are not read while an operation
    // of this window or a question is open, so that nothing changes under
    // them.
    if ((!session_.lockHeld() || listing_drain_) && !QApplication::activeModalWidget())
        load_local_tab();
    if (!session_.hasLock())
        return;
    // A reload asked for while a refresh is under way follows it; so does
    // a tick while the last cycle's answer is being shown (a failure told
    // in a dialog runs its own event loop).
    if (session_.postedWorkPending() || refreshing_ || operation_waits_for_lock_) {
        reload_pending_ = reload_pending_ || force;
        return;
    }
    // Never wait here: the lock may be held by another manager, or by an
    // operation of this window whose dialog is running its own event loop.
    session_.reopenLock();
    if (!session_.tryLock())
        return;
    // The exchanges run on the session's thread; the window goes on and
    // shows what came once the cycle is over.
    RefreshCycle::Plan plan;
    plan.tab = ui->tabWidget->currentIndex();
    plan.autonomous = autonomous_mode;
    plan.greetOnly = startup_pending_;
    plan.queueTime = autonomous_queue_time;
    plan.queueSettled = autonomous_queue_settled;
    ClientSession* session = &session_;
    session_.post<RefreshCycle::Result>(
        [plan, session] { return RefreshCycle::run(plan, session->queues(), session); },
        [this, plan, force](RefreshCycle::Result result) { finish_refresh(plan, force, result); });
}

void MainWindow::reload_tables()
{
    load_tables(true);
    // Asked for by the user, the reload is waited for like any operation:
    // the window repaints, the busy indicator comes if the service is slow.
    if (session_.postedWorkPending()) {
        session_.setWaitText(tr("Waiting for the Halvane client service to send the list..."));
        session_.waitForPostedWork();
        session_.setWaitText(QString());
    }
}

void MainWindow::finish_refresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
{
    session_.unlock();
    // What fails here is told once, until a cycle goes through without a
    // failure; meanwhile the status bar says that the window keeps trying.
    refreshing_ = true;
    refresh_failed_ = false;
    const std::optional<ServiceReplies::Greeting> greeting = apply_refresh(plan, force, result);
    refreshing_ = false;
    if (!refresh_failed_)
        refresh_told_.clear();
    if (!greeting || !accepted(*greeting))
        statusBar()->showMessage(greeting == ServiceReplies::Greeting::NoServer
                                     ? tr("The Halvane client service cannot reach the backup server; the "
                                          "window keeps trying.")
                                     : tr("The Halvane client service does not answer; the window keeps "
                                          "trying."));
    else
        statusBar()->clearMessage();
    if (reload_pending_ && startup_exit_code_ == 0) {
        reload_pending_ = false;
        load_tables(true);
    }
}

std::optional<ServiceReplies::Greeting> MainWindow::apply_refresh(const RefreshCycle::Plan& plan, bool force,
                                                                  RefreshCycle::Result& result)
{
    if (!result.connected) {
        report_connect_failure(result.connectError);
        clear_tables();
        return std::nullopt;
    }
    const ServiceReplies::Greeting greeting = report_greeting(result.greeting);
    if (startup_pending_ && greeting == ServiceReplies::Greeting::WrongVersion) {
        // The verdict at the service's first answer ends the manager, as it
        // would have at start.
        end_manager(1);
        return greeting;
    }
    if (!accepted(greeting)) {
        clear_tables();
        return greeting;
    }
    if (startup_pending_) {
        // The service answers for the first time since the manager started:
        // what start-up could not ask, it asks now, step by step.
        ExchangeLock lock(this, ExchangeLock::Wait::No);
        if (!lock)
            return greeting;
        Connection connection_guard(this);
        if (!connection_guard)
            return greeting;
        if (!run_startup_queries()) {
            end_manager(1);
            return greeting;
        }
        apply_startup_results();
        applyTabActions(ui->tabWidget->currentIndex());
        return greeting;
    }
    follow_mode(greeting);
    // Lists fetched for the other mode, or for a mode the window has just
    // left, are not shown; the next cycle fetches them.
    if (plan.autonomous == autonomous_mode && !plan.greetOnly)
        apply_tab_lists(plan, force, result);
    update_tab_actions();
    return greeting;
}

void MainWindow::apply_tab_lists(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
{
    switch (plan.tab) {
    case Archives:
        apply_archives_tab(force, result);
        break;
    case Schedule:
        if (autonomous_mode || !result.rules)
            break;
        report_shown_list(*result.rules, rules);
        loadScheduleTable(force);
        break;
    case Tasks:
        apply_tasks_tab(force, result);
        break;
    default:
        break;
    }
}

void MainWindow::update_tab_actions()
{
    switch (ui->tabWidget->currentIndex()) {
    case Archives: {
        const bool selected = hasSelection(ui->tableViewArchives);
        ui->actionDelete->setEnabled(selected);
        ui->actionRestore->setEnabled(selected);
        ui->actionVerify->setEnabled(selected);
        break;
    }
    case Schedule:
        if (autonomous_mode)
            break;
        ui->actionDelete->setEnabled(hasSelection(ui->tableViewGlobalSchedule));
        break;
    case LocalSchedule:
        ui->actionDelete->setEnabled(hasSelection(ui->tableViewLocalSchedule));
        break;
    case LocalRestrictions:
        ui->actionDelete->setEnabled(hasSelection(ui->listViewLRL));
        break;
    default:
        break;
    }
}

void MainWindow::follow_mode(ServiceReplies::Greeting greeting)
{
    const bool autonomous = greeting == ServiceReplies::Greeting::Autonomous;
    if (!mode_known_ || autonomous == autonomous_mode)
        return;
    // The service was restarted in the other mode: the tables, the Schedule
    // tab, the mode and the Action menu follow, as at start.
    autonomous_mode = autonomous;
    storage_figures.reset();
    autonomous_queue_time = 0;
    autonomous_queue_settled = false;
    clear_tables();
    autonomous_archives_model.clear();
    autonomous_archive_rows.clear();
    autonomous_archives.clear();
    autonomous_tasks_model.clear();
    autonomous_task_rows.clear();
    autonomous_tasks.clear();
    if (autonomous && ui->tabWidget->currentIndex() == Schedule)
        ui->tabWidget->setCurrentIndex(Archives);
    apply_mode();
    applyTabActions(ui->tabWidget->currentIndex());
}

// A cleared table forgets what it showed, so that the same list, once it
// comes again, fills it.
void MainWindow::clear_tables()
{
    // The lists go too: a list from before an outage must not come back as
    // current when the first fetch after it fails.
    archives_model.clear();
    archive_rows.clear();
    archives.clear();
    rules_model.clear();
    rule_rows.clear();
    rules.clear();
    tasks_model.clear();
    task_rows.clear();
    tasks.clear();
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    if (current_tab == LocalSchedule && hasSelection(ui->tableViewLocalSchedule))
        ui->tableViewLocalSchedule->closePersistentEditor(ui->tableViewLocalSchedule->currentIndex());
    saveRestrictionListIfChanged();
    saveLocalScheduleIfChanged();
    lrl_told_failure_.clear();
    ls_told_failure_ = false;
    applyTabActions(index);
    current_tab = index;
    // A local tab shows its file at once.
    if (local_schedule)
        load_local_tab();
}

const MainWindow::TabRow* MainWindow::tabRow(int index)
{
    // What the Action menu offers on each tab and what each entry does.
    static const std::array<TabRow, 5> rows{{
        // Archives
        {{QT_TR_NOOP("&Urgent backup..."), &MainWindow::slotUrgentBackupItemAR},
         {QT_TR_NOOP("&Delete archive"), &MainWindow::slotDeleteItemAR},
         {QT_TR_NOOP("&Restore archive"), &MainWindow::slotRestoreItemAR},
         {nullptr, nullptr},
         {nullptr, &MainWindow::slotVerifyItemAR},
         {nullptr, &MainWindow::slotReloadAR}},
        // Schedule
        {{QT_TR_NOOP("&Add rule..."), &MainWindow::slotAddItemGS},
         {QT_TR_NOOP("&Delete rule"), &MainWindow::slotDeleteItemGS},
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, &MainWindow::slotReloadGS}},
        // Tasks
        {{nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, nullptr},
         {nullptr, &MainWindow::slotReloadTQ}},
        // LocalSchedule
        {{QT_TR_NOOP("&Add rule..."), &MainWindow::slotAddItemLS},
         {QT_TR_NOOP("&Delete rule"), &MainWindow::slotDeleteItemLS},
         {nullptr, nullptr},
         {QT_TR_NOOP("&Save local schedule"), &MainWindow::slotSaveLS},
         {nullptr, nullptr},
         {nullptr, &MainWindow::slotReloadLS}},
        // LocalRestrictions
        {{QT_TR_NOOP("&Add restriction..."), &MainWindow::slotAddItemLRL},
         {QT_TR_NOOP("&Delete restriction"), &MainWindow::slotDeleteItemLRL},
         {nullptr, nullptr},
         {QT_TR_NOOP("&Save restrictions"), &MainWindow::slotSaveLRL},
         {nullptr, nullptr},
         {nullptr, &MainWindow::slotReloadLRL}},
    }};
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

void MainWindow::applyTabActions(int index)
{
    const TabRow* row = tabRow(index);
    if (!row)
        return;
    bool anyEntry = false;
    // A hidden action is disabled too, so its shortcut does nothing on this
    // tab.
    const auto apply = [this, &anyEntry](QAction* action, const TabAction& entry) {
        action->setVisible(entry.handler != nullptr);
        anyEntry = anyEntry || entry.handler != nullptr;
        if (entry.text)
            action->setText(tr(entry.text));
    };
    apply(ui->actionAdd, row->add);
    apply(ui->actionDelete, row->remove);
    apply(ui->actionRestore, row->restore);
    apply(ui->actionSave, row->save);
    apply(ui->actionVerify, row->verify);
    apply(ui->actionReload, row->reload);
    ui->menuAction->setEnabled(anyEntry);
    // Verification is asked of the backup server; there is none in
    // autonomous mode.
    if (autonomous_mode)
        ui->actionVerify->setVisible(false);
}

void MainWindow::dispatch(TabAction TabRow::*action)
{
    const TabRow* row = tabRow(ui->tabWidget->currentIndex());
    if (row && (row->*action).handler)
        (this->*((row->*action).handler))();
}

void MainWindow::on_actionAdd_triggered()
{
    dispatch(&TabRow::add);
}

void MainWindow::on_actionDelete_triggered()
{
    dispatch(&TabRow::remove);
}

void MainWindow::on_actionSave_triggered()
{
    dispatch(&TabRow::save);
}

void MainWindow::on_actionVerify_triggered()
{
    dispatch(&TabRow::verify);
}

void MainWindow::on_actionRestore_triggered()
{
    dispatch(&TabRow::restore);
}

void MainWindow::on_actionReload_triggered()
{
    dispatch(&TabRow::reload);
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

void MainWindow::on_actionAbout_triggered()
{
    Dialog_About about(nullptr);
    about.exec();
}

void MainWindow::on_actionChange_password_triggered()
{
    greeted_exchange([this] { run_change_password_dialog(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    DialogYesNo question(this, tr("Do you want to exit?"));
    if (question.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    // Edits whose save failed keep the window open, so that they can be
    // saved again or dropped.
    if (!saveRestrictionListIfChanged() || !saveLocalScheduleIfChanged()) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back with the generic action names; the
        // current tab's names replace them again.
        ui->retranslateUi(this);
        applyTabActions(ui->tabWidget->currentIndex());
        showPendingEdits();
        emit languageChanged();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showError(const QString& text)
{
    if (refreshing_) {
        refresh_failed_ = true;
        if (refresh_told_.contains(text))
            return;
        refresh_told_.insert(text);
    }
    Error_Dialog dialog(this, text);
    dialog.exec();
}
