// The local tabs: the local schedule file and the restriction lists. Both
// files are the client's own; the client service reads them by itself. What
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
#include <QFile>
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

} // namespace

// --- Local schedule ---

void MainWindow::load_local_schedule_tab()
{
    QStringList lines;
    parse_local_schedule_file(&lines);
    loadLocalScheduleTable(lines);
}

int MainWindow::parse_local_schedule_file(QStringList* lines)
{
    const LocalPolicyFile::Reading reading = LocalScheduleFile::read(localSchedulePath());
    if (!reading.opened || reading.lines.isEmpty())
        return -1;
    lines->append(reading.lines);
    return reading.lines.size();
}

void MainWindow::loadLocalScheduleTable(const QStringList& lines)
{
    // Edits not yet saved stay on screen, also when the file changes
    // meanwhile: the save asks, and its backup copy keeps the file.
    if (ls_changed || lines == ls_lines)
        return;
    ls_lines = lines;
    local_schedule->removeRows(0, local_schedule->rowCount());
    for (const QString& line : lines) {
        QList<QStandardItem*> items;
        for (const QString& text : LocalScheduleFile::cells(line))
            items.append(new QStandardItem(text));
        local_schedule->appendRow(items);
    }
    ui->tableViewLocalSchedule->resizeColumnsToContents();
}

QList<QStringList> MainWindow::local_schedule_rows() const
{
    QList<QStringList> rows;
    for (int row = 0; row < local_schedule->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < local_schedule->columnCount(); ++column) {
            const QStandardItem* item = local_schedule->item(row, column);
            cells.append(item ? item->text() : QString());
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
    DialogYesNo ask(this, tr("Save local schedule?"));
    if (ask.exec() != QDialog::Accepted) {
        // Dropped: the next refresh shows the file again.
        ls_lines.clear();
        ls_changed = false;
        showPendingEdits();
        return SaveOutcome::Dropped;
    }

    const QList<QStringList> rows = local_schedule_rows();
    int faulty = -1;
    const QString problem = LocalScheduleFile::problem(rows, &faulty);
    if (!problem.isEmpty()) {
        ui->tableViewLocalSchedule->selectRow(faulty);
        showError(problem + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }

    const QString path = localSchedulePath();
    const SaveOutcome outcome = write_local_file(
        path, LocalScheduleFile::content(rows),
        tr("The local schedule file holds bytes that are not UTF-8 text (shown as �) or lines too long "
           "to be rules (not shown). Saving does not keep them; the backup copy does. Write the file "
           "anyway?"),
        [this](const QString& backup) { return tr("Can't make copy of local schedule file: ") + backup; });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    ls_changed = false;
    showPendingEdits();
    return SaveOutcome::Saved;
}

MainWindow::SaveOutcome
MainWindow::write_local_file(const QString& path, const QByteArray& content, const QString& lossyQuestion,
                             const std::function<QString(const QString&)>& copyFailure)
{
    const LocalPolicyFile::Reading current = LocalPolicyFile::read(path);
    if (current.lossy) {
        DialogYesNo ask(this, lossyQuestion);
        if (ask.exec() != QDialog::Accepted)
            return SaveOutcome::Failed;
    }

    if (current.exists) {
        const QString backup = LocalPolicyFile::backupPath(path, QDateTime::currentDateTime());
        if (!QFile::copy(path, backup))
            showError(copyFailure(backup));
    }

    QString reason;
    switch (LocalPolicyFile::write(path, content, &reason)) {
    case LocalPolicyFile::WriteResult::CannotOpen:
        showError(tr("Can't open: ") + path);
        return SaveOutcome::Failed;
    case LocalPolicyFile::WriteResult::WriteFailed:
        showError(tr("Can't write: ") + path + QStringLiteral(" (") + reason + QStringLiteral(")"));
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
    // event loop.
    const QPersistentModelIndex cell(index);
    greeted_exchange([this, cell] {
        if (!cell.isValid())
            return;
        switch (cell.column()) {
        case LocalScheduleFile::Resource: {
            const hv_module* module =
                module_named(cell.sibling(cell.row(), LocalScheduleFile::Module).data().toString());
            if (!module)
                return;
            if (module->filesystem && cell.data().toString().isEmpty())
                local_schedule->setData(cell, QString::fromStdString(module->default_resource), Qt::EditRole);
            const ResourceChoice choice = ResourceChoice::forModule(
                *module, cell.data().toString(), connection.receiveQueue(), connection.sendQueue());
            const std::optional<QString> chosen = choose_resource(this, choice);
            if (chosen && cell.isValid()) {
                local_schedule->setData(cell, *chosen, Qt::EditRole);
                ls_changed = true;
            }
            break;
        }
        case LocalScheduleFile::Script: {
            QFlags<QDir::Filter> filter = DialogFileSelector::directoriesAndFiles;
            DialogFileSelector chooser(this, &filter);
            if (chooser.exec() == QDialog::Accepted && cell.isValid()) {
                local_schedule->setData(cell, chooser.getSelectedPath(), Qt::EditRole);
                ls_changed = true;
            }
            break;
        }
        default:
            ui->tableViewLocalSchedule->edit(cell);
            ls_changed = true;
            break;
        }
    });
    showPendingEdits();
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
    ls_lines.clear();
    ls_changed = false;
    showPendingEdits();
    // The file is read at once; the refresh keeps it up to date.
    local_schedule->removeRows(0, local_schedule->rowCount());
    load_local_schedule_tab();
}

// --- Local restriction lists ---

const hv_module* MainWindow::selected_restriction_module() const
{
    return module_named(ui->comboLRL_resourceType->currentText());
}

void MainWindow::load_restriction_list_tab()
{
    load_LRL(parse_local_restriction_list());
}

QStringList MainWindow::parse_local_restriction_list()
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
        return {};
    }
    const QString path = RestrictionListFile::path(module->system_name);
    const LocalPolicyFile::Reading reading = RestrictionListFile::read(path);
    if (reading.exists && !reading.opened) {
        tell(tr("Can't open: ") + path);
        return {};
    }
    lrl_told_failure_.clear();
    return reading.lines;
}

void MainWindow::load_LRL(QStringList lines)
{
    const hv_module* module = selected_restriction_module();
    const QString shown = module ? QString::fromStdString(module->system_name) : QString();
    // Unsaved edits of the list shown stay; another module's list is shown
    // only once they are saved or dropped (the module switch asks, and the
    // refresh goes on while it asks, with the new module in the combo box).
    if (lrl_changed || (shown == lrl_module && lines == lrl_lines))
        return;
    // Nor is an entry replaced while the user types into it.
    for (const QWidget* editor : ui->listViewLRL->viewport()->findChildren<QWidget*>()) {
        if (editor->isVisible())
            return;
    }
    lrl_module = shown;
    lrl_lines = lines;
    lrl_model.removeRows(0, lrl_model.rowCount());
    for (const QString& line : lines)
        lrl_model.appendRow(new QStandardItem(line));
}

void MainWindow::on_comboLRL_resourceType_currentIndexChanged(const QString&)
{
    const hv_module* module = selected_restriction_module();
    const QString chosen = module ? QString::fromStdString(module->system_name) : QString();
    if (lrl_changed && chosen != lrl_module) {
        // The edits belong to the list shown: they are saved into its own
        // module's file first, or dropped when the user says so.
        if (saveRestrictionList() == SaveOutcome::Failed) {
            // Kept: the list shown stays that of its module.
            for (const hv_module& shown : modules) {
                if (QString::fromStdString(shown.system_name) == lrl_module) {
                    const QSignalBlocker blocker(ui->comboLRL_resourceType);
                    ui->comboLRL_resourceType->setCurrentText(QString::fromStdString(shown.name));
                    break;
                }
            }
            return;
        }
    }
    load_LRL(parse_local_restriction_list());
}

MainWindow::SaveOutcome MainWindow::saveRestrictionList()
{
    DialogYesNo ask(this, tr("Save local restricrion list?"));
    if (ask.exec() != QDialog::Accepted) {
        lrl_changed = false;
        showPendingEdits();
        return SaveOutcome::Dropped;
    }

    // The file of the module whose list is shown, whatever the combo box
    // says by now.
    QString module = lrl_module;
    if (module.isEmpty()) {
        const hv_module* selected = selected_restriction_module();
        module = selected ? QString::fromStdString(selected->system_name) : QString();
    }
    const QString path = module.isEmpty() ? QString() : RestrictionListFile::path(module.toStdString());

    QStringList entries;
    for (int row = 0; row < lrl_model.rowCount(); ++row)
        entries.append(lrl_model.item(row)->text());
    int faulty = -1;
    const QString problem = RestrictionListFile::problem(entries, &faulty);
    if (!problem.isEmpty()) {
        ui->listViewLRL->setCurrentIndex(lrl_model.index(faulty, 0));
        showError(problem + QLatin1Char(' ') + tr("The restriction list is not saved."));
        return SaveOutcome::Failed;
    }
    if (path.isEmpty()) {
        showError(tr("Can't open: ") + path);
        return SaveOutcome::Failed;
    }

    const SaveOutcome outcome = write_local_file(
        path, RestrictionListFile::content(entries),
        tr("The restriction list file holds bytes that are not UTF-8 text (shown as �) or lines too "
           "long to be entries (not shown). Saving does not keep them; the backup copy does. Write the file "
           "anyway?"),
        // This message names the list, not its copy.
        [this, path](const QString&) {
            return tr("Can't make copy of local restriction list file: ") + path;
        });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    lrl_changed = false;
    showPendingEdits();
    return SaveOutcome::Saved;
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
    lrl_changed = false;
    lrl_lines.clear();
    lrl_module.clear();
    // Asked for by the user: a list that cannot be read is told again.
    lrl_told_failure_.clear();
    showPendingEdits();
    // The chosen module's list is read at once, as the refresh reads it.
    load_restriction_list_tab();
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
            *module, entry.data().toString(), connection.receiveQueue(), connection.sendQueue());
        const std::optional<QString> chosen = choose_resource(this, choice);
        if (chosen && entry.isValid()) {
            lrl_model.setData(entry, *chosen, Qt::EditRole);
            lrl_changed = true;
        }
    });
    showPendingEdits();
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
