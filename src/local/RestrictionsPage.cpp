#include "RestrictionsPage.h"

#include "DialogYesNo.h"
#include "FileStamp.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ui_RestrictionsPage.h"

#include <QInputDialog>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QSignalBlocker>
#include <QtGlobal>

#include <algorithm>

const std::array<const char*, 2> RestrictionsPage::LRL_strings{
    QT_TRANSLATE_NOOP("RestrictionsPage", "Block device"),
    QT_TRANSLATE_NOOP("RestrictionsPage", "File system"),
};

RestrictionsPage::RestrictionsPage(QWidget* parent) : LocalFilePage(parent), ui(new Ui_RestrictionsPage)
{
    ui->setupUi(this);
}

RestrictionsPage::~RestrictionsPage()
{
    delete ui;
}

void RestrictionsPage::createViews()
{
    ui->listViewLRL->setModel(&lrl_model);
    ui->listViewLRL->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->listViewLRL, &QWidget::customContextMenuRequested, this,
            &RestrictionsPage::slotCustomMenuRequestedLRL);
    // An entry edited in place is an edit like any other. Filling the list
    // and Add append items made with their text, which changes no item.
    connect(&lrl_model, &QStandardItemModel::itemChanged, this, [this] { setChanged(true); });
}

void RestrictionsPage::applyCapabilities()
{
    // Restrictions added while no module was known belong to none: they
    // stay on screen, with no module chosen, until the user saves them into
    // a list of their choice.
    const bool moduleless_edits = changed_ && lrl_module.isEmpty();
    {
        // The list of the first module is read once the box is filled.
        const QSignalBlocker blocker(ui->comboLRL_resourceType);
        ui->comboLRL_resourceType->clear();
        for (const hv_module& module : capabilities_->modules())
            ui->comboLRL_resourceType->addItem(QString::fromStdString(module.name), QVariant());
        if (moduleless_edits)
            ui->comboLRL_resourceType->setCurrentIndex(-1);
    }
    if (!capabilities_->modules().empty() && !moduleless_edits)
        on_comboLRL_resourceType_currentIndexChanged(ui->comboLRL_resourceType->currentText());
}

TabPage::ActionRow RestrictionsPage::actionRow()
{
    ActionRow row;
    row.add = {tr("&Add restriction..."), [this] { slotAddItemLRL(); }};
    row.remove = {tr("&Delete restriction"), [this] { slotDeleteItemLRL(); }};
    row.save = {tr("&Save restrictions"), [this] { slotSaveLRL(); }};
    row.reload.handler = [this] { slotReloadLRL(); };
    return row;
}

void RestrictionsPage::updateActions(const MenuActions& actions)
{
    actions.remove->setEnabled(hasSelection(ui->listViewLRL));
}

const hv_module* RestrictionsPage::selected_restriction_module() const
{
    return module_named(ui->comboLRL_resourceType->currentText());
}

void RestrictionsPage::loadLocalFile()
{
    // Nothing is shown before the views are made. Pending edits stay on
    // screen whatever the file holds; the save reads it again.
    if (ui->listViewLRL->model() != &lrl_model || changed_ || editorOpen(ui->listViewLRL))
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

std::optional<LocalPolicyFile::Reading> RestrictionsPage::parse_local_restriction_list()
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
    tellIfIncomplete(path, reading);
    return reading;
}

void RestrictionsPage::load_LRL(const LocalPolicyFile::Reading& reading)
{
    const hv_module* module = selected_restriction_module();
    const QString shown = module ? QString::fromStdString(module->system_name) : QString();
    // Unsaved edits of the list shown stay; another module's list is shown
    // only once they are saved or dropped (the module switch asks, and the
    // refresh goes on while it asks, with the new module in the combo box).
    // Nor is an entry replaced while the user types into it.
    if (changed_ || editorOpen(ui->listViewLRL))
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

void RestrictionsPage::refill_restriction_list()
{
    lrl_filled = false;
    lrl_lines.clear();
    lrl_module.clear();
    setChanged(false);
    lrl_model.removeRows(0, lrl_model.rowCount());
    loadLocalFile();
}

void RestrictionsPage::on_comboLRL_resourceType_currentIndexChanged(const QString&)
{
    const hv_module* module = selected_restriction_module();
    const QString chosen = module ? QString::fromStdString(module->system_name) : QString();
    if (changed_ && chosen != lrl_module) {
        // The edits belong to the list shown: they are saved into its own
        // module's file first, or dropped when the user says so.
        if (save() == SaveOutcome::Failed) {
            // Kept: the list shown stays that of its module (none for edits
            // made before any module was known).
            const QSignalBlocker blocker(ui->comboLRL_resourceType);
            ui->comboLRL_resourceType->setCurrentIndex(-1);
            for (const hv_module& shown : capabilities_->modules()) {
                if (QString::fromStdString(shown.system_name) == lrl_module) {
                    ui->comboLRL_resourceType->setCurrentText(QString::fromStdString(shown.name));
                    break;
                }
            }
            return;
        }
    }
    loadLocalFile();
}

QList<RestrictionListFile::Entry> RestrictionsPage::restriction_entries() const
{
    QList<RestrictionListFile::Entry> entries;
    for (int row = 0; row < lrl_model.rowCount(); ++row)
        entries.append({sourceOf(lrl_model.item(row)), lrl_model.item(row)->text()});
    return entries;
}

LocalFilePage::SaveOutcome RestrictionsPage::save()
{
    // The edits go into the file of the module whose list is shown,
    // whatever the combo box says by now.
    QString question = tr("Save local restricrion list?");
    // The file as the user agrees to write over it, when it is no longer the
    // one shown.
    std::optional<LocalPolicyFile::Reading> writtenOver;
    if (lrl_filled && !lrl_module.isEmpty()) {
        const LocalPolicyFile::Reading onDisk =
            RestrictionListFile::read(RestrictionListFile::path(lrl_module.toStdString()));
        if (changedSince(lrl_base, onDisk)) {
            question = tr("The restriction list file was changed on disk after it was shown. Saving writes the "
                          "list over that change; the copy of the file keeps it.") +
                       QStringLiteral("\n\n") + question;
            if (onDisk.opened || !onDisk.exists)
                writtenOver = onDisk;
        }
    }
    DialogYesNo ask(window(), question);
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

    if (base.exists && !base.complete) {
        // Writing it would leave out what was not read.
        showError(readOnlyReason(path) + QLatin1Char(' ') + tr("The restriction list is not saved."));
        return SaveOutcome::Failed;
    }
    bool lossy = false;
    for (const RestrictionListFile::Entry& entry : entries)
        lossy = lossy || (!RestrictionListFile::unchanged(base, entry) && rewritesBytesNotRead(base, entry.source));
    const SaveOutcome outcome = write_local_file(
        path, writtenOver ? *writtenOver : base, RestrictionListFile::content(base, entries),
        lossy ? tr("An entry you changed was read from bytes that are not UTF-8 text (shown as �). Saving "
                   "writes it as it is shown; the backup copy keeps the bytes it had. Write the file anyway?")
              : QString(),
        // This message names the list, not its copy.
        [path](const QString&) { return tr("Can't make copy of local restriction list file: ") + path; });
    if (outcome != SaveOutcome::Saved)
        return outcome;
    // The list shows what the chosen module's file holds now.
    refill_restriction_list();
    return SaveOutcome::Saved;
}

std::optional<QString> RestrictionsPage::ask_restriction_module()
{
    const std::vector<hv_module>& modules = capabilities_->modules();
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
        window(), tr("Local restrictions"),
        tr("These restrictions were added before the modules were known. Add them to the list of which module?"),
        names, current, false, &chosen);
    const hv_module* module = chosen ? module_named(name) : nullptr;
    if (!module)
        return std::nullopt;
    return QString::fromStdString(module->system_name);
}

void RestrictionsPage::slotCustomMenuRequestedLRL(QPoint pos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &RestrictionsPage::slotAddItemLRL);
    menu->addAction(tr("&Delete"), this, &RestrictionsPage::slotDeleteItemLRL);
    menu->addAction(tr("&Save"), this, &RestrictionsPage::slotSaveLRL);
    menu->popup(ui->listViewLRL->viewport()->mapToGlobal(pos));
}

void RestrictionsPage::slotAddItemLRL()
{
    const hv_module* module = selected_restriction_module();
    const QString text =
        module && module->filesystem ? QString::fromStdString(module->default_resource) : QString();
    lrl_model.appendRow(new QStandardItem(text));
    ui->listViewLRL->setCurrentIndex(lrl_model.index(lrl_model.rowCount() - 1, 0));
    setChanged(true);
}

void RestrictionsPage::slotDeleteItemLRL()
{
    const QPersistentModelIndex current(ui->listViewLRL->currentIndex());
    DialogYesNo ask(window(), tr("Delete restriction?"));
    if (ask.exec() != QDialog::Accepted)
        return;
    if (current.isValid())
        lrl_model.removeRow(current.row());
    setChanged(true);
}

void RestrictionsPage::slotSaveLRL()
{
    save();
}

void RestrictionsPage::slotReloadLRL()
{
    if (changed_) {
        DialogYesNo ask(window(), tr("Drop the changes of the restriction list that are not saved?"));
        if (ask.exec() != QDialog::Accepted)
            return;
    }
    // Asked for by the user: a list that cannot be read is told again.
    lrl_told_failure_.clear();
    refill_restriction_list();
}

void RestrictionsPage::on_listViewLRL_doubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QPersistentModelIndex entry(index);
    const hv_module* module = selected_restriction_module();
    if (!module)
        return;
    if (module->filesystem && entry.data().toString().isEmpty())
        lrl_model.setData(entry, QString::fromStdString(module->default_resource), Qt::EditRole);
    const std::optional<QString> chosen = chooseResource(*module, entry.data().toString());
    if (chosen && entry.isValid())
        lrl_model.setData(entry, *chosen, Qt::EditRole);
}
