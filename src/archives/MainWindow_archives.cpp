// The Archives tab: its lists, its refresh, its context menu and what is
// done to an archive.

#include "MainWindow.h"

#include "ArchiveCells.h"
#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Dialog_Urgent_Backup.h"
#include "ServiceRequests.h"
#include "ui_MainWindow.h"

#include <QMenu>
#include <QStringList>

#include <iostream>

void MainWindow::apply_archives_tab(bool force, RefreshCycle::Result& result)
{
    if (!autonomous_mode) {
        if (!result.archives)
            return;
        report_archives_list(*result.archives);
        loadArchviesTable(force);
        return;
    }
    // The autonomous list is fetched only when the service says its queue
    // changed since the list shown was fetched, even for a forced reload.
    if (!result.queueChanged)
        return;
    if (result.queueChanged->result != MessageChannel::Result::Ok) {
        showExchangeFailure(result.queueChanged->result);
        return;
    }
    // A list that did not come is asked for again in the next cycle.
    if (!result.autonomousArchives || !report_autonomous_archives_list(*result.autonomousArchives))
        return;
    autonomous_queue_time = result.changed;
    autonomous_queue_settled = result.fetchedAt > result.changed;
    loadAutonomousArchviesTable(force);
    if (!result.queueInfo)
        return;
    if (result.queueInfo->result != MessageChannel::Result::Ok) {
        showExchangeFailure(result.queueInfo->result);
        return;
    }
    unsigned long capacity = 0;
    unsigned long free = 0;
    if (!ServiceReplies::queueInfo(result.queueInfo->reply, capacity, free))
        return;
    storage_figures = std::make_pair(capacity, free);
    showMode();
}

void MainWindow::report_archives_list(RefreshCycle::Fetched<hv_archive_short>& fetched)
{
    // A list that broke after its length leaves nothing shown; one that
    // never began leaves the list shown.
    if (fetched.result == MessageChannel::Result::Ok)
        archives = std::move(fetched.list);
    else if (fetched.lengthKnown)
        archives.clear();
    if (fetched.result == MessageChannel::Result::UnexpectedReply) {
        if (ServiceReplies::moduleNotSupported(fetched.reply))
            showError(tr("Module is not supported by this client: ") + QStringLiteral("all"));
        else
            showError(tr("Wrong message from Halvane client: ") + QString::fromStdString(fetched.reply));
        return;
    }
    showExchangeFailure(fetched.result);
}

bool MainWindow::report_autonomous_archives_list(RefreshCycle::Fetched<autonomous_archive_short>& fetched)
{
    if (fetched.result == MessageChannel::Result::Ok)
        autonomous_archives = std::move(fetched.list);
    else if (fetched.lengthKnown)
        autonomous_archives.clear();
    switch (fetched.result) {
    case MessageChannel::Result::Ok:
        return true;
    case MessageChannel::Result::UnexpectedReply:
        if (ServiceReplies::moduleNotSupported(fetched.reply))
            std::cerr << "Module all is not supported by this client" << std::endl;
        else
            showError(tr("Wrong message from Halvane client: ") + QString::fromStdString(fetched.reply));
        return false;
    case MessageChannel::Result::SendFailed:
        std::cerr << sendFailureSentence << std::endl;
        return false;
    case MessageChannel::Result::Cancelled:
        return false;
    default:
        std::cerr << receiveFailureSentence << std::endl;
        return false;
    }
}

void MainWindow::loadArchviesTable(bool force)
{
    const std::string host = get_nodename();
    bool otherHost = false;
    for (const hv_archive_short& a : archives) {
        if (a.get_client_hostname() != host) {
            otherHost = true;
            break;
        }
    }
    std::vector<_archive> snapshot;
    snapshot.reserve(archives.size());
    for (const hv_archive_short& a : archives)
        snapshot.push_back({a.get_id(), a.verification_status_str()});
    if (!force && snapshot == archive_rows)
        return;
    archive_rows = std::move(snapshot);

    archives_model.clear();
    updateTranslations(&archives_model, AR_strings);
    QTableView* view = ui->tableViewArchives;
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, false);
    view->setColumnHidden(model_client_archives_in_repository::ClientColumn, false);
    if (archives.empty())
        return;
    fillRows(&archives_model, ArchiveCells::repositoryRows(archives, tr("yes"), tr("no")));
    view->resizeColumnsToContents();
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, true);
    if (!otherHost)
        view->setColumnHidden(model_client_archives_in_repository::ClientColumn, true);
}

void MainWindow::loadAutonomousArchviesTable(bool force)
{
    std::vector<_a_archive> snapshot;
    snapshot.reserve(autonomous_archives.size());
    for (const autonomous_archive_short& a : autonomous_archives)
        snapshot.push_back({a.id()});
    if (!force && snapshot == autonomous_archive_rows)
        return;
    autonomous_archive_rows = std::move(snapshot);
    autonomous_archives_model.clear();
    updateTranslations(&autonomous_archives_model, AutoAR_strings);
    fillRows(&autonomous_archives_model, ArchiveCells::autonomousRows(autonomous_archives));
    ui->tableViewArchives->resizeColumnsToContents();
}

std::int64_t MainWindow::ask_autonomous_queue_changed()
{
    std::string reply;
    const MessageChannel::Result result =
        channel().request(ServiceRequests::autonomousQueueChanged(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return 0;
    }
    std::int64_t changed = 0;
    // A wrong reply, or no number after the keyword: unknown.
    return ServiceReplies::queueChangedAt(reply, changed) ? changed : 0;
}

bool MainWindow::ask_autonomous_queue_info(unsigned long& capacity, unsigned long& free)
{
    std::string reply;
    const MessageChannel::Result result =
        channel().request(ServiceRequests::autonomousQueueInfo(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    return ServiceReplies::queueInfo(reply, capacity, free);
}

QString MainWindow::selected_archive_id() const
{
    const QTableView* view = ui->tableViewArchives;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel() ||
        !view->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return QString();
    return current.siblingAtColumn(0).data().toString();
}

int MainWindow::archive_row(const QString& id) const
{
    const QAbstractItemModel* model = ui->tableViewArchives->model();
    if (id.isEmpty() || !model)
        return -1;
    // The padding of a repository Id cell follows the widest id listed, so
    // the cell of one archive changes when another comes or goes.
    if (!autonomous_mode) {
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

void MainWindow::slotCustomMenuRequestedAR(QPoint pos)
{
    // A new menu for every request, gone once it closes; a right click
    // beside the rows opens it too.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Urgent backup"), this, &MainWindow::slotUrgentBackupItemAR);
    menu->addAction(tr("&Restore"), this, &MainWindow::slotRestoreItemAR);
    menu->addAction(tr("&Delete"), this, &MainWindow::slotDeleteItemAR);
    menu->addAction(tr("Re&load"), this, &MainWindow::slotReloadAR);
    // Verification is asked of the backup server.
    if (!autonomous_mode)
        menu->addAction(tr("&Verify"), this, &MainWindow::slotVerifyItemAR);
    menu->popup(ui->tableViewArchives->viewport()->mapToGlobal(pos));
}

void MainWindow::slotUrgentBackupItemAR()
{
    // The dialog and its choosers exchange over this connection while it is
    // open, so the lock and the queues are held until it closes.
    greeted_exchange([this] {
        Dialog_Urgent_Backup dialog(this, session_.queues().receiveQueue(), session_.queues().sendQueue(),
                                    &modules, crypto_algorithms, &session_);
        dialog.setResourceChooser(&MainWindow::choose_resource);
        // The new task is in the queue, whatever the service answered.
        if (dialog.exec() == QDialog::Accepted)
            ui->tabWidget->setCurrentIndex(Tasks);
    });
}

bool MainWindow::archive_still_listed(const QString& id)
{
    if (archive_row(id) >= 0)
        return true;
    DialogInfo gone(this, tr("Can't find record ID: ") + id.trimmed());
    gone.exec();
    return false;
}

void MainWindow::slotDeleteItemAR()
{
    // The archive is taken as the user chose it, before any question: while
    // a question is open the refresh may rebuild the table.
    const QString cell = selected_archive_id();
    if (!session_.hasLock() || cell.isEmpty())
        return;
    if (autonomous_mode) {
        // Under the lock, so that the request cannot fall between another
        // manager's request and its answer.
        confirmed_exchange(
            tr("Delete archive record id ") + cell + QStringLiteral("?"),
            [this, cell] { return archive_still_listed(cell); },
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
    ExchangeLock lock(this, ExchangeLock::Wait::UntilFree);
    if (!lock || !archive_still_listed(cell))
        return;
    {
        Connection connection_guard(this);
        if (!connection_guard || !hello_daemon() || !verify_client_password(hash))
            return;
    }
    DialogYesNo question(this, tr("Delete archive record id ") + QString::number(*id) + QStringLiteral("?"));
    if (question.exec() != QDialog::Accepted)
        return;
    Connection connection_guard(this);
    if (connection_guard && hello_daemon())
        delete_archive_from_repository_request(*id, hash);
}

void MainWindow::slotVerifyItemAR()
{
    const QString cell = selected_archive_id();
    const std::optional<hv_archive_short::id_type> id = ArchiveCells::repositoryId(cell);
    if (!id)
        return;
    confirmed_exchange(
        tr("Do you want to verify record id ") + QString::number(*id) + QStringLiteral("?"),
        [this, cell] { return archive_still_listed(cell); }, [this, id] { verify_archive(*id); });
}

void MainWindow::delete_archive_from_repository_request(hv_archive_short::id_type id,
                                                        std::string password_hash)
{
    report_queued(ServiceRequests::deleteArchive(id, password_hash), &ServiceReplies::archiveDeletionQueued);
}

void MainWindow::delete_autonomous_archive(QString id)
{
    report_queued(ServiceRequests::deleteAutonomousArchive(id.toStdString()),
                  &ServiceReplies::archiveDeletionQueued);
}

void MainWindow::verify_archive(hv_archive_short::id_type id)
{
    report_queued(ServiceRequests::verifyArchive(id), &ServiceReplies::verificationQueued);
}

void MainWindow::report_queued(const std::string& request, bool (*queued)(const std::string&))
{
    std::string reply;
    const MessageChannel::Result result = channel().request(request, reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return;
    }
    // A queued request shows nothing: the table tells at a later tick.
    // Anything else is the service's own word, shown as it came.
    if (!queued(reply))
        showError(QString::fromStdString(reply));
}

void MainWindow::slotReloadAR()
{
    reload_tables();
}
