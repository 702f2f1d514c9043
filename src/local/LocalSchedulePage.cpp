#include "LocalSchedulePage.h"

#include "ComboBoxDelegate.h"
#include "DialogFileSelector.h"
#include "DialogYesNo.h"
#include "FileStamp.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "SystemLayout.h"
#include "local_schedule_model.h"
#include "ui_LocalSchedulePage.h"

#include <QMenu>
#include <QPersistentModelIndex>
#include <QtGlobal>

namespace {

QString localSchedulePath()
{
    return QString::fromStdString(SystemLayout::path("etc/halvane.lsf"));
}

} // namespace

const std::array<const char*, 11> LocalSchedulePage::LS_strings{
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Resource type"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Minute"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Hour"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Day of month"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Month"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Day of week"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Resource"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Type"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Crypt"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Script"),
    QT_TRANSLATE_NOOP("LocalSchedulePage", "Name of rule"),
};

LocalSchedulePage::LocalSchedulePage(QWidget* parent) : LocalFilePage(parent), ui(new Ui_LocalSchedulePage)
{
    ui->setupUi(this);
}

LocalSchedulePage::~LocalSchedulePage()
{
    delete ui;
}

// The view and its editors; the module and algorithm choices follow once
// the service has told them (applyCapabilities).
void LocalSchedulePage::createViews()
{
    local_schedule = std::make_unique<local_schedule_model>(this, capabilities_->modulesPointer());
    ui->tableViewLocalSchedule->setModel(local_schedule.get());
    commonViewSettings(ui->tableViewLocalSchedule);
    connect(ui->tableViewLocalSchedule, &QWidget::customContextMenuRequested, this,
            &LocalSchedulePage::slotCustomMenuRequestedLS);

    // The combo boxes offer what a cell stores (a month or a day of the week
    // as its number, a module by its system name), each choice shown as the
    // table shows it, in the interface language. Modules and algorithms
    // follow once the service has told them.
    for (std::size_t i = 0; i < editor_columns_.size(); ++i) {
        delegates_[i] = new ComboBoxDelegate(this, nullptr);
        local_schedule->configureEditor(delegates_[i], editor_columns_[i]);
        ui->tableViewLocalSchedule->setItemDelegateForColumn(editor_columns_[i], delegates_[i]);
    }
    // Whatever the user stores into a cell marks the table; filling it from
    // the file changes no item.
    connect(local_schedule.get(), &QStandardItemModel::itemChanged, this, [this] { setChanged(true); });

    local_schedule->clear();
    setHeaders(local_schedule.get(), LS_strings);
}

void LocalSchedulePage::applyCapabilities()
{
    // The module and algorithm columns offer what the service has.
    local_schedule->setModules(capabilities_->modules());
    local_schedule->setAlgorithms(capabilities_->cryptoAlgorithms());
    for (std::size_t i = 0; i < editor_columns_.size(); ++i)
        local_schedule->configureEditor(delegates_[i], editor_columns_[i]);
}

void LocalSchedulePage::retranslateHeaders()
{
    if (local_schedule)
        setHeaders(local_schedule.get(), LS_strings);
    // The words and headers of the other language have other widths.
    ui->tableViewLocalSchedule->resizeColumnsToContents();
    showFileState();
}

TabPage::ActionRow LocalSchedulePage::actionRow()
{
    ActionRow row;
    row.add = {tr("&Add rule..."), [this] { slotAddItemLS(); }};
    row.remove = {tr("&Delete rule"), [this] { slotDeleteItemLS(); }};
    row.save = {tr("&Save local schedule"), [this] { slotSaveLS(); }};
    row.reload.handler = [this] { slotReloadLS(); };
    return row;
}

void LocalSchedulePage::updateActions(const MenuActions& actions)
{
    actions.remove->setEnabled(hasSelection(ui->tableViewLocalSchedule));
}

void LocalSchedulePage::leave()
{
    if (hasSelection(ui->tableViewLocalSchedule))
        ui->tableViewLocalSchedule->closePersistentEditor(ui->tableViewLocalSchedule->currentIndex());
}

void LocalSchedulePage::loadLocalFile()
{
    // Nothing read would be shown while edits wait or a cell is being
    // edited; and a file that has not changed since the table was filled
    // from it is not read again.
    if (!local_schedule || changed_ || editorOpen(ui->tableViewLocalSchedule))
        return;
    const QString path = localSchedulePath();
    if (filled_ && !told_failure_ && FileStamp::of(path).unchangedSince(base_.stamp))
        return;
    const LocalPolicyFile::Reading reading = LocalScheduleFile::read(path);
    if (reading.exists && !reading.opened) {
        // The table keeps what it shows; a save is refused until the file
        // can be read. Told once, not at every refresh.
        if (!told_failure_) {
            told_failure_ = true;
            showError(tr("Can't open: ") + path);
        }
        return;
    }
    told_failure_ = false;
    tellIfIncomplete(path, reading);
    file_state_ = !reading.exists          ? FileState::Missing
                  : reading.lines.isEmpty() ? FileState::NoRules
                                            : FileState::Rules;
    showFileState();
    loadLocalScheduleTable(reading);
}

void LocalSchedulePage::showFileState()
{
    const QString path = localSchedulePath();
    QString text;
    switch (file_state_) {
    case FileState::Rules:
        break;
    case FileState::Missing:
        text = tr("The local schedule file %1 does not exist yet. Add rules here and save: the file is made, "
                  "with its usual header, where its directory can be written.")
                   .arg(path);
        break;
    case FileState::NoRules:
        text = tr("The local schedule file %1 holds no rules. Add rules here and save: they are written to "
                  "it.")
                   .arg(path);
        break;
    }
    ui->labelLocalScheduleFile->setText(text);
    ui->labelLocalScheduleFile->setVisible(!text.isEmpty());
}

void LocalSchedulePage::loadLocalScheduleTable(const LocalPolicyFile::Reading& reading)
{
    // Edits not yet saved stay on screen, also when the file changes
    // meanwhile: the save names the change, and its copy keeps the file.
    if (changed_ || editorOpen(ui->tableViewLocalSchedule))
        return;
    if (filled_ && !changedSince(base_, reading)) {
        base_.stamp = reading.stamp;
        return;
    }
    const bool sameRules = filled_ && reading.lines == lines_;
    base_ = reading;
    filled_ = true;
    if (sameRules)
        // Only lines that are no rules changed: the rows stand for the same
        // rules, and their selection stays.
        return;
    lines_ = reading.lines;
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

void LocalSchedulePage::refill_local_schedule()
{
    filled_ = false;
    lines_.clear();
    setChanged(false);
    local_schedule->removeRows(0, local_schedule->rowCount());
    loadLocalFile();
}

QList<LocalScheduleFile::Row> LocalSchedulePage::local_schedule_rows() const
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

LocalFilePage::SaveOutcome LocalSchedulePage::save()
{
    const QString path = localSchedulePath();
    const LocalPolicyFile::Reading onDisk = LocalScheduleFile::read(path);
    QString question = tr("Save local schedule?");
    if (filled_ && changedSince(base_, onDisk))
        question =
            tr("The local schedule file was changed on disk after it was shown. Saving writes the table "
               "over that change; the copy of the file keeps it.") +
            QStringLiteral("\n\n") + question;
    DialogYesNo ask(window(), question);
    if (ask.exec() != QDialog::Accepted) {
        // Dropped: the table shows the file again.
        refill_local_schedule();
        return SaveOutcome::Dropped;
    }

    if (!filled_) {
        // The table never showed the file's rules: writing it would erase
        // them.
        showError(tr("Can't open: ") + path + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }
    const QList<LocalScheduleFile::Row> rows = local_schedule_rows();
    int faulty = -1;
    const QString problem = LocalScheduleFile::problem(base_, rows, &faulty);
    if (!problem.isEmpty()) {
        ui->tableViewLocalSchedule->selectRow(faulty);
        showError(problem + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }

    if (!base_.complete) {
        // Writing it would leave out what was not read.
        showError(readOnlyReason(path) + QLatin1Char(' ') + tr("The local schedule is not saved."));
        return SaveOutcome::Failed;
    }
    bool lossy = false;
    for (const LocalScheduleFile::Row& row : rows)
        lossy =
            lossy || (!LocalScheduleFile::unchanged(base_, row) && rewritesBytesNotRead(base_, row.source));
    // The file as the user agreed to write over it: as shown, or as it is
    // now when the question said that it changed.
    const SaveOutcome outcome = write_local_file(
        path, (onDisk.opened || !onDisk.exists) ? onDisk : base_, LocalScheduleFile::content(base_, rows),
        lossy ? tr("A rule you changed was read from bytes that are not UTF-8 text (shown as �). Saving writes "
                   "it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?")
              : QString(),
        [](const QString& backup) { return tr("Can't make copy of local schedule file: ") + backup; });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    setChanged(false);
    // What was written is what the table now stands for.
    loadLocalFile();
    return SaveOutcome::Saved;
}

void LocalSchedulePage::on_tableViewLocalSchedule_doubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // The cell is followed by a persistent index: a chooser runs its own
    // event loop. Only the resource chooser needs the client service; the
    // other cells are edited here, also while it is away.
    const QPersistentModelIndex cell(index);
    switch (cell.column()) {
    case LocalScheduleFile::Resource: {
        const hv_module* module =
            module_named(cell.sibling(cell.row(), LocalScheduleFile::Module).data().toString());
        if (!module)
            break;
        if (module->filesystem && cell.data().toString().isEmpty())
            local_schedule->setData(cell, QString::fromStdString(module->default_resource), Qt::EditRole);
        const std::optional<QString> chosen = chooseResource(*module, cell.data().toString());
        if (chosen && cell.isValid())
            local_schedule->setData(cell, *chosen, Qt::EditRole);
        break;
    }
    case LocalScheduleFile::Script: {
        QFlags<QDir::Filter> filter = DialogFileSelector::directoriesAndFiles;
        DialogFileSelector chooser(window(), &filter);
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

void LocalSchedulePage::slotCustomMenuRequestedLS(QPoint pos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &LocalSchedulePage::slotAddItemLS);
    menu->addAction(tr("&Delete"), this, &LocalSchedulePage::slotDeleteItemLS);
    menu->addAction(tr("&Save"), this, &LocalSchedulePage::slotSaveLS);
    menu->addAction(tr("Re&load"), this, &LocalSchedulePage::slotReloadLS);
    menu->popup(ui->tableViewLocalSchedule->viewport()->mapToGlobal(pos));
}

void LocalSchedulePage::slotAddItemLS()
{
    // Without any module reported there is no module to suggest: the new
    // rule's module and resource stay empty (and the row red) until chosen.
    const std::vector<hv_module>& modules = capabilities_->modules();
    const hv_module* first = modules.empty() ? nullptr : &modules.front();
    const QStringList texts{first ? QString::fromStdString(first->system_name) : QString(),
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
    const int row = local_schedule->rowCount() - 1;
    ui->tableViewLocalSchedule->selectRow(row);
    ui->tableViewLocalSchedule->scrollTo(local_schedule->index(row, 0));
    setChanged(true);
}

void LocalSchedulePage::slotDeleteItemLS()
{
    // The row as the user chose it, before the question.
    const QPersistentModelIndex current(ui->tableViewLocalSchedule->currentIndex());
    DialogYesNo ask(window(), tr("Delete rule?"));
    if (ask.exec() != QDialog::Accepted)
        return;
    if (current.isValid())
        local_schedule->removeRow(current.row());
    setChanged(true);
}

void LocalSchedulePage::slotSaveLS()
{
    save();
}

void LocalSchedulePage::slotReloadLS()
{
    if (changed_) {
        DialogYesNo ask(window(), tr("Drop the changes of the local schedule that are not saved?"));
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    // Asked for by the user: a file that cannot be read is told again.
    told_failure_ = false;
    refill_local_schedule();
}
