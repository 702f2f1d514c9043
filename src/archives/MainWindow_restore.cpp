// Restoring a whole archive: a repository archive with the chain it builds
// on, or an archive kept on this host in autonomous mode.

#include "MainWindow.h"

#include "ArchiveCells.h"
#include "ArchiveChain.h"
#include "DialogFileSelector.h"
#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "ServiceRequests.h"
#include "ui_MainWindow.h"

#include <QMessageBox>

// Restores the selected archive in whichever mode the window is in. The lock, the connection and
// the password check each have to succeed before a restore method runs, and the password is
// checked before any question about the restore itself is asked.
void MainWindow::slotRestoreItemAR()
{
    // The archive is taken as the user chose it, before the password prompt:
    // while the prompt is open the refresh may rebuild the table.
    const QString id = selected_archive_id();
    // With no session lock or no selected archive the slot ends silently, without a message.
    if (!session_.hasLock() || id.isEmpty())
        return;
    std::string hash;
    // Autonomous mode asks for no password. The hash then stays empty, and the autonomous branch
    // below doesn't use it.
    if (!autonomous_mode &&
        !prompt_client_password(hash, tr("You must provide password to start restore operation")))
        return;

    // The lock covers the whole connection, the password check included, so
    // that neither another manager nor this window's refresh can use the
    // queues or change the table in between.
    ExchangeLock lock(this, ExchangeLock::Wait::UntilFree);
    if (!lock)
        return;
    // The row is looked up from the id only now, under the lock. A row number taken before the
    // prompt could point to another archive once the table was rebuilt, or the archive could be
    // gone.
    const int row = archive_row(id);
    if (row < 0) {
        DialogInfo gone(this, tr("Can't find record ID: ") + id.trimmed());
        gone.exec();
        return;
    }
    // Being declared after the lock, the guard is destroyed before it, so the lock is still held
    // when the connection's guard goes. hello_daemon() is called only if the guard holds a
    // connection.
    Connection connection_guard(this);
    if (!connection_guard || !hello_daemon())
        return;
    // The flag means that a request was sent and an answer came back, not that the service agreed
    // to the restore.
    bool restored = false;
    if (autonomous_mode)
        restored = restore_autonomous_archive(row);
    else
        restored = verify_client_password(hash) && restore_archive(hash, row);
    if (restored)
        ui->tabWidget->setCurrentIndex(Tasks);
}

// Row is a row of archives_model. Until the last call nothing is sent, so an incomplete chain, a
// No to "Continue?" or a cancelled directory choice ends the restore without a trace at the
// service.
bool MainWindow::restore_archive(std::string password_hash, int row)
{
    QStringList chain;
    hv_archive_short::id_type failedReference = 0;
    const ArchiveChain::Outcome outcome = ArchiveChain::collect(archives_model, row, chain, failedReference);
    if (outcome != ArchiveChain::Outcome::Complete) {
        DialogInfo info(this, tr("There is no reference record ID in repository: ") +
                                  QString::number(failedReference));
        info.exec();
        return false;
    }

    // The chain is kept in two forms, in the order it was collected: one text for the user and a
    // list for the request. Ids "12" and "13" give the text "12 13 " and two list entries.
    QString ids;
    std::vector<std::string> idTexts;
    for (const QString& id : chain) {
        ids += id + QLatin1Char(' ');
        idTexts.push_back(id.toStdString());
    }
    DialogInfo information(
        this, tr("You need to select directory where you archive will be restored.\n\nIf it's possible, then "
                 "archive will be restored directly to the resource.\n\nIf you restore incremental or "
                 "differential archive, the chain of all archives from the last full archive to the last "
                 "partial archive will be restored here.\n\nYou will restore next ID from repository: ") +
                  ids);
    information.exec();

    // Each archive that fails the check gets its own question, and a single No gives up the whole
    // chain, since no part of it is sent separately. An id that can't be read is looked up as 0.
    for (const QString& id : chain) {
        QString message;
        if (check_record_id(archives, ArchiveCells::repositoryId(id).value_or(0), &message))
            continue;
        DialogYesNo question(this, message + tr(". Continue?"));
        if (question.exec() != QDialog::Accepted)
            return false;
    }

    // Any answer but Yes means a restore without deployment; it doesn't cancel the restore.
    const bool deploy =
        QMessageBox::question(this, tr("Are you sure?"), tr("Restore archive with deployment?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes;

    std::string directory;
    if (!choose_restore_directory(directory))
        return false;

    // The deadline starts after the last dialog, so the time the user spends on the questions
    // isn't counted against the exchange.
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    return send_restore_request(ServiceRequests::restoreChain(password_hash, directory, idTexts, deploy),
                                deadline);
}

// Returns false if the user cancels or the path can't be put in a request. The path is already
// written to the output when the second test fails, so callers may use it only after true.
bool MainWindow::choose_restore_directory(std::string& directory)
{
    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(this, &filter);
    if (chooser.exec() == QDialog::Rejected)
        return false;
    directory = chooser.getSelectedPath().toStdString();
    // The directory travels between two separators of the request.
    if (ServiceRequests::fieldBreaksRequest(directory)) {
        showError(tr("Can't send a request to restore the archive: the directory contains or forms \"%1\", "
                     "which separates the fields of the request")
                      .arg(QLatin1String(ServiceRequests::fieldSeparator)));
        return false;
    }
    return true;
}

// The first record with the id decides. The message is filled in on every path, even when the
// result is true, so the pointer must not be null; the caller shows the text only after false.
bool MainWindow::check_record_id(std::vector<hv_archive_short> list, hv_archive_short::id_type id,
                                 QString* message)
{
    for (const hv_archive_short& record : list) {
        if (record.get_id() != id)
            continue;
        *message = tr("Record ID: ") + QString::number(id) + tr(" has status: ") +
                   QString::fromStdString(record.verification_status_str());
        // Status 3 or 6 passes without a question. A status of 5, for example, returns false, and
        // the user is asked with the status text in the message.
        return record.verification_status() == 3 || record.verification_status() == 6;
    }
    *message = tr("Can't find record ID: ") + QString::number(id);
    return false;
}

// Sends a single id and a directory: there is no chain to collect, no status check and no
// deployment question here. Row must be a row of autonomous_archives_model, whose column 0 holds
// the id.
bool MainWindow::restore_autonomous_archive(int row)
{
    const QString id = autonomous_archives_model.index(row, 0).data().toString();
    DialogInfo information(this, tr("You need to select directory where you archive will be restored"));
    information.exec();

    std::string directory;
    if (!choose_restore_directory(directory))
        return false;

    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    return send_restore_request(ServiceRequests::restoreAutonomousArchive(id.toStdString(), directory),
                                deadline);
}

// One deadline spans both sends and the wait for the answer. Returns true as soon as an answer has
// arrived, whatever it says; after false the user has already seen the failure.
bool MainWindow::send_restore_request(const std::string& request, const MessageChannel::Deadline& deadline)
{
    // The request, the module settings (always none), then the service's
    // answer, which is shown as it comes: a refusal too.
    const MessageChannel link = channel();
    if (!link.send(request, deadline)) {
        showExchangeFailure(MessageChannel::Result::SendFailed);
        return false;
    }
    // The empty list is still sent as a message of its own, between the request and the answer.
    // The helper reports its own failure, so nothing is shown here.
    if (!send_module_universal_settings(get_HVC_to_client_mq(), {}, deadline))
        return false;
    std::string reply;
    if (!link.receive(reply, deadline)) {
        showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    }
    DialogInfo answer(this, QString::fromStdString(reply));
    answer.exec();
    return true;
}

// Uses the channel only to send and reads no answer, which is left to the caller.
bool MainWindow::send_module_universal_settings(boost::interprocess::message_queue* queue,
                                                const std::vector<hv_module_setting>& module_settings,
                                                const boost::posix_time::ptime& deadline)
{
    if (MessageChannel(nullptr, queue, &session_).send(ServiceRequests::moduleSettings(module_settings), deadline))
        return true;
    showExchangeFailure(MessageChannel::Result::SendFailed);
    return false;
}
