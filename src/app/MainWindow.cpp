#include "MainWindow.h"

#include "ComboBoxDelegate.h"
#include "DialogYesNo.h"
#include "Dialog_About.h"
#include "Dialog_Change_Password.h"
#include "Error_Dialog.h"
#include "SystemLayout.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QItemSelectionModel>

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/sync/scoped_lock.hpp>

namespace bip = boost::interprocess;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ui->setupUi(this);
    load_hvc_user_settings();
    statusBar()->addPermanentWidget(&mode_label, 0);
    startUp();
}

// Start-up runs under the exchange lock from the greeting to the end of the
// form, so that no other manager interleaves its requests with ours.
void MainWindow::startUp()
{
    change_password_dialog = new Dialog_Change_Password(this);
    try {
        mutex_hvc = std::make_unique<bip::named_mutex>(bip::open_only, SystemLayout::mutexName().c_str());
    } catch (const bip::interprocess_exception& e) {
        showError(tr("It looks like Halvane client doesn't work on this host. Unable to open mutex_hvc: ") +
                  QString::fromLocal8Bit(e.what()));
        startup_exit_code_ = 1;
        return;
    }

    bool exit_requested = false;
    {
        bip::scoped_lock<bip::named_mutex> lock(*mutex_hvc);
        if (message_queues_connect()) {
            if (!hello_daemon()) {
                // The window stays up but inert: no timer, no form completion.
                message_queues_close();
                return;
            }
            if (!check_halvane_version())
                exit_requested = true;
            autonomous_mode = check_active_autonomous_mode();
            mode_label.setText(modeText());
            if (autonomous_mode) {
                mode_label.setStyleSheet(QStringLiteral("color: red"));
                ui->actionChange_password->setVisible(false);
                ui->actionVerify->setVisible(false);
            } else {
                mode_label.setStyleSheet(QStringLiteral("color: green"));
                ui->actionChange_password->setVisible(true);
                ui->actionVerify->setVisible(true);
                if (!does_server_have_client_password())
                    exit_requested = true;
            }
            bool module_list_lost = false;
            modules = get_modules(&module_list_lost);
            if (module_list_lost) {
                // Without its modules the manager cannot offer anything
                // sensible; it ends once the lock is released.
                exit_requested = true;
            } else {
                crypto_algorithms = ask_supported_crypto_algorithms();
            }
            message_queues_close();
        }

        loadTranslation();
        connect(&timer, &QTimer::timeout, this, &MainWindow::slotTimerAlarm);
        timer.start(SystemLayout::refreshIntervalMs());
        local_schedule = std::make_unique<local_schedule_model>(this, &modules);
        for (const hv_module& module : modules)
            ui->comboLRL_resourceType->addItem(QString::fromStdString(module.name), QVariant());
        createUI();
        ui->tabWidget->setCurrentIndex(0);
    }

    if (exit_requested) {
        timer.stop();
        startup_exit_code_ = 1;
        return;
    }
    connect(this, &MainWindow::languageChanged, this, &MainWindow::retranslateHeaders);
}

MainWindow::~MainWindow()
{
    timer.stop();
    delete ui;
}

QString MainWindow::modeText() const
{
    return tr(Mode_strings[autonomous_mode ? 0 : 1]);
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
    mode_label.setText(modeText());
}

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

    QStringList module_names;
    for (const hv_module& module : modules)
        module_names << QString::fromStdString(module.name);
    QStringList backup_types{QStringLiteral("full"), QStringLiteral("incremental"),
                             QStringLiteral("differential")};
    QStringList algorithms = crypto_algorithms;
    QStringList week_days{QStringLiteral("*"),         QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
                          QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                          QStringLiteral("Saturday"),  QStringLiteral("Sunday")};
    QStringList months{QStringLiteral("*"),         QStringLiteral("January"), QStringLiteral("February"),
                       QStringLiteral("March"),     QStringLiteral("April"),   QStringLiteral("May"),
                       QStringLiteral("June"),      QStringLiteral("July"),    QStringLiteral("August"),
                       QStringLiteral("September"), QStringLiteral("October"), QStringLiteral("November"),
                       QStringLiteral("December")};
    const std::array<std::pair<int, QStringList*>, 5> editors{
        {{0, &module_names}, {7, &backup_types}, {8, &algorithms}, {5, &week_days}, {4, &months}}};
    for (std::size_t i = 0; i < editors.size(); ++i) {
        ls_delegates[i] = new ComboBoxDelegate(this, editors[i].second);
        ui->tableViewLocalSchedule->setItemDelegateForColumn(editors[i].first, ls_delegates[i]);
    }

    local_schedule->clear();
    updateTranslations(local_schedule.get(), LS_strings);

    if (autonomous_mode) {
        ui->tabWidget->setTabEnabled(1, false);
    } else {
        ui->tableViewGlobalSchedule->setModel(&rules_model);
        commonViewSettings(ui->tableViewGlobalSchedule);
        connect(ui->tableViewGlobalSchedule, &QWidget::customContextMenuRequested, this,
                &MainWindow::slotCustomMenuRequestedGS);
    }

    if (autonomous_mode)
        ui->tableViewClientsTasks->setModel(&autonomous_tasks_model);
    else
        ui->tableViewClientsTasks->setModel(&tasks_model);
    commonViewSettings(ui->tableViewClientsTasks);

    if (autonomous_mode)
        ui->tableViewArchives->setModel(&autonomous_archives_model);
    else
        ui->tableViewArchives->setModel(&archives_model);
    connect(ui->tableViewArchives, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedAR);
    commonViewSettings(ui->tableViewArchives);

    ui->listViewLRL->setModel(&lrl_model);
    ui->listViewLRL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listViewLRL, &QWidget::customContextMenuRequested, this,
            &MainWindow::slotCustomMenuRequestedLRL);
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
    if (!mutex_hvc)
        return;
    // Never wait here: the lock may be held by another manager, or by an
    // operation of this window whose dialog is running its own event loop.
    bip::scoped_lock<bip::named_mutex> lock(*mutex_hvc, bip::try_to_lock);
    if (!lock)
        return;
    Connection connection_guard(this);
    if (!connection_guard) {
        clear_tables();
        return;
    }
    if (!hello_daemon()) {
        clear_tables();
        return;
    }

    switch (ui->tabWidget->currentIndex()) {
    case 0: {
        load_archives_tab(force);
        const bool selected = hasSelection(ui->tableViewArchives);
        ui->actionDelete->setEnabled(selected);
        ui->actionRestore->setEnabled(selected);
        ui->actionVerify->setEnabled(selected);
        break;
    }
    case 1:
        if (autonomous_mode)
            break;
        load_schedule_tab(force);
        ui->actionDelete->setEnabled(hasSelection(ui->tableViewGlobalSchedule));
        break;
    case 2:
        load_tasks_tab(force);
        break;
    case 3:
        load_local_schedule_tab();
        ui->actionDelete->setEnabled(hasSelection(ui->tableViewLocalSchedule));
        break;
    case 4:
        load_restriction_list_tab();
        ui->actionDelete->setEnabled(hasSelection(ui->listViewLRL));
        break;
    default:
        break;
    }
}

void MainWindow::clear_tables()
{
    archives_model.clear();
    rules_model.clear();
    tasks_model.clear();
}

void MainWindow::on_tabWidget_currentChanged(int index)
{
    if (current_tab == 3 && hasSelection(ui->tableViewLocalSchedule))
        ui->tableViewLocalSchedule->closePersistentEditor(ui->tableViewLocalSchedule->currentIndex());
    saveRestrictionListIfChanged();
    saveLocalScheduleIfChanged();
    applyTabActions(index);
    current_tab = index;
}

void MainWindow::applyTabActions(int index)
{
    struct TabActions
    {
        bool menu;
        const char* add;
        const char* remove;
        const char* restore;
        const char* save;
        bool verify;
    };
    // A null text hides the action.
    static const std::array<TabActions, 5> table{{
        {true, QT_TR_NOOP("Urgent backup..."), QT_TR_NOOP("Delete archive"), QT_TR_NOOP("Restore archive"),
         nullptr, true},
        {true, QT_TR_NOOP("Add rule..."), QT_TR_NOOP("Delete rule"), nullptr, nullptr, false},
        {false, nullptr, nullptr, nullptr, nullptr, false},
        {true, QT_TR_NOOP("Add rule..."), QT_TR_NOOP("Delete rule"), nullptr,
         QT_TR_NOOP("Save local schedule"), false},
        {true, QT_TR_NOOP("Add restriction..."), QT_TR_NOOP("Delete restriction"), nullptr,
         QT_TR_NOOP("Save restrictions"), false},
    }};
    if (index < 0 || index >= static_cast<int>(table.size()))
        return;
    const TabActions& entry = table[static_cast<std::size_t>(index)];
    const auto apply = [this](QAction* action, const char* text) {
        action->setVisible(text != nullptr);
        if (text)
            action->setText(tr(text));
    };
    ui->menuAction->setEnabled(entry.menu);
    apply(ui->actionAdd, entry.add);
    apply(ui->actionDelete, entry.remove);
    apply(ui->actionRestore, entry.restore);
    apply(ui->actionSave, entry.save);
    ui->actionVerify->setVisible(entry.verify);
}

void MainWindow::on_actionAdd_triggered()
{
    switch (ui->tabWidget->currentIndex()) {
    case 0:
        slotUrgentBackupItemAR();
        break;
    case 1:
        slotAddItemGS();
        break;
    case 3:
        slotAddItemLS();
        break;
    case 4:
        slotAddItemLRL();
        break;
    default:
        break;
    }
}

void MainWindow::on_actionDelete_triggered()
{
    switch (ui->tabWidget->currentIndex()) {
    case 0:
        slotDeleteItemAR();
        break;
    case 1:
        slotDeleteItemGS();
        break;
    case 3:
        slotDeleteItemLS();
        break;
    case 4:
        slotDeleteItemLRL();
        break;
    default:
        break;
    }
}

void MainWindow::on_actionSave_triggered()
{
    switch (ui->tabWidget->currentIndex()) {
    case 3:
        slotSaveLS();
        break;
    case 4:
        slotSaveLRL();
        break;
    default:
        break;
    }
}

void MainWindow::on_actionVerify_triggered()
{
    if (ui->tabWidget->currentIndex() == 0)
        slotVerifyItemAR();
}

void MainWindow::on_actionRestore_triggered()
{
    if (ui->tabWidget->currentIndex() == 0)
        slotRestoreItemAR();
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
    if (!mutex_hvc)
        return;
    bip::scoped_lock<bip::named_mutex> lock(*mutex_hvc);
    Connection connection_guard(this);
    if (!connection_guard || !hello_daemon())
        return;
    run_change_password_dialog();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    DialogYesNo question(this, tr("Do you want to exit?"));
    if (question.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    saveRestrictionListIfChanged();
    saveLocalScheduleIfChanged();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        emit languageChanged();
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}
