// An archive's file list and the restore of chosen files.

#include "MainWindow.h"

#include "ArchiveCodec.h"
#include "DialogFileSelector.h"
#include "DialogInfo.h"
#include "Dialog_List_Files.h"
#include "Dialog_Wait_File_List.h"
#include "ServiceRequests.h"

void MainWindow::on_tableViewArchives_doubleClicked(const QModelIndex& index)
{
    if (!session_.hasLock() || !index.isValid())
        return;
    // The cell's text as it stands, padding included.
    const QString id = index.siblingAtColumn(0).data().toString();
    // The lock and the connection are held to the end, the file list dialog,
    // the password prompt and the file restore included, so the table cannot
    // change under them.
    ServiceOperations::ExchangeLock lock(operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
    if (!lock)
        return;
    if (archive_row(id) < 0)
        return;
    ServiceOperations::Connection connection_guard(operations_);
    if (!connection_guard || !hello_daemon())
        return;
    std::vector<std::string> lines;
    if (!receive_file_list(id, lines)) {
        if (operations_.listingDraining()) {
            // The rest of the cancelled listing is still on its way.
            lock.handOver();
            connection_guard.handOver();
        }
        return;
    }
    if (lines.empty()) {
        DialogInfo info(this, tr("There is no list of files in this archvie"));
        info.exec();
        return;
    }

    std::vector<std::string> files;
    {
        Dialog_List_Files dialog(this, std::move(lines));
        dialog.exec();
        files = dialog.take_selected_files();
    }
    if (files.empty())
        return;
    if (capabilities_.autonomous())
        restore_list_file_autonomous_archive(id, std::move(files));
    else
        restore_list_file(id, std::move(files));
}

bool MainWindow::receive_file_list(const QString& id, std::vector<std::string>& lines)
{
    if (!channel().send(ServiceRequests::fileListOf(id.toStdString()), MessageChannel::newDeadline())) {
        showExchangeFailure(MessageChannel::Result::SendFailed);
        return false;
    }
    // The answer has no keyword: a length message, then the listing. A
    // cancelled wait says nothing; the service goes on with the listing
    // regardless, and its rest is taken off the queue and dropped before
    // anything else is asked.
    Dialog_Wait_File_List wait(this, get_client_to_HVC_mq(), get_HVC_to_client_mq(), id);
    switch (wait.receive()) {
    case Dialog_Wait_File_List::Outcome::Received:
        break;
    case Dialog_Wait_File_List::Outcome::Cancelled:
        operations_.start_listing_drain(wait.takeAbandonedTransfer());
        return false;
    case Dialog_Wait_File_List::Outcome::TimedOut:
    case Dialog_Wait_File_List::Outcome::Failed:
        showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    }
    // A listing that does not decode is as lost as one that never came.
    if (!wait.takeLines(lines)) {
        showExchangeFailure(MessageChannel::Result::Malformed);
        return false;
    }
    return true;
}

void MainWindow::restore_list_file(QString id, std::vector<std::string> files)
{
    std::string hash;
    if (!prompt_client_password(hash, tr("You must provide password to start restore operation")))
        return;
    if (!verify_client_password(hash))
        return;
    DialogInfo info(
        this, QStringLiteral("Please select path to restore some files from repository record ID: ") + id);
    info.exec();

    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(this, &filter);
    if (chooser.exec() == QDialog::Rejected)
        return;
    const std::string directory = chooser.getSelectedPath().toStdString();
    send_file_restore(
        [&](std::size_t length) {
            return ServiceRequests::restoreFiles(hash, id.toStdString(), directory, length);
        },
        files);
}

void MainWindow::restore_list_file_autonomous_archive(QString id, std::vector<std::string> files)
{
    DialogInfo info(
        this, QStringLiteral("Please select path to restore some files from autonomou archive ID: ") + id);
    info.exec();

    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(this, &filter);
    if (chooser.exec() == QDialog::Rejected)
        return;
    const std::string directory = chooser.getSelectedPath().toStdString();
    send_file_restore(
        [&](std::size_t length) {
            return ServiceRequests::restoreAutonomousFiles(id.toStdString(), directory, length);
        },
        files);
}

void MainWindow::send_file_restore(const std::function<std::string(std::size_t)>& request,
                                   const std::vector<std::string>& files)
{
    // The names follow the request as one text archive, cut into pieces of a
    // full message when it is longer than one; the request announces its
    // length.
    const std::string payload = ArchiveCodec::encode(files);
    const MessageChannel link = channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    if (!link.send(request(payload.size()), deadline) || !link.sendPieces(payload, deadline)) {
        showExchangeFailure(MessageChannel::Result::SendFailed);
        return;
    }
    std::string reply;
    if (!link.receive(reply, deadline)) {
        showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return;
    }
    DialogInfo answer(this, QString::fromStdString(reply));
    answer.exec();
}
