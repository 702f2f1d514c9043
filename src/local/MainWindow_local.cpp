// The local tabs: the local schedule file and the restriction lists. Both
// files are the client's own, typed by administrators, and the client
// service reads them by itself. The tabs show what the files hold whether or
// not the service answers; a save writes back, byte for byte, every line the
// user did not edit, and a save that fails leaves the file as it was. What
// the user types here is kept on screen until it is saved or dropped, and is
// never dropped without a question.

#include "MainWindow.h"

#include "DialogFileSelector.h"
#include "DialogYesNo.h"
#include "LocalScheduleFile.h"
#include "RestrictionListFile.h"
#include "SystemLayout.h"
#include "ui_MainWindow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QSignalBlocker>

namespace {

QString localSchedulePath()
{
    return QString::fromStdString(SystemLayout::path("etc/halvane.lsf"));
}

// The mark a tab title carries while the tab holds unsaved edits.
const QString pendingMark = QStringLiteral(" *");

// Where a row (the item of its first column) keeps the index of the line it
// was read from in the reading the table was filled from; a new row has
// none.
constexpr int SourceRole = Qt::UserRole + 1;

int sourceOf(const QStandardItem* item)
{
    const QVariant source = item ? item->data(SourceRole) : QVariant();
    return source.isValid() ? source.toInt() : -1;
}

// Whether the user is typing into a cell of `view`: its content is not
// replaced meanwhile.
bool editorOpen(const QAbstractItemView* view)
{
    for (const QWidget* editor : view->viewport()->findChildren<QWidget*>()) {
        if (editor->isVisible())
            return true;
    }
    return false;
}

// Whether the file on disk is no longer the one `shown` was read from.
bool changedSince(const LocalPolicyFile::Reading& shown, const LocalPolicyFile::Reading& now)
{
    return now.exists != shown.exists || now.bytes != shown.bytes;
}

// Whether a line that `merged` writes anew was read from bytes that are not
// UTF-8: they are not kept.
bool rewritesBytesNotRead(const LocalPolicyFile::Reading& base, int source)
{
    if (source < 0)
        return false;
    const QByteArray raw = base.rawLines.value(base.lineOf.value(source, -1));
    return QString::fromUtf8(raw).toUtf8() != raw;
}

} // namespace

// --- Local schedule ---

void MainWindow::load_local_schedule_tab()
{
    // Nothing read would be shown while edits wait or a cell is being
    // edited; and a file that has not changed since the table was filled
    // from it is not read again.
    if (ls_changed || editorOpen(ui->tableViewLocalSchedule))
        return;
    const QString path = localSchedulePath();
    if (ls_filled && !ls_told_failure_ && FileStamp::of(path).unchangedSince(ls_base.stamp))
        return;
    const LocalPolicyFile::Reading reading = LocalScheduleFile::read(path);
    if (reading.exists && !reading.opened) {
        // The table keeps what it shows; a save is refused until the file
        // can be read. Told once, not at every refresh.
        if (!ls_told_failure_) {
            ls_told_failure_ = true;
            showError(tr("Can't open: ") + path);
        }
        return;
    }
    ls_told_failure_ = false;
    loadLocalScheduleTable(reading);
}

void MainWindow::loadLocalScheduleTable(const LocalPolicyFile::Reading& reading)
{
    // Edits not yet saved stay on screen, also when the file changes
    // meanwhile: the save names the change, and its copy keeps the file.
    if (ls_changed || editorOpen(ui->tableViewLocalSchedule))
        return;
    if (ls_filled && !changedSince(ls_base, reading)) {
        ls_base.stamp = reading.stamp;
        return;
    }
    const bool sameRules = ls_filled && reading.lines == ls_lines;
    ls_base = reading;
    ls_filled = true;
    if (sameRules)
        // Only lines that are no rules changed: the rows stand for the same
        // rules, and their selection stays.
        return;
    ls_lines = reading.lines;
    local_schedule->removeRows(0, local_schedule->rowCount());
    for (int line = 0; line < reading.lines.size(); ++line) {
        QList<QStandardItem*> items;
        for (const QString& text : LocalScheduleFile::cells(reading.lines.at(line)))
            items.append(new QStandardItem(text));
        items.first()->setData(line, SourceRole);
        local_schedule->appendRow(items);
    }
    ui->tableViewLocalSchedule->resizeColumnsToContents();
}

void MainWindow::refill_local_schedule()
{
    ls_changed = false;
    ls_filled = false;
    ls_lines.clear();
    showPendingEdits();
    local_schedule->removeRows(0, local_schedule->rowCount());
    load_local_schedule_tab();
}

QList<LocalScheduleFile::Row> MainWindow::local_schedule_rows() const
{
    QList<LocalScheduleFile::Row> rows;
    for (int row = 0; row < local_schedule->rowCount(); ++row) {
        LocalScheduleFile::Row cells{sourceOf(local_schedule->item(row, 0)), {}};
        for (int column = 0; column < local_schedule->columnCount(); ++column) {
            const QStandardItem* item = local_schedule->item(row, column);
            cells.cells.append(item ? item->text() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

const hv_module* MainWindow::module_named(const QString& name) const
{
    for (const hv_module& module : modules) {
        if (QString::fromStdString(module.name) == name)
            return &module;
    }
    return nullptr;
}

MainWindow::SaveOutcome MainWindow::saveLocalScheduleTable()
{
    const QString path = localSchedulePath();
    const LocalPolicyFile::Reading onDisk = LocalScheduleFile::read(path);
    QString question = tr("Save local schedule?");
    if (ls_filled && changedSince(ls_base, onDisk))
        question = tr("The local schedule file was changed on disk after it was shown. Saving writes the table "
                      "over that change; the copy of the file keeps it.") +
                   QStringLiteral("\n\n") + question;
    DialogYesNo ask(this, question);
    if (ask.exec() != QDialog::Accepted) {
        // Dropped: the table shows the file again.
        refill_local_schedule();
        return SaveOutcome::Dropped;
    }

    if (!ls_filled) {
        // The table never showed the file's rules: writing it would erase
        // them.
        showError(tr("Can't open: ") + path + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }
    const QList<LocalScheduleFile::Row> rows = local_schedule_rows();
    int faulty = -1;
    const QString problem = LocalScheduleFile::problem(ls_base, rows, &faulty);
    if (!problem.isEmpty()) {
        ui->tableViewLocalSchedule->selectRow(faulty);
        showError(problem + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }

    bool lossy = !ls_base.complete;
    for (const LocalScheduleFile::Row& row : rows)
        lossy = lossy || (!LocalScheduleFile::unchanged(ls_base, row) && rewritesBytesNotRead(ls_base, row.source));
    const SaveOutcome outcome = write_local_file(
        path, LocalScheduleFile::content(ls_base, rows),
        lossy ? tr("The local schedule file holds bytes that are not UTF-8 text (shown as �) or lines too long "
                   "to be rules (not shown). Saving does not keep them; the backup copy does. Write the file "
                   "anyway?")
              : QString(),
        [this](const QString& backup) { return tr("Can't make copy of local schedule file: ") + backup; });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    ls_changed = false;
    showPendingEdits();
    // What was written is what the table now stands for.
    load_local_schedule_tab();
    return SaveOutcome::Saved;
}

MainWindow::SaveOutcome
MainWindow::write_local_file(const QString& path, const QByteArray& content, const QString& lossyQuestion,
                             const std::function<QString(const QString&)>& copyFailure)
{
    if (!lossyQuestion.isEmpty()) {
        DialogYesNo ask(this, lossyQuestion);
        if (ask.exec() != QDialog::Accepted)
            return SaveOutcome::Failed;
    }

    // The copy is on the disk before the file is touched; without one, the
    // file is written only when the user agrees.
    QString copy;
    if (QFileInfo::exists(path)) {
        const QString backup = LocalPolicyFile::backupPath(path, QDateTime::currentDateTime());
        QString reason;
        if (LocalPolicyFile::copy(path, backup, &reason)) {
            copy = backup;
        } else {
            DialogYesNo ask(this, copyFailure(backup) + QStringLiteral(" (") + reason + QStringLiteral(")\n\n") +
                                      tr("Write the file without a copy of what it holds now?"));
            if (ask.exec() != QDialog::Accepted)
                return SaveOutcome::Failed;
        }
    }

    QString reason;
    QString restoreReason;
    const QString failure = tr("Can't write: ") + path + QStringLiteral(" (") + QStringLiteral("%1") +
                            QStringLiteral(")");
    switch (LocalPolicyFile::write(path, content, &reason, &restoreReason)) {
    case LocalPolicyFile::WriteResult::CannotOpen:
        showError(tr("Can't open: ") + path);
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::WriteFailed:
        showError(failure.arg(reason) + QLatin1Char(' ') +
                  (copy.isEmpty() ? tr("The file holds what it held before.")
                                  : tr("The file holds what it held before; its copy is %1.").arg(copy)));
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::LeftPartlyWritten:
        showError(failure.arg(reason) + QLatin1Char(' ') +
                  tr("What the file held before could not be put back (%1).").arg(restoreReason) +
                  QLatin1Char(' ') +
                  (copy.isEmpty() ? tr("There is no copy of it.") : tr("Its copy is %1.").arg(copy)));
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::Ok:
        break;
    }
    return SaveOutcome::Saved;
}

bool MainWindow::saveLocalScheduleIfChanged()
{
    if (!ls_changed)
        return true;
    return saveLocalScheduleTable() != SaveOutcome::Failed;
}

void MainWindow::on_tableViewLocalSchedule_doubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The cell is followed by a persistent index: a chooser runs its own
    // event loop. Only the resource chooser needs the client service; the
    // other cells are edited here, also while it is away.
    const QPersistentModelIndex cell(index);
    switch (cell.column()) {
    case LocalScheduleFile::Resource:
        greeted_exchange([this, cell] {
            if (!cell.isValid())
                return;
            const hv_module* module =
                module_named(cell.sibling(cell.row(), LocalScheduleFile::Module).data().toString());
            if (!module)
                return;
            if (module->filesystem && cell.data().toString().isEmpty())
                local_schedule->setData(cell, QString::fromStdString(module->default_resource), Qt::EditRole);
            const ResourceChoice choice = ResourceChoice::forModule(
                *module, cell.data().toString(), session_.queues().receiveQueue(), session_.queues().sendQueue(),
                &session_);
            const std::optional<QString> chosen = choose_resource(this, choice);
            if (chosen && cell.isValid())
                local_schedule->setData(cell, *chosen, Qt::EditRole);
        });
        break;
    case LocalScheduleFile::Script: {
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesAndFiles;
        DialogFileSelector chooser(this, &filter);
        if (chooser.exec() == QDialog::Accepted && cell.isValid())
            local_schedule->setData(cell, chooser.getSelectedPath(), Qt::EditRole);
        break;
    }
    default:
        // What the editor stores marks the table; closing it on the value
        // it opened with changes nothing.
        ui->tableViewLocalSchedule->edit(cell);
        break;
    }
}

void MainWindow::slotCustomMenuRequestedLS(QPoint pos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &MainWindow::slotAddItemLS);
    menu->addAction(tr("&Delete"), this, &MainWindow::slotDeleteItemLS);
    menu->addAction(tr("&Save"), this, &MainWindow::slotSaveLS);
    menu->addAction(tr("Re&load"), this, &MainWindow::slotReloadLS);
    menu->popup(ui->tableViewLocalSchedule->viewport()->mapToGlobal(pos));
}

void MainWindow::slotAddItemLS()
{
    // Without any module reported there is no module to suggest: the new
    // rule's module and resource stay empty (and the row red) until chosen.
    const hv_module* first = modules.empty() ? nullptr : &modules.front();
    QStringList texts{first ? QString::fromStdString(first->system_name) : QString(),
                      QStringLiteral("0"),
                      QStringLiteral("0"),
                      QStringLiteral("1"),
                      QStringLiteral("*"),
                      QStringLiteral("*"),
                      first ? QString::fromStdString(first->default_resource) : QString(),
                      QStringLiteral("full"),
                      QStringLiteral("nocrypt"),
                      QStringLiteral("none"),
                      QStringLiteral("Unknown name")};
    QList<QStandardItem*> items;
    for (const QString& text : texts)
        items.append(new QStandardItem(text));
    local_schedule->appendRow(items);
    ls_changed = true;
    const int row = local_schedule->rowCount() - 1;
    ui->tableViewLocalSchedule->selectRow(row);
    ui->tableViewLocalSchedule->scrollTo(local_schedule->index(row, 0));
    showPendingEdits();
}

void MainWindow::slotDeleteItemLS()
{
    // The row as the user chose it, before the question.
    const QPersistentModelIndex current(ui->tableViewLocalSchedule->currentIndex());
    DialogYesNo ask(this, tr("Delete rule?"));
    if (ask.exec() != QDialog::Accepted)
        return;
    if (current.isValid())
        local_schedule->removeRow(current.row());
    ls_changed = true;
    showPendingEdits();
}

void MainWindow::slotSaveLS()
{
    saveLocalScheduleTable();
}

void MainWindow::slotReloadLS()
{
    if (ls_changed) {
        DialogYesNo ask(this, tr("Drop the changes of the local schedule that are not saved?"));
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    // Asked for by the user: a file that cannot be read is told again.
    ls_told_failure_ = false;
    refill_local_schedule();
}

// --- Local restriction lists ---

const hv_module* MainWindow::selected_restriction_module() const
{
    return module_named(ui->comboLRL_resourceType->currentText());
}

void MainWindow::load_restriction_list_tab()
{
    // Pending edits stay on screen whatever the file holds; the save reads
    // it again.
    if (lrl_changed || editorOpen(ui->listViewLRL))
        return;
    // A list that has not changed since it was shown is not read again.
    const hv_module* module = selected_restriction_module();
    if (module && lrl_filled && lrl_told_failure_.isEmpty() &&
        lrl_module == QString::fromStdString(module->system_name) &&
        FileStamp::of(RestrictionListFile::path(module->system_name)).unchangedSince(lrl_base.stamp))
        return;
    if (const std::optional<LocalPolicyFile::Reading> reading = parse_local_restriction_list())
        load_LRL(*reading);
}

std::optional<LocalPolicyFile::Reading> MainWindow::parse_local_restriction_list()
{
    const hv_module* module = selected_restriction_module();
    // A failure is told once, not at every refresh, until reading works.
    const auto tell = [this](const QString& text) {
        if (text == lrl_told_failure_)
            return;
        lrl_told_failure_ = text;
        showError(text);
    };
    if (!module) {
        tell(tr("Empty restriction_list_filename"));
        return std::nullopt;
    }
    const QString path = RestrictionListFile::path(module->system_name);
    LocalPolicyFile::Reading reading = RestrictionListFile::read(path);
    if (reading.exists && !reading.opened) {
        tell(tr("Can't open: ") + path);
        return std::nullopt;
    }
    lrl_told_failure_.clear();
    return reading;
}

void MainWindow::load_LRL(const LocalPolicyFile::Reading& reading)
{
    const hv_module* module = selected_restriction_module();
    const QString shown = module ? QString::fromStdString(module->system_name) : QString();
    // Unsaved edits of the list shown stay; another module's list is shown
    // only once they are saved or dropped (the module switch asks, and the
    // refresh goes on while it asks, with the new module in the combo box).
    // Nor is an entry replaced while the user types into it.
    if (lrl_changed || editorOpen(ui->listViewLRL))
        return;
    const bool sameList = lrl_filled && shown == lrl_module;
    if (sameList && !changedSince(lrl_base, reading)) {
        lrl_base.stamp = reading.stamp;
        return;
    }
    const bool sameEntries = sameList && reading.lines == lrl_lines;
    lrl_base = reading;
    lrl_filled = true;
    if (sameEntries)
        return;
    lrl_module = shown;
    lrl_lines = reading.lines;
    lrl_model.removeRows(0, lrl_model.rowCount());
    for (int line = 0; line < reading.lines.size(); ++line) {
        auto* item = new QStandardItem(reading.lines.at(line));
        item->setData(line, SourceRole);
        lrl_model.appendRow(item);
    }
}

void MainWindow::refill_restriction_list()
{
    lrl_changed = false;
    lrl_filled = false;
    lrl_lines.clear();
    lrl_module.clear();
    showPendingEdits();
    lrl_model.removeRows(0, lrl_model.rowCount());
    load_restriction_list_tab();
}

void MainWindow::on_comboLRL_resourceType_currentIndexChanged(const QString&)
{
    const hv_module* module = selected_restriction_module();
    const QString chosen = module ? QString::fromStdString(module->system_name) : QString();
    if (lrl_changed && chosen != lrl_module) {
        // The edits belong to the list shown: they are saved into its own
        // module's file first, or dropped when the user says so.
        if (saveRestrictionList() == SaveOutcome::Failed) {
            // Kept: the list shown stays that of its module (none for edits
            // made before any module was known).
            const QSignalBlocker blocker(ui->comboLRL_resourceType);
            ui->comboLRL_resourceType->setCurrentIndex(-1);
            for (const hv_module& shown : modules) {
                if (QString::fromStdString(shown.system_name) == lrl_module) {
                    ui->comboLRL_resourceType->setCurrentText(QString::fromStdString(shown.name));
                    break;
                }
            }
            return;
        }
    }
    load_restriction_list_tab();
}

QList<RestrictionListFile::Entry> MainWindow::restriction_entries() const
{
    QList<RestrictionListFile::Entry> entries;
    for (int row = 0; row < lrl_model.rowCount(); ++row)
        entries.append({sourceOf(lrl_model.item(row)), lrl_model.item(row)->text()});
    return entries;
}

MainWindow::SaveOutcome MainWindow::saveRestrictionList()
{
    // The edits go into the file of the module whose list is shown,
    // whatever the combo box says by now.
    QString question = tr("Save local restricrion list?");
    if (lrl_filled && !lrl_module.isEmpty() &&
        changedSince(lrl_base, RestrictionListFile::read(RestrictionListFile::path(lrl_module.toStdString()))))
        question = tr("The restriction list file was changed on disk after it was shown. Saving writes the list "
                      "over that change; the copy of the file keeps it.") +
                   QStringLiteral("\n\n") + question;
    DialogYesNo ask(this, question);
    if (ask.exec() != QDialog::Accepted) {
        // Dropped: the list shows the file of the module chosen again.
        refill_restriction_list();
        return SaveOutcome::Dropped;
    }

    QList<RestrictionListFile::Entry> entries = restriction_entries();
    // The list shown stands for the reading it was filled from, if any.
    const bool shownList = lrl_filled && !lrl_module.isEmpty();
    int faulty = -1;
    const QString problem =
        RestrictionListFile::problem(shownList ? lrl_base : LocalPolicyFile::Reading(), entries, &faulty);
    if (!problem.isEmpty()) {
        ui->listViewLRL->setCurrentIndex(lrl_model.index(faulty, 0));
        showError(problem + QLatin1Char(' ') + tr("The restriction list is not saved."));
        return SaveOutcome::Failed;
    }

    QString module = lrl_module;
    LocalPolicyFile::Reading base = lrl_base;
    if (!shownList) {
        // A list that could not be read belongs to the module chosen; entries
        // added before the client service named its modules belong to none
        // yet, and the user says which list they go to. Either way they are
        // added to what that list holds now.
        const hv_module* selected = selected_restriction_module();
        const std::optional<QString> chosen =
            selected ? QString::fromStdString(selected->system_name) : ask_restriction_module();
        if (!chosen)
            return SaveOutcome::Failed;
        module = *chosen;
        base = RestrictionListFile::read(RestrictionListFile::path(module.toStdString()));
        if (base.exists && !base.opened) {
            showError(tr("Can't open: ") + RestrictionListFile::path(module.toStdString()));
            return SaveOutcome::Failed;
        }
        QList<RestrictionListFile::Entry> added;
        for (int line = 0; line < base.lines.size(); ++line)
            added.append({line, base.lines.at(line)});
        for (const RestrictionListFile::Entry& entry : qAsConst(entries))
            added.append({-1, entry.text});
        entries = added;
    }
    const QString path = RestrictionListFile::path(module.toStdString());

    bool lossy = !base.complete;
    for (const RestrictionListFile::Entry& entry : entries)
        lossy = lossy || (!RestrictionListFile::unchanged(base, entry) && rewritesBytesNotRead(base, entry.source));
    const SaveOutcome outcome = write_local_file(
        path, RestrictionListFile::content(base, entries),
        lossy ? tr("The restriction list file holds bytes that are not UTF-8 text (shown as �) or lines too "
                   "long to be entries (not shown). Saving does not keep them; the backup copy does. Write the "
                   "file anyway?")
              : QString(),
        // This message names the list, not its copy.
        [this, path](const QString&) { return tr("Can't make copy of local restriction list file: ") + path; });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    // The list shows what the chosen module's file holds now.
    refill_restriction_list();
    return SaveOutcome::Saved;
}

std::optional<QString> MainWindow::ask_restriction_module()
{
    if (modules.empty()) {
        showError(tr("The client service has not named its modules yet, so these restrictions belong to no "
                     "list. They are kept here until it does."));
        return std::nullopt;
    }
    QStringList names;
    for (const hv_module& module : modules)
        names << QString::fromStdString(module.name);
    const int current = std::max(0, ui->comboLRL_resourceType->currentIndex());
    bool chosen = false;
    const QString name = QInputDialog::getItem(
        this, tr("Local restrictions"),
        tr("These restrictions were added before the modules were known. Add them to the list of which module?"),
        names, current, false, &chosen);
    const hv_module* module = chosen ? module_named(name) : nullptr;
    if (!module)
        return std::nullopt;
    return QString::fromStdString(module->system_name);
}

bool MainWindow::saveRestrictionListIfChanged()
{
    if (!lrl_changed)
        return true;
    return saveRestrictionList() != SaveOutcome::Failed;
}

void MainWindow::slotCustomMenuRequestedLRL(QPoint pos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &MainWindow::slotAddItemLRL);
    menu->addAction(tr("&Delete"), this, &MainWindow::slotDeleteItemLRL);
    menu->addAction(tr("&Save"), this, &MainWindow::slotSaveLRL);
    menu->popup(ui->listViewLRL->viewport()->mapToGlobal(pos));
}

void MainWindow::slotAddItemLRL()
{
    const hv_module* module = selected_restriction_module();
    const QString text =
        module && module->filesystem ? QString::fromStdString(module->default_resource) : QString();
    lrl_model.appendRow(new QStandardItem(text));
    lrl_changed = true;
    ui->listViewLRL->setCurrentIndex(lrl_model.index(lrl_model.rowCount() - 1, 0));
    showPendingEdits();
}

void MainWindow::slotDeleteItemLRL()
{
    const QPersistentModelIndex current(ui->listViewLRL->currentIndex());
    DialogYesNo ask(this, tr("Delete restriction?"));
    if (ask.exec() != QDialog::Accepted)
        return;
    if (current.isValid())
        lrl_model.removeRow(current.row());
    lrl_changed = true;
    showPendingEdits();
}

void MainWindow::slotSaveLRL()
{
    saveRestrictionList();
}

void MainWindow::slotReloadLRL()
{
    if (lrl_changed) {
        DialogYesNo ask(this, tr("Drop the changes of the restriction list that are not saved?"));
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    // Asked for by the user: a list that cannot be read is told again.
    lrl_told_failure_.clear();
    refill_restriction_list();
}

void MainWindow::on_listViewLRL_doubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QPersistentModelIndex entry(index);
    greeted_exchange([this, entry] {
        const hv_module* module = selected_restriction_module();
        if (!module || !entry.isValid())
            return;
        if (module->filesystem && entry.data().toString().isEmpty())
            lrl_model.setData(entry, QString::fromStdString(module->default_resource), Qt::EditRole);
        const ResourceChoice choice = ResourceChoice::forModule(
            *module, entry.data().toString(), session_.queues().receiveQueue(), session_.queues().sendQueue(),
            &session_);
        const std::optional<QString> chosen = choose_resource(this, choice);
        if (chosen && entry.isValid())
            lrl_model.setData(entry, *chosen, Qt::EditRole);
    });
}

void MainWindow::load_local_tab()
{
    switch (ui->tabWidget->currentIndex()) {
    case LocalSchedule:
        load_local_schedule_tab();
        break;
    case LocalRestrictions:
        load_restriction_list_tab();
        break;
    default:
        break;
    }
}

void MainWindow::showPendingEdits()
{
    const auto mark = [this](int tab, bool pending) {
        QString title = ui->tabWidget->tabText(tab);
        if (title.endsWith(pendingMark))
            title.chop(pendingMark.size());
        ui->tabWidget->setTabText(tab, pending ? title + pendingMark : title);
    };
    mark(LocalSchedule, ls_changed);
    mark(LocalRestrictions, lrl_changed);
}
