#include "MainWindow.h"

#include "BusyDialog.h"
#include "DialogLink.h"
#include "DialogYesNo.h"
#include "Dialog_About.h"
#include "Dialog_Change_Password.h"
#include "SystemLayout.h"
#include "TasksPage.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/interprocess/exceptions.hpp>

namespace bip = boost::interprocess;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ui->setupUi(this);
    session_.setObjectName(QStringLiteral("clientSession"));
    session_.setParent(this);
    session_.setBusyIndicator(
        [this](ClientSession& session, const QString& text) { BusyDialog::waitFor(this, session, text); });
    operations_.setResourceChooser(&ResourceChoice::choose);
    connect(&capabilities_, &ServiceCapabilities::storageFiguresChanged, this, &MainWindow::showMode);
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index)) {
            tab->attach(operations_, capabilities_);
            connect(tab, &TabPage::reloadRequested, this, &MainWindow::reload_tables);
            connect(tab, &TabPage::pendingEditsChanged, this, &MainWindow::showPendingEdits);
            connect(tab, &TabPage::tabWanted, ui->tabWidget, &QTabWidget::setCurrentIndex);
            connect(tab, &TabPage::taskRequested, ui->Tasks, &TasksPage::follow);
        }
    }
    // The tasks started here are followed on the Tasks page; what becomes of
    // them is told on the desktop.
    connect(ui->Tasks, &TasksPage::taskEnded, this, &MainWindow::taskEnded);
    connect(ui->Tasks, &TasksPage::followedTasksChanged, this, [this] { update_tray(); });
    connect(this, &MainWindow::taskEnded, &notifier_, &DesktopNotifier::notify);
    notifier_.setStatusBar(statusBar());
    notifier_.setApplicationName(windowTitle());
    setShortcuts();
    load_hvc_user_settings();
    statusBar()->addPermanentWidget(&mode_label, 0);
    startUp();
    if (startup_exit_code_ == 0) {
        create_tray();
        // Start-up told its failures in dialogs; the refresh tells its own
        // in the bar over the tabs, and goes on meanwhile.
        operations_.setRefreshNotice([this](const QString& text, const QString& details) {
            return tell_refresh_failure(text, details);
        });
        // The first refresh starts as soon as the window's event loop runs,
        // not a period after start-up; the timer counts its period from
        // there. (A tick would do the same: an operation or a question
        // already holding the lock by then makes it skip, and a cycle under
        // way is never doubled.)
        QTimer::singleShot(0, this, [this] {
            if (!timer.isActive())
                return;
            timer.start();
            load_tables(false);
        });
    }
}

// Start-up runs under the exchange lock from the greeting to the end of the
// form, so that no other manager interleaves its requests with ours.
void MainWindow::startUp()
{
    change_password_dialog = new Dialog_Change_Password(this, &session_);
    std::string lock_error;
    if (!session_.openLock(lock_error)) {
        // The usual sentence, with the lock it could not open; then what
        // the user can check. What the system said goes under the details.
        const QString lockName = QString::fromStdString(SystemLayout::mutexName());
        operations_.showError(
            tr("It looks like Halvane client doesn't work on this host. Unable to open mutex_hvc: ") + lockName +
                QStringLiteral("\n\n") +
                tr("Please check that the Halvane client service is installed on this host and running. "
                   "When it starts, it creates the exchange lock %1 (the file %2), without which the manager "
                   "cannot talk to it. The manager ends now; start it again once the service runs.")
                    .arg(lockName, QString::fromStdString(SystemLayout::mutexFile())),
            QString::fromLocal8Bit(lock_error.c_str()));
        startup_exit_code_ = 1;
        return;
    }

    bool exit_requested = false;
    {
        ServiceOperations::ExchangeLock lock(operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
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
        operations_.setRefreshing(true);
        const bool connected = operations_.message_queues_connect();
        const ServiceReplies::Greeting greeting =
            connected ? operations_.greet() : ServiceReplies::Greeting::Other;
        operations_.setRefreshing(false);
        if (greeting == ServiceReplies::Greeting::WrongVersion)
            exit_requested = true;
        else if (ServiceOperations::accepted(greeting))
            exit_requested = !run_startup_queries();
        if (connected)
            operations_.message_queues_close();

        if (!exit_requested) {
            loadTranslation();
            connect(&timer, &QTimer::timeout, this, &MainWindow::slotTimerAlarm);
            timer.start(SystemLayout::refreshIntervalMs());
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
    bool keep_running = startup_queries_.check_halvane_version();
    capabilities_.setMode(startup_queries_.check_active_autonomous_mode());
    showMode();
    if (!capabilities_.autonomous() && !startup_queries_.does_server_have_client_password())
        keep_running = false;
    bool module_list_lost = false;
    std::vector<hv_module> modules = startup_queries_.get_modules(&module_list_lost);
    if (module_list_lost) {
        // Without its modules the manager cannot offer anything sensible;
        // it ends once the lock is released.
        return false;
    }
    capabilities_.setCapabilities(std::move(modules), startup_queries_.ask_supported_crypto_algorithms());
    return keep_running;
}

void MainWindow::apply_startup_results()
{
    apply_mode();

    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->applyCapabilities();
    }
}

void MainWindow::apply_mode()
{
    showMode();
    ui->actionChange_password->setVisible(!capabilities_.autonomous());
    ui->actionVerify->setVisible(!capabilities_.autonomous() && ui->tabWidget->currentIndex() == Archives);
    // The tables of the work mode; the Schedule tab exists only with a
    // backup server.
    ui->tabWidget->setTabEnabled(Schedule, !capabilities_.autonomous());
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->applyMode();
    }
}

void MainWindow::end_manager(int code)
{
    timer.stop();
    // Edits of the local files are the user's: offered for saving before the
    // window goes.
    save_pending_edits(false);
    startup_exit_code_ = code;
    hide();
    QCoreApplication::exit(code);
}

MainWindow::~MainWindow()
{
    timer.stop();
    // A refresh under way stops; its answer never comes back.
    session_.shutDown();
    // The lock would stay held after this process is gone.
    operations_.end_listing_drain();
    delete ui;
}

QString MainWindow::modeText() const
{
    if (!capabilities_.modeKnown())
        return QString();
    QString text = tr(Mode_strings[capabilities_.autonomous() ? 0 : 1]);
    if (capabilities_.autonomous() && capabilities_.storageFigures()) {
        const auto [capacity, free] = *capabilities_.storageFigures();
        // Numbers as the interface language writes them (the default locale
        // follows it); the capacity in GiB with its fraction.
        const QLocale locale;
        const QString used = capacity != 0
                                 ? locale.toString(100.0 * (1.0 - double(free) / double(capacity)), 'f', 2)
                                 : locale.toString(0);
        const double gibibytes = double(capacity) / double(1ULL << 30);
        text =
            tr("%1. Storage capacity: %2 Gb used: %3%").arg(text, locale.toString(gibibytes, 'f', 2), used);
    }
    return text;
}

void MainWindow::showMode()
{
    mode_label.setText(modeText());
    if (capabilities_.modeKnown())
        mode_label.setStyleSheet(capabilities_.autonomous() ? QStringLiteral("color: red")
                                                            : QStringLiteral("color: green"));
}

void MainWindow::retranslateHeaders()
{
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->retranslateHeaders();
    }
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
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->createViews();
    }
}

void MainWindow::slotTimerAlarm()
{
    load_tables(false);
}

void MainWindow::load_tables(bool force)
{
    // The local files need no service. They are not read while an operation
    // of this window or a question is open, so that nothing changes under
    // them.
    if ((!session_.lockHeld() || operations_.draining()) && !QApplication::activeModalWidget())
        load_local_tab();
    if (!session_.hasLock())
        return;
    // A reload asked for while a refresh is under way follows it; so does
    // a tick while the last cycle's answer is being shown (a failure told
    // in a dialog runs its own event loop).
    if (session_.postedWorkPending() || operations_.refreshing() || operations_.waitingForLock()) {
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
    plan.autonomous = capabilities_.autonomous();
    plan.greetOnly = startup_pending_;
    plan.rebuild = force;
    // After a switch to autonomous mode the figures are asked for at once,
    // as at start, whatever tab is in front.
    plan.storageFiguresWanted = plan.autonomous && !capabilities_.storageFigures();
    if (TabPage* tab = page(plan.tab))
        tab->preparePlan(plan);
    // Tasks started here are followed whatever tab is in front.
    if (plan.tab != Tasks && !plan.greetOnly)
        ui->Tasks->prepareFollowing(plan);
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
    // What fails here is told once in the bar over the tabs, until a cycle
    // goes through without a failure; meanwhile the status bar says that the
    // window keeps trying. The tray says it before a failure is told (a
    // dialog of the late start-up queries waits).
    service_answers_ = result.connected && result.greeting.accepted();
    update_tray();
    refresh_told_now_ = false;
    operations_.beginRefresh();
    const std::optional<ServiceReplies::Greeting> greeting = apply_refresh(plan, force, result);
    const bool answered = greeting && ServiceOperations::accepted(*greeting);
    const bool clean = operations_.endRefresh(answered);
    // The service answers again, and all went through: what the bar said
    // is over, and it goes by itself.
    if (clean && answered)
        ui->messageBar->dismiss();
    const QString shown = statusBar()->currentMessage();
    if (!answered) {
        refresh_message_ = greeting == ServiceReplies::Greeting::NoServer
                               ? tr("The Halvane client service cannot reach the backup server; the "
                                    "window keeps trying.")
                               : tr("The Halvane client service does not answer; the window keeps "
                                    "trying.");
        statusBar()->showMessage(refresh_message_);
    } else if (refresh_told_now_) {
        statusBar()->showMessage(refresh_told_text_);
    } else if (!shown.isEmpty() && (shown == refresh_message_ || (clean && shown == refresh_told_text_))) {
        // Only its own words: a notification shown there stays.
        statusBar()->clearMessage();
    }
    update_tray();
    // What the cycle brought, and the lists and tables it replaced, are
    // freed on the session's thread.
    session_.dispose(std::move(result));
    if (reload_pending_ && startup_exit_code_ == 0) {
        reload_pending_ = false;
        load_tables(true);
    }
}

bool MainWindow::tell_refresh_failure(const QString& text, const QString& details)
{
    if (refresh_failures_in_dialogs_)
        return false;
    ui->messageBar->tell(text, details);
    refresh_told_text_ = text;
    refresh_told_now_ = true;
    // A window out of sight (in the tray, minimised) says it on the desktop.
    if (!isVisible() || isMinimized())
        notifier_.notify(windowTitle(), text, true);
    return true;
}

std::optional<ServiceReplies::Greeting> MainWindow::apply_refresh(const RefreshCycle::Plan& plan, bool force,
                                                                  RefreshCycle::Result& result)
{
    if (!result.connected) {
        operations_.report_connect_failure(result.connectError);
        clear_tables();
        return std::nullopt;
    }
    // The verdict at the service's first answer ends the manager, as it
    // would have at start, and is told as there: in a dialog. (The verdict
    // is one only when the greeting itself went through.)
    const QScopedValueRollback<bool> verdictInDialog(
        refresh_failures_in_dialogs_,
        startup_pending_ && result.greeting.verdict == ServiceReplies::Greeting::WrongVersion);
    const ServiceReplies::Greeting greeting = operations_.report_greeting(result.greeting);
    if (startup_pending_ && greeting == ServiceReplies::Greeting::WrongVersion) {
        // The verdict at the service's first answer ends the manager, as it
        // would have at start.
        end_manager(1);
        return greeting;
    }
    if (!ServiceOperations::accepted(greeting)) {
        clear_tables();
        return greeting;
    }
    if (startup_pending_) {
        // The service answers for the first time since the manager started:
        // what start-up could not ask, it asks now, step by step.
        ServiceOperations::ExchangeLock lock(operations_, ServiceOperations::ExchangeLock::Wait::No);
        if (!lock)
            return greeting;
        ServiceOperations::Connection connection_guard(operations_);
        if (!connection_guard)
            return greeting;
        // What start-up asks late is told as at start: in dialogs, some of
        // its failures ending the manager.
        const QScopedValueRollback<bool> queriesInDialogs(refresh_failures_in_dialogs_, true);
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
    if (plan.autonomous == capabilities_.autonomous() && !plan.greetOnly) {
        if (TabPage* tab = page(plan.tab))
            tab->applyRefresh(plan, force, result);
        apply_storage_figures(result);
        ui->Tasks->applyFollowing(result);
    }
    update_tab_actions();
    return greeting;
}

void MainWindow::apply_storage_figures(const RefreshCycle::Result& result)
{
    if (!result.storageFigures)
        return;
    if (result.storageFigures->result != MessageChannel::Result::Ok) {
        operations_.showExchangeFailure(result.storageFigures->result);
        return;
    }
    unsigned long capacity = 0;
    unsigned long free = 0;
    if (ServiceReplies::queueInfo(result.storageFigures->reply, capacity, free))
        capabilities_.setStorageFigures(std::make_pair(capacity, free));
}

void MainWindow::update_tab_actions()
{
    if (TabPage* tab = page(ui->tabWidget->currentIndex()))
        tab->updateActions({ui->actionAdd, ui->actionDelete, ui->actionRestore, ui->actionSave,
                            ui->actionVerify, ui->actionReload});
}

void MainWindow::follow_mode(ServiceReplies::Greeting greeting)
{
    const bool autonomous = greeting == ServiceReplies::Greeting::Autonomous;
    if (!capabilities_.modeKnown() || autonomous == capabilities_.autonomous())
        return;
    // The service was restarted in the other mode: the tables, the Schedule
    // tab, the mode and the Action menu follow, as at start.
    capabilities_.setMode(autonomous);
    capabilities_.setStorageFigures(std::nullopt);
    clear_tables();
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->modeSwitched();
    }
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
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        if (TabPage* tab = page(index))
            tab->clearLists();
    }
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    if (TabPage* left = page(current_tab))
        left->leave();
    save_pending_edits(false);
    // What was told of a file that cannot be read is told again once its tab
    // is in front again.
    for (int tab = 0; tab < ui->tabWidget->count(); ++tab) {
        if (TabPage* shown = page(tab))
            shown->forgetToldFailures();
    }
    applyTabActions(index);
    current_tab = index;
    // A local tab shows its file at once.
    load_local_tab();
}

ArchivesPage& MainWindow::archivesPage()
{
    return *ui->Archives;
}

TasksPage& MainWindow::tasksPage()
{
    return *ui->Tasks;
}

TabPage* MainWindow::page(int index) const
{
    return qobject_cast<TabPage*>(ui->tabWidget->widget(index));
}

TabPage::ActionRow MainWindow::actionRow(int index)
{
    if (TabPage* tab = page(index))
        return tab->actionRow();
    return {};
}

void MainWindow::applyTabActions(int index)
{
    if (index < 0 || index >= ui->tabWidget->count())
        return;
    const TabPage::ActionRow row = actionRow(index);
    bool anyEntry = false;
    // A hidden action is disabled too, so its shortcut does nothing on this
    // tab.
    const auto apply = [&anyEntry](QAction* action, const TabPage::Action& entry) {
        action->setVisible(static_cast<bool>(entry.handler));
        anyEntry = anyEntry || static_cast<bool>(entry.handler);
        if (!entry.text.isEmpty())
            action->setText(entry.text);
    };
    apply(ui->actionAdd, row.add);
    apply(ui->actionDelete, row.remove);
    apply(ui->actionRestore, row.restore);
    apply(ui->actionSave, row.save);
    apply(ui->actionVerify, row.verify);
    apply(ui->actionReload, row.reload);
    ui->menuAction->setEnabled(anyEntry);
    // Verification is asked of the backup server; there is none in
    // autonomous mode.
    if (capabilities_.autonomous())
        ui->actionVerify->setVisible(false);
}

void MainWindow::dispatch(TabPage::Action TabPage::ActionRow::*action)
{
    const TabPage::ActionRow row = actionRow(ui->tabWidget->currentIndex());
    if ((row.*action).handler)
        (row.*action).handler();
}

void MainWindow::on_actionAdd_triggered()
{
    dispatch(&TabPage::ActionRow::add);
}

void MainWindow::on_actionDelete_triggered()
{
    dispatch(&TabPage::ActionRow::remove);
}

void MainWindow::on_actionSave_triggered()
{
    dispatch(&TabPage::ActionRow::save);
}

void MainWindow::on_actionVerify_triggered()
{
    dispatch(&TabPage::ActionRow::verify);
}

void MainWindow::on_actionRestore_triggered()
{
    dispatch(&TabPage::ActionRow::restore);
}

void MainWindow::on_actionReload_triggered()
{
    dispatch(&TabPage::ActionRow::reload);
}

void MainWindow::on_actionExit_triggered()
{
    // Quitting, not only closing the window: the tray is not offered.
    quit_requested_ = true;
    close();
    quit_requested_ = false;
}

void MainWindow::on_actionAbout_triggered()
{
    Dialog_About about(nullptr);
    about.exec();
}

void MainWindow::on_actionChange_password_triggered()
{
    if (!session_.hasLock())
        return;
    // The dialog stays open while the user types: each of its exchanges
    // (the old password's check, the change) takes the lock for itself.
    DialogLink link(operations_);
    if (!link)
        return;
    change_password_dialog->setLink(&link);
    change_password_dialog->exec();
    change_password_dialog->setLink(nullptr);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A close while an operation waits for the service: the same question;
    // yes gives the wait up as Cancel on the busy indicator does (the
    // request, if it went out, goes on), and the window closes once the
    // operation has let go.
    if (session_.waiting()) {
        event->ignore();
        if (close_after_wait_)
            return;
        DialogYesNo question(this, tr("Do you want to exit?"));
        if (question.exec() != QDialog::Accepted)
            return;
        close_after_wait_ = true;
        session_.cancelWait();
        close_when_wait_over();
        return;
    }
    // Tasks started here go on after the window: the tray can still tell
    // when they end.
    const int followed = ui->Tasks->followedTasks();
    if (tray_ && tray_->isVisible() && !quit_requested_ && isVisible() && followed > 0) {
        DialogYesNo keep(this,
                         tr("Tasks started in this window are still running (%1). Keep watching them from "
                            "the system tray, to be told when each one ends?")
                             .arg(followed));
        if (keep.exec() == QDialog::Accepted) {
            event->ignore();
            hide_to_tray();
            return;
        }
    }
    if (!exit_confirmed_) {
        DialogYesNo question(this, tr("Do you want to exit?"));
        if (question.exec() != QDialog::Accepted) {
            event->ignore();
            return;
        }
    }
    // Edits whose save failed keep the window open, so that they can be
    // saved again or dropped.
    if (!save_pending_edits(true)) {
        event->ignore();
        return;
    }
    // A window closed from the tray ends the program as any other does;
    // hidden, its closing is no last window closing, so the program is
    // ended here.
    QApplication::setQuitOnLastWindowClosed(true);
    if (!isVisible())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    event->accept();
}

void MainWindow::close_when_wait_over()
{
    QTimer::singleShot(0, this, [this] {
        // The given-up wait lets go at its next turn.
        if (session_.waiting()) {
            close_when_wait_over();
            return;
        }
        exit_confirmed_ = true;
        close();
        exit_confirmed_ = false;
        close_after_wait_ = false;
    });
}

void MainWindow::create_tray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray_ = new QSystemTrayIcon(this);
    tray_->setObjectName(QStringLiteral("trayIcon"));
    tray_base_icon_ = QApplication::windowIcon();
    if (tray_base_icon_.isNull())
        tray_base_icon_ = style()->standardIcon(QStyle::SP_ComputerIcon);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("trayMenu"));
    tray_show_action_ = menu->addAction(QString(), this, [this] {
        if (isVisible())
            hide_to_tray();
        else
            show_from_tray();
    });
    tray_show_action_->setObjectName(QStringLiteral("actionTrayShow"));
    tray_quit_action_ = menu->addAction(QString(), this, &MainWindow::quit_from_tray);
    tray_quit_action_->setObjectName(QStringLiteral("actionTrayQuit"));
    tray_->setContextMenu(menu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Trigger)
            return;
        if (isVisible() && !isMinimized())
            hide_to_tray();
        else
            show_from_tray();
    });
    notifier_.setTrayIcon(tray_);
    update_tray();
    tray_->show();
}

void MainWindow::update_tray()
{
    if (!tray_)
        return;
    const int running = ui->Tasks->followedTasks();
    QStringList tip{windowTitle()};
    tip << (service_answers_ ? tr("The Halvane client service answers.")
                             : tr("The Halvane client service does not answer."));
    if (running > 0)
        tip << tr("Tasks started here and still running: %1").arg(running);
    else
        tip << tr("No task started here is running.");
    const QString showText = isVisible() ? tr("&Hide window") : tr("&Show window");
    // Asked at every refresh; the icon is drawn again only when it changes.
    const QString state = tip.join(QLatin1Char('\n')) + QLatin1Char('\n') + showText;
    if (state == tray_state_)
        return;
    tray_state_ = state;
    // Grey while the service does not answer; a dot while tasks started
    // here run.
    constexpr int side = 64;
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Whatever sizes the icon has, it fills the picture.
    painter.drawPixmap(picture.rect(),
                       tray_base_icon_.pixmap(side, side, service_answers_ ? QIcon::Normal : QIcon::Disabled));
    if (running > 0) {
        painter.setPen(QPen(Qt::white, side / 16));
        painter.setBrush(QColor(0x1e, 0x88, 0xe5));
        const int dot = side * 3 / 8;
        painter.drawEllipse(side - dot - side / 32, side - dot - side / 32, dot, dot);
    }
    painter.end();
    tray_->setIcon(QIcon(picture));
    tray_->setToolTip(tip.join(QLatin1Char('\n')));
    tray_show_action_->setText(showText);
    tray_quit_action_->setText(tr("&Quit"));
}

void MainWindow::hide_to_tray()
{
    // The program goes on without a window: closing a dialog then must not
    // end it.
    QApplication::setQuitOnLastWindowClosed(false);
    hide();
    update_tray();
}

void MainWindow::show_from_tray()
{
    QApplication::setQuitOnLastWindowClosed(true);
    showNormal();
    raise();
    activateWindow();
    update_tray();
}

void MainWindow::quit_from_tray()
{
    // The same question as the window's Exit, asked over the window where
    // it is, hidden or not.
    quit_requested_ = true;
    close();
    quit_requested_ = false;
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come back with the generic action names; the
        // current tab's names replace them again.
        ui->retranslateUi(this);
        applyTabActions(ui->tabWidget->currentIndex());
        showPendingEdits();
        notifier_.setApplicationName(windowTitle());
        update_tray();
        emit languageChanged();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::load_local_tab()
{
    if (TabPage* tab = page(ui->tabWidget->currentIndex()))
        tab->loadLocalFile();
}

void MainWindow::endOnSignal()
{
    if (ending_on_signal_) {
        emit endRequested();
        return;
    }
    ending_on_signal_ = true;
    if (save_pending_edits(true))
        emit endRequested();
}

bool MainWindow::save_pending_edits(bool stopAtFailure)
{
    bool saved = true;
    for (int index = ui->tabWidget->count() - 1; index >= 0; --index) {
        TabPage* tab = page(index);
        if (!tab || (!saved && stopAtFailure))
            continue;
        saved = tab->savePendingEdits() && saved;
    }
    return saved;
}

void MainWindow::showPendingEdits()
{
    // The mark a tab title carries while the tab holds unsaved edits.
    static const QString pendingMark = QStringLiteral(" *");
    for (int index = 0; index < ui->tabWidget->count(); ++index) {
        const TabPage* tab = page(index);
        QString title = ui->tabWidget->tabText(index);
        if (title.endsWith(pendingMark))
            title.chop(pendingMark.size());
        ui->tabWidget->setTabText(index, tab && tab->hasPendingEdits() ? title + pendingMark : title);
    }
}
