// The Archives tab: its lists, its refresh, its context menu and what is
// done to an archive: the file list and the restore of chosen files, the
// restore of a whole archive, deletion and verification, each behind the
// client password where the service wants it.

#include "ArchivesPage.h"

#include "ArchiveCells.h"
#include "ArchiveChain.h"
#include "ArchiveCodec.h"
#include "ClientPassword.h"
#include "ClientSession.h"
#include "DialogFileSelector.h"
#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Dialog_Get_Password.h"
#include "Dialog_List_Files.h"
#include "Dialog_Urgent_Backup.h"
#include "Dialog_Wait_File_List.h"
#include "FileListing.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceRequests.h"
#include "ServiceWords.h"
#include "ui_ArchivesPage.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <iostream>

const std::array<const char*, 18> ArchivesPage::AR_strings{
    QT_TRANSLATE_NOOP("ArchivesPage", "Id"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Task ID"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Name"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Reference ID"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Client"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Resource type"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Resource"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Backup type"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Pool"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Archive size"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Snapshot size"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Created"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Creation duration"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Transmission duration"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Crypt algorithm"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Crypt duration"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Digitally signed"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Verification status"),
};

const std::array<const char*, 8> ArchivesPage::AutoAR_strings{
    QT_TRANSLATE_NOOP("ArchivesPage", "Id"),           QT_TRANSLATE_NOOP("ArchivesPage", "Module"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Reference ID"), QT_TRANSLATE_NOOP("ArchivesPage", "Resource"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Backup type"),  QT_TRANSLATE_NOOP("ArchivesPage", "Created"),
    QT_TRANSLATE_NOOP("ArchivesPage", "Archive size"), QT_TRANSLATE_NOOP("ArchivesPage", "Snapshot size"),
};

ArchivesPage::ArchivesPage(QWidget* parent) : TabPage(parent), ui(new Ui_ArchivesPage)
{
    ui->setupUi(this);
}

ArchivesPage::~ArchivesPage()
{
    delete ui;
}

void ArchivesPage::createViews()
{
    ui->tableViewArchives->setModel(&archives_model);
    connect(ui->tableViewArchives, &QWidget::customContextMenuRequested, this,
            &ArchivesPage::slotCustomMenuRequestedAR);
    commonViewSettings(ui->tableViewArchives);
}

TabPage::ActionRow ArchivesPage::actionRow()
{
    ActionRow row;
    row.add = {tr("&Urgent backup..."), [this] { slotUrgentBackupItemAR(); }};
    row.remove = {tr("&Delete archive"), [this] { slotDeleteItemAR(); }};
    row.restore = {tr("&Restore archive"), [this] { slotRestoreItemAR(); }};
    row.verify.handler = [this] { slotVerifyItemAR(); };
    row.reload.handler = [this] { slotReloadAR(); };
    return row;
}

void ArchivesPage::updateActions(const MenuActions& actions)
{
    const bool selected = hasSelection(ui->tableViewArchives);
    actions.remove->setEnabled(selected);
    actions.restore->setEnabled(selected);
    actions.verify->setEnabled(selected);
}

void ArchivesPage::preparePlan(RefreshCycle::Plan& plan) const
{
    plan.queueTime = autonomous_queue_time;
    plan.queueSettled = autonomous_queue_settled;
    if (capabilities_->autonomous()) {
        plan.shownPayload = autonomous_archives_payload;
        plan.prepareTable = [shown = autonomous_archive_rows,
                             rebuild = plan.rebuild](RefreshCycle::Result& result) {
            if (RefreshCycle::changed(result.autonomousArchives))
                result.prepared = prepareAutonomousTable(result.autonomousArchives->list, shown, rebuild);
        };
        return;
    }
    plan.shownPayload = archives_payload;
    plan.prepareTable = [shown = archive_rows, rebuild = plan.rebuild](RefreshCycle::Result& result) {
        if (RefreshCycle::changed(result.archives))
            result.prepared = prepareTable(result.archives->list, shown, rebuild, QStringLiteral("yes"),
                                           QStringLiteral("no"));
    };
}

void ArchivesPage::applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
{
    (void)plan;
    apply_archives_tab(force, result);
}

void ArchivesPage::applyMode()
{
    ui->tableViewArchives->setModel(capabilities_->autonomous()
                                        ? static_cast<TextTableModel*>(&autonomous_archives_model)
                                        : &archives_model);
}

void ArchivesPage::modeSwitched()
{
    autonomous_queue_time = 0;
    autonomous_queue_settled = false;
    autonomous_archives_model.clear();
    autonomous_archive_rows.reset();
    autonomous_archives.clear();
    autonomous_archives_payload.reset();
}

// A cleared table forgets what it showed, so that the same list, once it
// comes again, fills it; the list goes too.
void ArchivesPage::clearLists()
{
    archives_model.clear();
    archive_rows.reset();
    archives.clear();
    archives_payload.reset();
}

void ArchivesPage::retranslateHeaders()
{
    setHeaders(&archives_model, AR_strings);
    setHeaders(&autonomous_archives_model, AutoAR_strings);
    // The words and headers of the other language have other widths.
    ui->tableViewArchives->resizeColumnsToContents();
}

void ArchivesPage::apply_archives_tab(bool force, RefreshCycle::Result& result)
{
    if (!capabilities_->autonomous()) {
        if (!result.archives)
            return;
        // The same bytes as the list shown: nothing to compare.
        if (report_archives_list(*result.archives) || force)
            loadArchviesTable(force, result.prepared);
        return;
    }
    // The autonomous list is fetched only when the service says its queue
    // changed since the list shown was fetched, even for a forced reload.
    if (!result.queueChanged)
        return;
    if (result.queueChanged->result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result.queueChanged->result);
        return;
    }
    // A list that did not come is asked for again in the next cycle.
    bool unchanged = false;
    if (!result.autonomousArchives || !report_autonomous_archives_list(*result.autonomousArchives, unchanged))
        return;
    autonomous_queue_time = result.changed;
    autonomous_queue_settled = result.fetchedAt > result.changed;
    if (!unchanged || force)
        loadAutonomousArchviesTable(force, result.prepared);
    if (!result.queueInfo)
        return;
    if (result.queueInfo->result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result.queueInfo->result);
        return;
    }
    unsigned long capacity = 0;
    unsigned long free = 0;
    if (!ServiceReplies::queueInfo(result.queueInfo->reply, capacity, free))
        return;
    capabilities_->setStorageFigures(std::make_pair(capacity, free));
}

bool ArchivesPage::report_archives_list(RefreshCycle::Fetched<hv_archive_short>& fetched)
{
    // A list that broke after its length leaves nothing shown; one that
    // never began leaves the list shown.
    if (fetched.result == MessageChannel::Result::Ok)
        return RefreshCycle::adopt(fetched, archives, archives_payload);
    if (fetched.lengthKnown) {
        archives.clear();
        archives_payload.reset();
    }
    if (fetched.result == MessageChannel::Result::UnexpectedReply) {
        if (ServiceReplies::moduleNotSupported(fetched.reply))
            operations_->showError(tr("Module is not supported by this client: ") + QStringLiteral("all"));
        else
            operations_->showError(tr("Wrong message from Halvane client: "),
                                   QString::fromStdString(fetched.reply));
        return true;
    }
    operations_->showExchangeFailure(fetched.result);
    return true;
}

bool ArchivesPage::report_autonomous_archives_list(RefreshCycle::Fetched<autonomous_archive_short>& fetched,
                                                   bool& unchanged)
{
    unchanged = false;
    if (fetched.lengthKnown && fetched.result != MessageChannel::Result::Ok) {
        autonomous_archives.clear();
        autonomous_archives_payload.reset();
    }
    switch (fetched.result) {
    case MessageChannel::Result::Ok:
        unchanged = !RefreshCycle::adopt(fetched, autonomous_archives, autonomous_archives_payload);
        return true;
    case MessageChannel::Result::UnexpectedReply:
        if (ServiceReplies::moduleNotSupported(fetched.reply))
            std::cerr << "Module all is not supported by this client" << std::endl;
        else
            operations_->showError(tr("Wrong message from Halvane client: "),
                                   QString::fromStdString(fetched.reply));
        return false;
    case MessageChannel::Result::SendFailed:
        std::cerr << ServiceOperations::sendFailureSentence << std::endl;
        return false;
    case MessageChannel::Result::Cancelled:
        return false;
    default:
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        return false;
    }
}

PreparedTable<ArchivesPage::_archive>
ArchivesPage::prepareTable(const std::vector<hv_archive_short>& archives,
                           PreparedTable<_archive>::Snapshot shown, bool rebuild, const QString& yes,
                           const QString& no)
{
    return PreparedTable<_archive>::make(
        archives, std::move(shown), rebuild,
        [](const std::vector<hv_archive_short>& list, const std::vector<_archive>& rows) {
            if (list.size() != rows.size())
                return false;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].id_ != rows[i].id ||
                    list[i].verification_status_str() != rows[i].verification_status)
                    return false;
            return true;
        },
        [](const std::vector<hv_archive_short>& list) {
            std::vector<_archive> rows;
            rows.reserve(list.size());
            for (const hv_archive_short& a : list)
                rows.push_back({a.id_, a.verification_status_str()});
            return rows;
        },
        [&yes, &no](const std::vector<hv_archive_short>& list) {
            return ArchiveCells::repositoryTable(list, yes, no);
        });
}

PreparedTable<ArchivesPage::_a_archive>
ArchivesPage::prepareAutonomousTable(const std::vector<autonomous_archive_short>& archives,
                                     PreparedTable<_a_archive>::Snapshot shown, bool rebuild)
{
    return PreparedTable<_a_archive>::make(
        archives, std::move(shown), rebuild,
        [](const std::vector<autonomous_archive_short>& list, const std::vector<_a_archive>& rows) {
            if (list.size() != rows.size())
                return false;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].id() != rows[i].id)
                    return false;
            return true;
        },
        [](const std::vector<autonomous_archive_short>& list) {
            std::vector<_a_archive> rows;
            rows.reserve(list.size());
            for (const autonomous_archive_short& a : list)
                rows.push_back({a.id()});
            return rows;
        },
        [](const std::vector<autonomous_archive_short>& list) {
            return ArchiveCells::autonomousTable(list);
        });
}

void ArchivesPage::loadArchviesTable(bool force, std::any& prepared)
{
    // Made on the session's thread, or here when nothing was prepared for
    // the table shown.
    if (!PreparedTable<_archive>::show(prepared, archive_rows, archives_model, [&] {
            return prepareTable(archives, archive_rows, force, QStringLiteral("yes"), QStringLiteral("no"));
        }))
        return;
    setHeaders(&archives_model, AR_strings);
    QTableView* view = ui->tableViewArchives;
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, false);
    view->setColumnHidden(model_client_archives_in_repository::ClientColumn, false);
    if (archives.empty())
        return;
    view->resizeColumnsToContents();
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, true);
    const std::string host = ServiceCapabilities::nodeName();
    const bool otherHost = std::any_of(archives.begin(), archives.end(), [&host](const hv_archive_short& a) {
        return a.client_hostname_ != host;
    });
    if (!otherHost)
        view->setColumnHidden(model_client_archives_in_repository::ClientColumn, true);
}

void ArchivesPage::loadAutonomousArchviesTable(bool force, std::any& prepared)
{
    // Made on the session's thread, or here when nothing was prepared for
    // the table shown.
    if (!PreparedTable<_a_archive>::show(prepared, autonomous_archive_rows, autonomous_archives_model, [&] {
            return prepareAutonomousTable(autonomous_archives, autonomous_archive_rows, force);
        }))
        return;
    setHeaders(&autonomous_archives_model, AutoAR_strings);
    ui->tableViewArchives->resizeColumnsToContents();
}

std::int64_t ArchivesPage::ask_autonomous_queue_changed()
{
    std::string reply;
    const MessageChannel::Result result = operations_->channel().request(
        ServiceRequests::autonomousQueueChanged(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return 0;
    }
    std::int64_t changed = 0;
    // A wrong reply, or no number after the keyword: unknown.
    return ServiceReplies::queueChangedAt(reply, changed) ? changed : 0;
}

bool ArchivesPage::ask_autonomous_queue_info(unsigned long& capacity, unsigned long& free)
{
    std::string reply;
    const MessageChannel::Result result = operations_->channel().request(
        ServiceRequests::autonomousQueueInfo(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return false;
    }
    return ServiceReplies::queueInfo(reply, capacity, free);
}

QString ArchivesPage::selected_archive_id() const
{
    const QTableView* view = ui->tableViewArchives;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel() ||
        !view->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return QString();
    return current.siblingAtColumn(0).data().toString();
}

int ArchivesPage::archive_row(const QString& id) const
{
    const QAbstractItemModel* model = ui->tableViewArchives->model();
    if (id.isEmpty() || !model)
        return -1;
    // The padding of a repository Id cell follows the widest id listed, so
    // the cell of one archive changes when another comes or goes.
    if (!capabilities_->autonomous()) {
        const std::optional<hv_archive_short::id_type> wanted = ArchiveCells::repositoryId(id);
        if (!wanted)
            return -1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (ArchiveCells::repositoryId(model->index(row, 0).data().toString()) == wanted)
                return row;
        }
        return -1;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() == id)
            return row;
    }
    return -1;
}

void ArchivesPage::slotCustomMenuRequestedAR(QPoint pos)
{
    // A new menu for every request, gone once it closes; a right click
    // beside the rows opens it too.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Urgent backup"), this, &ArchivesPage::slotUrgentBackupItemAR);
    menu->addAction(tr("&Restore"), this, &ArchivesPage::slotRestoreItemAR);
    menu->addAction(tr("&Delete"), this, &ArchivesPage::slotDeleteItemAR);
    menu->addAction(tr("Re&load"), this, &ArchivesPage::slotReloadAR);
    // Verification is asked of the backup server.
    if (!capabilities_->autonomous())
        menu->addAction(tr("&Verify"), this, &ArchivesPage::slotVerifyItemAR);
    menu->popup(ui->tableViewArchives->viewport()->mapToGlobal(pos));
}

void ArchivesPage::slotUrgentBackupItemAR()
{
    // The dialog and its choosers exchange over this connection while it is
    // open, so the lock and the queues are held until it closes.
    operations_->greeted_exchange([this] {
        Dialog_Urgent_Backup dialog(window(), operations_->session().queues().receiveQueue(),
                                    operations_->session().queues().sendQueue(),
                                    capabilities_->modulesPointer(), capabilities_->cryptoAlgorithms(),
                                    &operations_->session());
        dialog.setResourceChooser(operations_->resourceChooser());
        // The new task is in the queue, whatever the service answered.
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.answered())
            emit taskRequested(TaskFollower::Operation::UrgentBackup, dialog.requestedResource(),
                               QString::fromStdString(dialog.reply()));
        emit tabWanted(Tasks);
    });
}

bool ArchivesPage::archive_still_listed(const QString& id)
{
    if (archive_row(id) >= 0)
        return true;
    DialogInfo gone(window(), tr("Can't find record ID: %1").arg(id.trimmed()));
    gone.exec();
    return false;
}

void ArchivesPage::slotDeleteItemAR()
{
    // The archive is taken as the user chose it, before any question: while
    // a question is open the refresh may rebuild the table.
    const QString cell = selected_archive_id();
    if (!operations_->session().hasLock() || cell.isEmpty())
        return;
    if (capabilities_->autonomous()) {
        // Under the lock, so that the request cannot fall between another
        // manager's request and its answer.
        operations_->confirmed_exchange(
            tr("Delete archive record id %1?").arg(cell), [this, cell] { return archive_still_listed(cell); },
            [this, cell] { delete_autonomous_archive(cell); });
        return;
    }

    const std::optional<hv_archive_short::id_type> id = ArchiveCells::repositoryId(cell);
    if (!id)
        return;
    std::string hash;
    if (!prompt_client_password(hash, tr("You must provide password to delete operation")))
        return;
    // The lock is held from the password check to the request, the
    // question included: the table cannot change under it meanwhile.
    ServiceOperations::ExchangeLock lock(*operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
    if (!lock || !archive_still_listed(cell))
        return;
    {
        ServiceOperations::Connection connection_guard(*operations_);
        if (!connection_guard || !operations_->hello_daemon() || !verify_client_password(hash))
            return;
    }
    DialogYesNo question(window(), tr("Delete archive record id %1?").arg(*id));
    if (question.exec() != QDialog::Accepted)
        return;
    ServiceOperations::Connection connection_guard(*operations_);
    if (connection_guard && operations_->hello_daemon())
        delete_archive_from_repository_request(*id, hash);
}

void ArchivesPage::slotVerifyItemAR()
{
    const QString cell = selected_archive_id();
    const std::optional<hv_archive_short::id_type> id = ArchiveCells::repositoryId(cell);
    if (!id)
        return;
    operations_->confirmed_exchange(
        tr("Do you want to verify record id %1?").arg(*id),
        [this, cell] { return archive_still_listed(cell); }, [this, id] { verify_archive(*id); });
}

void ArchivesPage::delete_archive_from_repository_request(hv_archive_short::id_type id,
                                                          std::string password_hash)
{
    report_queued(ServiceRequests::deleteArchive(id, password_hash), &ServiceReplies::archiveDeletionQueued);
}

void ArchivesPage::delete_autonomous_archive(QString id)
{
    report_queued(ServiceRequests::deleteAutonomousArchive(id.toStdString()),
                  &ServiceReplies::archiveDeletionQueued);
}

void ArchivesPage::verify_archive(hv_archive_short::id_type id)
{
    // The resource is taken before the request: the list may change after.
    const std::string resource = archive_resource(QString::number(id));
    if (report_queued(ServiceRequests::verifyArchive(id), &ServiceReplies::verificationQueued))
        emit taskRequested(TaskFollower::Operation::Verification, QString::fromStdString(resource),
                           QString());
}

std::string ArchivesPage::archive_resource(const QString& id) const
{
    if (capabilities_->autonomous()) {
        const std::string wanted = id.toStdString();
        for (const autonomous_archive_short& archive : autonomous_archives) {
            if (archive.id_ == wanted)
                return archive.resource_;
        }
        return {};
    }
    const std::optional<hv_archive_short::id_type> wanted = ArchiveCells::repositoryId(id);
    if (!wanted)
        return {};
    for (const hv_archive_short& archive : archives) {
        if (archive.get_id() == *wanted)
            return archive.resource_;
    }
    return {};
}

bool ArchivesPage::report_queued(const std::string& request, bool (*queued)(const std::string&))
{
    std::string reply;
    const MessageChannel::Result result =
        operations_->channel().request(request, reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return false;
    }
    // A queued request shows nothing: the table tells at a later tick.
    // Anything else is the service's own word, shown as it came.
    if (queued(reply))
        return true;
    operations_->showError(QString::fromStdString(reply));
    return false;
}

void ArchivesPage::slotReloadAR()
{
    emit reloadRequested();
}

void ArchivesPage::on_tableViewArchives_doubleClicked(const QModelIndex& index)
{
    if (!operations_->session().hasLock() || !index.isValid())
        return;
    // The cell's text as it stands, padding included.
    const QString id = index.siblingAtColumn(0).data().toString();
    // The lock and the connection are held to the end, the file list dialog,
    // the password prompt and the file restore included, so the table cannot
    // change under them.
    ServiceOperations::ExchangeLock lock(*operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
    if (!lock)
        return;
    if (archive_row(id) < 0)
        return;
    ServiceOperations::Connection connection_guard(*operations_);
    if (!connection_guard || !operations_->hello_daemon())
        return;
    FileListing lines;
    if (!receive_file_list(id, lines)) {
        if (operations_->listingDraining()) {
            // The rest of the cancelled listing is still on its way.
            lock.handOver();
            connection_guard.handOver();
        }
        return;
    }
    if (lines.empty()) {
        DialogInfo info(window(), tr("There is no list of files in this archvie"));
        info.exec();
        return;
    }

    std::vector<std::string> files;
    {
        Dialog_List_Files dialog(window(), std::move(lines));
        dialog.exec();
        files = dialog.take_selected_files();
    }
    if (files.empty())
        return;
    if (capabilities_->autonomous())
        restore_list_file_autonomous_archive(id, std::move(files));
    else
        restore_list_file(id, std::move(files));
}

bool ArchivesPage::receive_file_list(const QString& id, FileListing& lines)
{
    if (!operations_->channel().send(ServiceRequests::fileListOf(id.toStdString()),
                                     MessageChannel::newDeadline())) {
        operations_->showExchangeFailure(MessageChannel::Result::SendFailed);
        return false;
    }
    // The answer has no keyword: a length message, then the listing. A
    // cancelled wait says nothing; the service goes on with the listing
    // regardless, and its rest is taken off the queue and dropped before
    // anything else is asked.
    Dialog_Wait_File_List wait(window(), operations_->session().queues().receiveQueue(),
                               operations_->session().queues().sendQueue(), id);
    switch (wait.receive()) {
    case Dialog_Wait_File_List::Outcome::Received:
        break;
    case Dialog_Wait_File_List::Outcome::Cancelled:
        operations_->start_listing_drain(wait.takeAbandonedTransfer());
        return false;
    case Dialog_Wait_File_List::Outcome::TimedOut:
    case Dialog_Wait_File_List::Outcome::Failed:
        operations_->showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    }
    // A listing that does not decode is as lost as one that never came.
    if (!wait.takeLines(lines)) {
        operations_->showExchangeFailure(MessageChannel::Result::Malformed);
        return false;
    }
    return true;
}

void ArchivesPage::restore_list_file(QString id, std::vector<std::string> files)
{
    std::string hash;
    if (!prompt_client_password(hash, tr("You must provide password to start restore operation")))
        return;
    if (!verify_client_password(hash))
        return;
    DialogInfo info(window(),
                    tr("Please select path to restore some files from repository record ID: ") + id);
    info.exec();

    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(window(), &filter);
    if (chooser.exec() == QDialog::Rejected)
        return;
    const std::string directory = chooser.getSelectedPath().toStdString();
    const std::string resource = archive_resource(id);
    std::string reply;
    if (send_file_restore(
            [&](std::size_t length) {
                return ServiceRequests::restoreFiles(hash, id.toStdString(), directory, length);
            },
            files, reply))
        emit taskRequested(TaskFollower::Operation::FileRestore, QString::fromStdString(resource),
                           QString::fromStdString(reply));
}

void ArchivesPage::restore_list_file_autonomous_archive(QString id, std::vector<std::string> files)
{
    DialogInfo info(window(),
                    tr("Please select path to restore some files from autonomou archive ID: ") + id);
    info.exec();

    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(window(), &filter);
    if (chooser.exec() == QDialog::Rejected)
        return;
    const std::string directory = chooser.getSelectedPath().toStdString();
    const std::string resource = archive_resource(id);
    std::string reply;
    if (send_file_restore(
            [&](std::size_t length) {
                return ServiceRequests::restoreAutonomousFiles(id.toStdString(), directory, length);
            },
            files, reply))
        emit taskRequested(TaskFollower::Operation::FileRestore, QString::fromStdString(resource),
                           QString::fromStdString(reply));
}

bool ArchivesPage::send_file_restore(const std::function<std::string(std::size_t)>& request,
                                     const std::vector<std::string>& files, std::string& reply)
{
    // The names follow the request as one text archive, cut into pieces of a
    // full message when it is longer than one; the request announces its
    // length.
    const std::string payload = ArchiveCodec::encode(files);
    const MessageChannel link = operations_->channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    if (!link.send(request(payload.size()), deadline) || !link.sendPieces(payload, deadline)) {
        operations_->showExchangeFailure(MessageChannel::Result::SendFailed);
        return false;
    }
    if (!link.receive(reply, deadline)) {
        operations_->showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    }
    DialogInfo answer(window(), QString::fromStdString(reply));
    answer.exec();
    return true;
}

void ArchivesPage::slotRestoreItemAR()
{
    // The archive is taken as the user chose it, before the password prompt:
    // while the prompt is open the refresh may rebuild the table.
    const QString id = selected_archive_id();
    if (!operations_->session().hasLock() || id.isEmpty())
        return;
    std::string hash;
    if (!capabilities_->autonomous() &&
        !prompt_client_password(hash, tr("You must provide password to start restore operation")))
        return;

    // The lock covers the whole connection, the password check included, so
    // that neither another manager nor this window's refresh can use the
    // queues or change the table in between.
    ServiceOperations::ExchangeLock lock(*operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
    if (!lock)
        return;
    const int row = archive_row(id);
    if (row < 0) {
        DialogInfo gone(window(), tr("Can't find record ID: %1").arg(id.trimmed()));
        gone.exec();
        return;
    }
    ServiceOperations::Connection connection_guard(*operations_);
    if (!connection_guard || !operations_->hello_daemon())
        return;
    bool restored = false;
    if (capabilities_->autonomous())
        restored = restore_autonomous_archive(row);
    else
        restored = verify_client_password(hash) && restore_archive(hash, row);
    if (restored)
        emit tabWanted(Tasks);
}

bool ArchivesPage::restore_archive(std::string password_hash, int row)
{
    QStringList chain;
    hv_archive_short::id_type failedReference = 0;
    const ArchiveChain::Outcome outcome = ArchiveChain::collect(archives_model, row, chain, failedReference);
    if (outcome != ArchiveChain::Outcome::Complete) {
        DialogInfo info(window(), tr("There is no reference record ID in repository: ") +
                                      QString::number(failedReference));
        info.exec();
        return false;
    }

    QString ids;
    std::vector<std::string> idTexts;
    for (const QString& id : chain) {
        ids += id + QLatin1Char(' ');
        idTexts.push_back(id.toStdString());
    }
    DialogInfo information(
        window(),
        tr("You need to select directory where you archive will be restored.\n\nIf it's possible, then "
           "archive will be restored directly to the resource.\n\nIf you restore incremental or "
           "differential archive, the chain of all archives from the last full archive to the last "
           "partial archive will be restored here.\n\nYou will restore next ID from repository: ") +
            ids);
    information.exec();

    for (const QString& id : chain) {
        QString message;
        if (check_record_id(archives, ArchiveCells::repositoryId(id).value_or(0), &message))
            continue;
        DialogYesNo question(window(), message);
        if (question.exec() != QDialog::Accepted)
            return false;
    }

    const bool deploy =
        QMessageBox::question(window(), tr("Are you sure?"), tr("Restore archive with deployment?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes;

    std::string directory;
    if (!choose_restore_directory(directory))
        return false;

    // The archive chosen is the one whose resource comes back.
    const std::string resource = archive_resource(archives_model.index(row, 0).data().toString());
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    if (!send_restore_request(ServiceRequests::restoreChain(password_hash, directory, idTexts, deploy),
                              deadline, reply))
        return false;
    emit taskRequested(TaskFollower::Operation::Restore, QString::fromStdString(resource),
                       QString::fromStdString(reply));
    return true;
}

bool ArchivesPage::choose_restore_directory(std::string& directory)
{
    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(window(), &filter);
    if (chooser.exec() == QDialog::Rejected)
        return false;
    directory = chooser.getSelectedPath().toStdString();
    // The directory travels between two separators of the request.
    if (ServiceRequests::fieldBreaksRequest(directory)) {
        operations_->showError(
            tr("Can't send a request to restore the archive: the directory contains or forms \"%1\", "
               "which separates the fields of the request")
                .arg(QLatin1String(ServiceRequests::fieldSeparator)));
        return false;
    }
    return true;
}

bool ArchivesPage::check_record_id(const std::vector<hv_archive_short>& list, hv_archive_short::id_type id,
                                   QString* message)
{
    for (const hv_archive_short& record : list) {
        if (record.get_id() != id)
            continue;
        // The status is the service's word, read in the interface language.
        *message = tr("Record ID: %1 has status: %2. Continue?")
                       .arg(QString::number(id),
                            ServiceWords::shown(QString::fromStdString(record.verification_status_str())));
        return record.verification_status() == 3 || record.verification_status() == 6;
    }
    *message = tr("Can't find record ID: %1. Continue?").arg(QString::number(id));
    return false;
}

bool ArchivesPage::restore_autonomous_archive(int row)
{
    const QString id = autonomous_archives_model.index(row, 0).data().toString();
    DialogInfo information(window(), tr("You need to select directory where you archive will be restored"));
    information.exec();

    std::string directory;
    if (!choose_restore_directory(directory))
        return false;

    const std::string resource = archive_resource(id);
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    if (!send_restore_request(ServiceRequests::restoreAutonomousArchive(id.toStdString(), directory),
                              deadline, reply))
        return false;
    emit taskRequested(TaskFollower::Operation::Restore, QString::fromStdString(resource),
                       QString::fromStdString(reply));
    return true;
}

bool ArchivesPage::send_restore_request(const std::string& request, const MessageChannel::Deadline& deadline,
                                        std::string& reply)
{
    // The request, the module settings (always none), then the service's
    // answer, which is shown as it comes: a refusal too.
    const MessageChannel link = operations_->channel();
    if (!link.send(request, deadline)) {
        operations_->showExchangeFailure(MessageChannel::Result::SendFailed);
        return false;
    }
    if (!send_module_universal_settings(operations_->session().queues().sendQueue(), {}, deadline))
        return false;
    if (!link.receive(reply, deadline)) {
        operations_->showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    }
    DialogInfo answer(window(), QString::fromStdString(reply));
    answer.exec();
    return true;
}

bool ArchivesPage::send_module_universal_settings(boost::interprocess::message_queue* queue,
                                                  const std::vector<hv_module_setting>& module_settings,
                                                  const boost::posix_time::ptime& deadline)
{
    if (MessageChannel(nullptr, queue, &operations_->session())
            .send(ServiceRequests::moduleSettings(module_settings), deadline))
        return true;
    operations_->showExchangeFailure(MessageChannel::Result::SendFailed);
    return false;
}

bool ArchivesPage::prompt_client_password(std::string& hash, const QString& cancelled_text)
{
    hash.clear();
    Dialog_Get_Password prompt(window(), &hash);
    if (prompt.exec() != QDialog::Accepted || hash.empty()) {
        hash.clear();
        DialogInfo info(window(), cancelled_text);
        info.exec();
        return false;
    }
    return true;
}

bool ArchivesPage::verify_client_password(const std::string& hash)
{
    bool passed = false;
    const MessageChannel::Result result = ClientPassword::check(operations_->channel(), hash, passed);
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return false;
    }
    if (!passed) {
        DialogInfo info(window(), tr("Wrong password"));
        info.exec();
    }
    return passed;
}
