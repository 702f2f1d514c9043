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
#include "DialogLink.h"
#include "Dialog_Urgent_Backup.h"
#include "Dialog_Wait_File_List.h"
#include "FileListing.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceRequests.h"
#include "ServiceWords.h"
#include "SystemLayout.h"
#include "ui_ArchivesPage.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <iostream>

// Column headers of the repository table, in the order ArchiveCells::repositoryTable adds its
// cells. The macro merely marks the texts for translation; the array keeps the English source, so
// the headers can be translated again after a language change.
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

// The same for the eight columns of ArchiveCells::autonomousTable, whose order differs from the
// repository's: here the module is second and the sizes come last.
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

// Only the ui object itself is freed here; the widgets it points to are children of the page and
// go with it through Qt's parent ownership.
ArchivesPage::~ArchivesPage()
{
    delete ui;
}

// Starts with the repository model. applyMode() puts the autonomous one in its place when the mode
// asks for it, and the view keeps its settings and its menu connection through the swap.
void ArchivesPage::createViews()
{
    ui->tableViewArchives->setModel(&archives_model);
    connect(ui->tableViewArchives, &QWidget::customContextMenuRequested, this,
            &ArchivesPage::slotCustomMenuRequestedAR);
    commonViewSettings(ui->tableViewArchives);
}

// Describes the page's actions for the shared action row. Verify and reload are given a handler
// but no text of their own. The handlers capture this page, so they must not be called after it is
// gone.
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
    // Deletion, restore and verification work on the selected archive and need one. Urgent backup
    // and reload do not depend on a selection and are left alone.
    const bool selected = hasSelection(ui->tableViewArchives);
    actions.remove->setEnabled(selected);
    actions.restore->setEnabled(selected);
    actions.verify->setEnabled(selected);
}

// Gives the refresh what it needs to know about the list shown, and a function that builds the
// table from a new one. That function captures copies and not the page, because it runs on the
// session's thread while the window may be changing its members. plan.rebuild is copied too, so it
// has to be set before this call.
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
        // Nothing is prepared for a list that did not change; if the table must be loaded all the
        // same, the load functions build it themselves.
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
    // The cast gives both branches of the conditional a common base pointer type.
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
    // The ids of the other mode's archives name nothing now.
    pending_deletions.clear();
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

// Both models get their headers, though one of them is shown, because a later change of mode swaps
// the other in without setting them.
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
        if (result.archives->result == MessageChannel::Result::Ok) {
            QStringList ids;
            for (const hv_archive_short& archive : archives)
                ids << QString::number(archive.get_id());
            tell_deletions_done(ids);
        }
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
    QStringList ids;
    for (const autonomous_archive_short& archive : autonomous_archives)
        ids << QString::fromStdString(archive.id_);
    tell_deletions_done(ids);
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

// Supplies PreparedTable with the three steps that depend on the record type: comparing a list
// with the rows shown, reducing a list to such rows, and making the cell texts. It uses nothing of
// the page but its arguments, which lets the session's thread call it.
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
            // Rows are compared by position, id and verification status. A new order therefore
            // counts as a change, while a difference in another field alone does not. If a further
            // column should trigger a reload, it has to be added to _archive, to this test and to
            // the reduction below.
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
            // yes and no are captured by reference and are valid only while this call lasts.
            return ArchiveCells::repositoryTable(list, yes, no);
        });
}

// The same three steps for autonomous archives. Their row holds the id alone, so two lists with
// the same ids in the same order compare as equal.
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

// Shows the prepared table and then adjusts the view. When show() reports that nothing was
// replaced, the headers, widths and hidden columns stay as the user sees them.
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
    // Undoes the hiding of an earlier load, so that the decision below starts afresh. With an
    // empty list both columns stay visible.
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, false);
    view->setColumnHidden(model_client_archives_in_repository::ClientColumn, false);
    if (archives.empty())
        return;
    // Done while the columns are still visible, ahead of the hiding.
    view->resizeColumnsToContents();
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, true);
    const std::string host = ServiceCapabilities::nodeName();
    // The Client column is worth its space only if some archive comes from another host. On host
    // alpha, a list made up of alpha's archives hides it; a single archive from beta brings it
    // back for the whole table.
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
    // Set after the table was replaced and before the widths are computed, because the header
    // texts count towards the column widths.
    setHeaders(&autonomous_archives_model, AutoAR_strings);
    ui->tableViewArchives->resizeColumnsToContents();
}

// Needs an open connection. Zero means the time is unknown, whether the exchange failed or the
// reply could not be read; only the first of these is shown to the user.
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

// On false the two figures must not be used: after a failed exchange they have not been written at
// all.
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
    // The text as the list gave it, padding included: what the requests
    // name the archive by.
    return current.siblingAtColumn(0).data(Qt::UserRole).toString();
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
            if (ArchiveCells::repositoryId(model->index(row, 0).data(Qt::UserRole).toString()) == wanted)
                return row;
        }
        return -1;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::UserRole).toString() == id)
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
    // popup() returns at once and the menu outlives this function, hence the heap object above.
    // The position arrives in viewport coordinates and is mapped from there; mapped from the view
    // itself it would be off by the height of the header.
    menu->popup(ui->tableViewArchives->viewport()->mapToGlobal(pos));
}

void ArchivesPage::slotUrgentBackupItemAR()
{
    if (!operations_->session().hasLock())
        return;
    // The dialog may stay open for as long as the user likes: it and its
    // choosers take the lock for each of their exchanges only.
    DialogLink link(*operations_);
    if (!link)
        return;
    Dialog_Urgent_Backup dialog(window(), link.receiveQueue(), link.sendQueue(), capabilities_->modulesPointer(),
                                capabilities_->cryptoAlgorithms(), &link);
    dialog.setResourceChooser(operations_->resourceChooser());
    // The new task is in the queue, whatever the service answered.
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (dialog.answered())
        emit taskRequested(TaskFollower::Operation::UrgentBackup, dialog.requestedResource(),
                           QString::fromStdString(dialog.reply()));
    emit tabWanted(Tasks);
}

bool ArchivesPage::archive_still_listed(const QString& id)
{
    if (archive_row(id) >= 0)
        return true;
    operations_->inform(tr("Can't find record ID: %1").arg(id.trimmed()));
    return false;
}

void ArchivesPage::slotDeleteItemAR()
{
    // The archive is taken as the user chose it, before any question: while
    // a question is open the refresh may rebuild the table.
    const QString cell = selected_archive_id();
    if (!operations_->session().hasLock() || cell.isEmpty())
        return;
    QStringList dependants;
    if (capabilities_->autonomous()) {
        // Under the lock, so that the request cannot fall between another
        // manager's request and its answer.
        if (!ask_deletion(cell, cell, dependants))
            return;
        bool queued = false;
        operations_->checked_exchange([&] { return deletion_still_chosen(cell, dependants); },
                                      [&] { queued = delete_autonomous_archive(cell); });
        if (queued)
            deletion_queued(cell);
        return;
    }

    const std::optional<hv_archive_short::id_type> id = ArchiveCells::repositoryId(cell);
    if (!id)
        return;
    std::string hash;
    if (!prompt_client_password(hash, tr("You must provide password to delete operation")))
        return;
    // The password is checked first, in an exchange of its own; the
    // question is asked with the lock free, and the archive looked for
    // again under it before the request.
    bool passed = false;
    if (!operations_->checked_exchange([this, cell] { return archive_still_listed(cell); },
                                       [&] { passed = verify_client_password(hash); }) ||
        !passed)
        return;
    const QString shown = QString::number(*id);
    if (!ask_deletion(cell, shown, dependants))
        return;
    bool queued = false;
    operations_->checked_exchange([&] { return deletion_still_chosen(cell, dependants); },
                                  [&] { queued = delete_archive_from_repository_request(*id, hash); });
    if (queued)
        deletion_queued(shown);
}

bool ArchivesPage::ask_deletion(const QString& cell, const QString& shown, QStringList& dependants)
{
    dependants = archive_dependants(cell);
    QString question = tr("Delete archive record id %1?").arg(shown);
    if (!dependants.isEmpty())
        question = tr("Archives %1 refer to archive %2 and cannot be restored without it")
                       .arg(dependants.join(QStringLiteral(", ")), shown) +
                   QLatin1Char('\n') + question;
    DialogYesNo ask(window(), question);
    // Breaking a chain is not to be done by a hasty Enter.
    if (!dependants.isEmpty())
        ask.setDefaultButton(QDialogButtonBox::Cancel);
    return ask.exec() == QDialog::Accepted;
}

bool ArchivesPage::deletion_still_chosen(const QString& cell, const QStringList& dependants)
{
    if (!archive_still_listed(cell))
        return false;
    if (archive_dependants(cell) == dependants)
        return true;
    operations_->inform(tr("The archives that refer to archive %1 changed while the deletion was being "
                           "asked: nothing was sent. Please start the deletion again.")
                            .arg(cell.trimmed()));
    return false;
}

QStringList ArchivesPage::archive_dependants(const QString& id) const
{
    std::vector<std::pair<QString, QString>> links;
    if (capabilities_->autonomous()) {
        for (const autonomous_archive_short& archive : autonomous_archives)
            links.emplace_back(QString::fromStdString(archive.id_), QString::fromStdString(archive.reference_));
        return ArchiveChain::dependants(links, id);
    }
    const std::optional<hv_archive_short::id_type> wanted = ArchiveCells::repositoryId(id);
    if (!wanted)
        return {};
    // A reference of 0 builds on nothing.
    for (const hv_archive_short& archive : archives)
        links.emplace_back(QString::number(archive.get_id()), archive.get_reference_id() == 0
                                                                  ? QString()
                                                                  : QString::number(archive.get_reference_id()));
    return ArchiveChain::dependants(links, QString::number(*wanted));
}

void ArchivesPage::deletion_queued(const QString& shown)
{
    if (!pending_deletions.contains(shown))
        pending_deletions << shown;
    tell_in_status_bar(tr("Archive %1 is queued for deletion.").arg(shown));
}

void ArchivesPage::tell_deletions_done(const QStringList& ids)
{
    for (auto it = pending_deletions.begin(); it != pending_deletions.end();) {
        if (ids.contains(*it)) {
            ++it;
            continue;
        }
        tell_in_status_bar(tr("Archive %1 was deleted.").arg(*it));
        it = pending_deletions.erase(it);
    }
}

void ArchivesPage::tell_in_status_bar(const QString& text)
{
    // Long enough to be read; the next word of the window replaces it.
    constexpr int shownMs = 20000;
    if (auto* main = qobject_cast<QMainWindow*>(window()))
        main->statusBar()->showMessage(text, shownMs);
}

void ArchivesPage::slotVerifyItemAR()
{
    const QString cell = selected_archive_id();
    const std::optional<hv_archive_short::id_type> id = ArchiveCells::repositoryId(cell);
    if (!id)
        return;
    bool queued = false;
    operations_->confirmed_exchange(
        tr("Do you want to verify record id %1?").arg(*id),
        [this, cell] { return archive_still_listed(cell); }, [&] { queued = verify_archive(*id); });
    if (queued)
        tell_in_status_bar(tr("Archive %1 is queued for verification.").arg(*id));
}

bool ArchivesPage::delete_archive_from_repository_request(hv_archive_short::id_type id,
                                                          std::string password_hash)
{
    return report_queued(ServiceRequests::deleteArchive(id, password_hash),
                         &ServiceReplies::archiveDeletionQueued);
}

bool ArchivesPage::delete_autonomous_archive(QString id)
{
    return report_queued(ServiceRequests::deleteAutonomousArchive(id.toStdString()),
                         &ServiceReplies::archiveDeletionQueued);
}

bool ArchivesPage::verify_archive(hv_archive_short::id_type id)
{
    // The resource is taken before the request: the list may change after.
    const std::string resource = archive_resource(QString::number(id));
    if (!report_queued(ServiceRequests::verifyArchive(id), &ServiceReplies::verificationQueued))
        return false;
    emit taskRequested(TaskFollower::Operation::Verification, QString::fromStdString(resource), QString());
    return true;
}

// Looks in the lists held by the page, not in the table, because the resource is needed as the
// service wrote it. A repository id may be given padded or plain. An id that is not found gives an
// empty string, without a message.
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

// One request and one reply, judged by the predicate the caller passes for its kind of request. It
// needs an open, greeted connection. On false the user has been told the reason, so callers add
// nothing.
bool ArchivesPage::report_queued(const std::string& request, bool (*queued)(const std::string&))
{
    std::string reply;
    const MessageChannel::Result result =
        operations_->channel().request(request, reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return false;
    }
    // A queued request shows no dialog: the status bar says it, and the
    // table tells at a later tick. Anything else is the service's own word,
    // shown as it came.
    if (queued(reply))
        return true;
    operations_->showError(QString::fromStdString(reply));
    return false;
}

void ArchivesPage::slotReloadAR()
{
    // The page does not fetch anything itself; whoever handles the signal runs the refresh, and
    // the result comes back through applyRefresh().
    emit reloadRequested();
}

void ArchivesPage::on_tableViewArchives_doubleClicked(const QModelIndex& index)
{
    if (!operations_->session().hasLock() || !index.isValid())
        return;
    // The cell's text as the list gave it, padding included (the view shows
    // it without).
    const QString id = index.siblingAtColumn(0).data(Qt::UserRole).toString();
    FileListing lines;
    {
        // The lock only for the listing: the user may read the list for as
        // long as they like.
        ServiceOperations::ExchangeLock lock(*operations_, ServiceOperations::ExchangeLock::Wait::UntilFree);
        if (!lock || archive_row(id) < 0)
            return;
        ServiceOperations::Connection connection_guard(*operations_);
        if (!connection_guard || !operations_->hello_daemon())
            return;
        if (!receive_file_list(id, lines)) {
            if (operations_->listingDraining()) {
                // The rest of the cancelled listing is still on its way.
                lock.handOver();
                connection_guard.handOver();
            }
            return;
        }
    }
    if (lines.empty()) {
        // The usual sentence first, as it has always read; then which
        // archive it is about, without the cell's padding.
        DialogInfo info(window(), tr("There is no list of files in this archvie") + QLatin1Char('\n') +
                                      tr("The client service listed no files for archive %1.")
                                          .arg(id.trimmed()));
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
        operations_->showExchangeFailure(MessageChannel::Result::ReceiveFailed);
        return false;
    case Dialog_Wait_File_List::Outcome::Failed:
        // It came, but not as a listing: a length that is none, or pieces
        // that do not make one.
        operations_->showExchangeFailure(MessageChannel::Result::Malformed);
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
    bool passed = false;
    if (!operations_->checked_exchange([] { return true; }, [&] { passed = verify_client_password(hash); }) ||
        !passed)
        return;
    DialogInfo info(window(),
                    tr("Please select path to restore some files from repository record ID: ") + id);
    info.exec();

    std::string directory;
    if (!choose_restore_directory(directory, QString::fromStdString(archive_resource(id))))
        return;
    send_file_restore(id, [&](std::size_t length) {
        return ServiceRequests::restoreFiles(hash, id.toStdString(), directory, length);
    }, files);
}

void ArchivesPage::restore_list_file_autonomous_archive(QString id, std::vector<std::string> files)
{
    DialogInfo info(window(),
                    tr("Please select path to restore some files from autonomou archive ID: ") + id);
    info.exec();

    std::string directory;
    if (!choose_restore_directory(directory, QString::fromStdString(archive_resource(id))))
        return;
    send_file_restore(id, [&](std::size_t length) {
        return ServiceRequests::restoreAutonomousFiles(id.toStdString(), directory, length);
    }, files);
}

bool ArchivesPage::send_file_restore(const QString& id, const std::function<std::string(std::size_t)>& request,
                                     const std::vector<std::string>& files)
{
    // The names follow the request as one text archive, cut into pieces of a
    // full message when it is longer than one; the request announces its
    // length.
    const std::string payload = ArchiveCodec::encode(files);
    std::vector<std::string> messages{request(payload.size())};
    for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
        messages.push_back(payload.substr(offset, SystemLayout::messageSize));
    std::string reply;
    std::string resource;
    bool answered = false;
    // The archive the files come from is looked for again under the lock.
    operations_->checked_exchange([this, id] { return archive_still_listed(id); }, [&] {
        resource = archive_resource(id);
        const MessageChannel::Result result =
            operations_->channel().exchange(messages, reply, MessageChannel::newDeadline());
        answered = result == MessageChannel::Result::Ok && tell_restore_answer(reply, tr(
            "The Halvane client service did not take the restore of the chosen files: nothing will be "
            "restored."));
        if (result != MessageChannel::Result::Ok)
            operations_->showExchangeFailure(result);
    });
    if (answered)
        emit taskRequested(TaskFollower::Operation::FileRestore, QString::fromStdString(resource),
                           QString::fromStdString(reply));
    return answered;
}

void ArchivesPage::slotRestoreItemAR()
{
    // The archive is taken as the user chose it, before the password prompt:
    // while the prompt is open the refresh may rebuild the table.
    const QString id = selected_archive_id();
    if (!operations_->session().hasLock() || id.isEmpty())
        return;
    std::string hash;
    if (!capabilities_->autonomous()) {
        if (!prompt_client_password(hash, tr("You must provide password to start restore operation")))
            return;
        // The password is checked in an exchange of its own, before the
        // questions: they are asked with the lock free.
        bool passed = false;
        if (!operations_->checked_exchange([this, id] { return archive_still_listed(id); },
                                           [&] { passed = verify_client_password(hash); }) ||
            !passed)
            return;
    }
    const int row = archive_row(id);
    if (row < 0) {
        DialogInfo gone(window(), tr("Can't find record ID: %1").arg(id.trimmed()));
        gone.exec();
        return;
    }
    const bool restored = capabilities_->autonomous() ? restore_autonomous_archive(id) : restore_archive(hash, id);
    if (restored)
        emit tabWanted(Tasks);
}

bool ArchivesPage::restore_archive(std::string password_hash, const QString& id)
{
    QStringList chain;
    hv_archive_short::id_type failedReference = 0;
    if (ArchiveChain::collect(archives_model, archive_row(id), chain, failedReference) !=
        ArchiveChain::Outcome::Complete) {
        DialogInfo info(window(), tr("There is no reference record ID in repository: ") +
                                      QString::number(failedReference));
        info.exec();
        return false;
    }

    QString ids;
    std::vector<std::string> idTexts;
    for (const QString& chained : chain) {
        ids += chained + QLatin1Char(' ');
        idTexts.push_back(chained.toStdString());
    }
    DialogInfo information(
        window(),
        tr("You need to select directory where you archive will be restored.\n\nIf it's possible, then "
           "archive will be restored directly to the resource.\n\nIf you restore incremental or "
           "differential archive, the chain of all archives from the last full archive to the last "
           "partial archive will be restored here.\n\nYou will restore next ID from repository: ") +
            ids);
    information.exec();

    for (const QString& chained : chain) {
        QString message;
        if (check_record_id(archives, ArchiveCells::repositoryId(chained).value_or(0), &message))
            continue;
        DialogYesNo question(window(), message);
        if (question.exec() != QDialog::Accepted)
            return false;
    }

    const bool deploy =
        QMessageBox::question(window(), tr("Are you sure?"), tr("Restore archive with deployment?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes;

    std::string directory;
    if (!choose_restore_directory(directory, QString::fromStdString(archive_resource(id))))
        return false;

    // Under the lock, the chain is the one the user was asked about, or
    // nothing is sent.
    const auto stillChosen = [&] {
        QStringList now;
        hv_archive_short::id_type missing = 0;
        const int row = archive_row(id);
        if (row >= 0 &&
            ArchiveChain::collect(archives_model, row, now, missing) == ArchiveChain::Outcome::Complete &&
            now == chain)
            return true;
        operations_->inform(tr("The archives to restore changed while the restore was being prepared: "
                               "nothing was sent. Please start the restore again."));
        return false;
    };
    return send_restore_request(id, ServiceRequests::restoreChain(password_hash, directory, idTexts, deploy),
                                stillChosen);
}

bool ArchivesPage::choose_restore_directory(std::string& directory, const QString& resource)
{
    QFlags<QDir::Filter> filter = DialogFileSelector::directoriesOnly;
    DialogFileSelector chooser(window(), &filter);
    chooser.setStartDirectory(restore_directories.startFor(resource));
    if (chooser.exec() == QDialog::Rejected)
        return false;
    // The service takes a relative or empty target as its own; the chooser
    // gives neither, and none goes out.
    const QString chosen = chooser.getSelectedPath();
    if (!QDir::isAbsolutePath(chosen))
        return false;
    restore_directories.remember(resource, chosen);
    directory = chosen.toStdString();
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

// Returns whether the archive can be restored without asking. The message is written on both
// paths, even for a status that passes, and `message` must not be null.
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
        // These two status values pass without a question; every other one makes the caller ask.
        return record.verification_status() == 3 || record.verification_status() == 6;
    }
    *message = tr("Can't find record ID: %1. Continue?").arg(QString::number(id));
    return false;
}

bool ArchivesPage::restore_autonomous_archive(const QString& id)
{
    DialogInfo information(window(), tr("You need to select directory where you archive will be restored"));
    information.exec();

    std::string directory;
    if (!choose_restore_directory(directory, QString::fromStdString(archive_resource(id))))
        return false;
    return send_restore_request(id, ServiceRequests::restoreAutonomousArchive(id.toStdString(), directory),
                                [this, id] { return archive_still_listed(id); });
}

bool ArchivesPage::send_restore_request(const QString& id, const std::string& request,
                                        const std::function<bool()>& stillChosen)
{
    std::string reply;
    std::string resource;
    bool answered = false;
    operations_->checked_exchange(stillChosen, [&] {
        // The archive chosen is the one whose resource comes back.
        resource = archive_resource(id);
        // The request, the module settings (always none), then the
        // service's answer.
        const MessageChannel::Result result = operations_->channel().exchange(
            {request, ServiceRequests::moduleSettings({})}, reply, MessageChannel::newDeadline());
        answered = result == MessageChannel::Result::Ok &&
                   tell_restore_answer(reply, tr("The Halvane client service did not take the restore of the "
                                                 "archive: nothing will be restored."));
        if (result != MessageChannel::Result::Ok)
            operations_->showExchangeFailure(result);
    });
    if (!answered)
        return false;
    emit taskRequested(TaskFollower::Operation::Restore, QString::fromStdString(resource),
                       QString::fromStdString(reply));
    return true;
}

bool ArchivesPage::tell_restore_answer(const std::string& reply, const QString& refused)
{
    // A task added is shown as the service tells it; anything else is a
    // refusal, told in the user's words over the service's.
    if (!ServiceReplies::taskIds(reply).empty()) {
        operations_->inform(QString::fromStdString(reply));
        return true;
    }
    operations_->showError(refused, QString::fromStdString(reply));
    return false;
}

// On true the hash is not empty; on false it is, and the user has seen the caller's text. Nothing
// is sent here: verify_client_password() has the service check the hash once a connection is open.
bool ArchivesPage::prompt_client_password(std::string& hash, const QString& cancelled_text)
{
    hash.clear();
    Dialog_Get_Password prompt(window(), &hash);
    // Accepting the prompt with nothing entered is treated like cancelling it.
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
    if (!passed)
        operations_->inform(tr("Wrong password"));
    return passed;
}
