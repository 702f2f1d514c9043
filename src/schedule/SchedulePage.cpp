// The Schedule tab: the global schedule rules that concern this client.

#include "SchedulePage.h"

#include "ClientSession.h"
#include "DialogInfo.h"
#include "DialogLink.h"
#include "Dialog_Client_Rules_in_GS_Add.h"
#include "RuleCells.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceRequests.h"
#include "ui_SchedulePage.h"

#include <QAction>
#include <QMenu>
#include <QtGlobal>

const std::array<const char*, 15> SchedulePage::GS_strings{
    QT_TRANSLATE_NOOP("SchedulePage", "Id"),
    QT_TRANSLATE_NOOP("SchedulePage", "Rule name"),
    QT_TRANSLATE_NOOP("SchedulePage", "Storage\n capacity, GB"),
    QT_TRANSLATE_NOOP("SchedulePage", "Min"),
    QT_TRANSLATE_NOOP("SchedulePage", "Hour"),
    QT_TRANSLATE_NOOP("SchedulePage", "Day of\n month"),
    QT_TRANSLATE_NOOP("SchedulePage", "Month"),
    QT_TRANSLATE_NOOP("SchedulePage", "Day of\n week"),
    QT_TRANSLATE_NOOP("SchedulePage", "Validity\n start period"),
    QT_TRANSLATE_NOOP("SchedulePage", "Validity\n end period"),
    QT_TRANSLATE_NOOP("SchedulePage", "Resource\n type"),
    QT_TRANSLATE_NOOP("SchedulePage", "Resource"),
    QT_TRANSLATE_NOOP("SchedulePage", "Backup type"),
    QT_TRANSLATE_NOOP("SchedulePage", "Crypto"),
    QT_TRANSLATE_NOOP("SchedulePage", "Status of rule"),
};

SchedulePage::SchedulePage(QWidget* parent) : TabPage(parent), ui(new Ui_SchedulePage)
{
    ui->setupUi(this);
}

SchedulePage::~SchedulePage()
{
    delete ui;
}

void SchedulePage::createViews()
{
    ui->tableViewGlobalSchedule->setModel(&rules_model);
    commonViewSettings(ui->tableViewGlobalSchedule);
    connect(ui->tableViewGlobalSchedule, &QWidget::customContextMenuRequested, this,
            &SchedulePage::slotCustomMenuRequestedGS);
}

TabPage::ActionRow SchedulePage::actionRow()
{
    ActionRow row;
    row.add = {tr("&Add rule..."), [this] { slotAddItemGS(); }};
    row.remove = {tr("&Delete rule"), [this] { slotDeleteItemGS(); }};
    row.reload.handler = [this] { slotReloadGS(); };
    return row;
}

void SchedulePage::updateActions(const MenuActions& actions)
{
    if (capabilities_->autonomous())
        return;
    actions.remove->setEnabled(hasSelection(ui->tableViewGlobalSchedule));
}

void SchedulePage::applyMode()
{
    ui->tableViewGlobalSchedule->setModel(capabilities_->autonomous() ? nullptr : &rules_model);
}

// A cleared table forgets what it showed, so that the same list, once it
// comes again, fills it; the list goes too.
void SchedulePage::clearLists()
{
    rules_model.clear();
    rule_rows.reset();
    rules.clear();
    rules_payload.reset();
}

void SchedulePage::retranslateHeaders()
{
    setHeaders(&rules_model, GS_strings);
    // The words and headers of the other language have other widths.
    ui->tableViewGlobalSchedule->resizeColumnsToContents();
}

void SchedulePage::preparePlan(RefreshCycle::Plan& plan) const
{
    plan.shownPayload = rules_payload;
    plan.prepareTable = [shown = rule_rows, rebuild = plan.rebuild](RefreshCycle::Result& result) {
        if (RefreshCycle::changed(result.rules))
            result.prepared = prepareTable(result.rules->list, shown, rebuild);
    };
}

void SchedulePage::applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
{
    (void)plan;
    if (capabilities_->autonomous() || !result.rules)
        return;
    // The same bytes as the list shown: nothing to compare.
    if (operations_->reportShownList(*result.rules, rules, rules_payload) || force)
        loadScheduleTable(force, result.prepared);
}

PreparedTable<SchedulePage::_rule> SchedulePage::prepareTable(const std::vector<global_rule_short>& rules,
                                                              PreparedTable<_rule>::Snapshot shown,
                                                              bool rebuild)
{
    return PreparedTable<_rule>::make(
        rules, std::move(shown), rebuild,
        [](const std::vector<global_rule_short>& list, const std::vector<_rule>& rows) {
            return RuleCells::sameSnapshot(list, rows);
        },
        [](const std::vector<global_rule_short>& list) { return RuleCells::snapshot<_rule>(list); },
        [](const std::vector<global_rule_short>& list) { return RuleCells::table(list); });
}

void SchedulePage::loadScheduleTable(bool force, std::any& prepared)
{
    // Made on the session's thread, or here when nothing was prepared for
    // the table shown.
    if (!PreparedTable<_rule>::show(prepared, rule_rows, rules_model,
                                    [&] { return prepareTable(rules, rule_rows, force); }))
        return;
    setHeaders(&rules_model, GS_strings);
    if (!rules.empty())
        ui->tableViewGlobalSchedule->resizeColumnsToContents();
}

void SchedulePage::slotCustomMenuRequestedGS(QPoint pos)
{
    if (capabilities_->autonomous())
        return;
    // A new menu for every request, gone once it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &SchedulePage::slotAddItemGS);
    menu->addAction(tr("&Delete"), this, &SchedulePage::slotDeleteItemGS);
    menu->addAction(tr("Re&load"), this, &SchedulePage::slotReloadGS);
    menu->popup(ui->tableViewGlobalSchedule->viewport()->mapToGlobal(pos));
}

void SchedulePage::slotAddItemGS()
{
    if (capabilities_->autonomous())
        return;
    if (!operations_->session().hasLock())
        return;
    // The dialog may stay open for as long as the user likes: it and its
    // chooser take the lock for each of their exchanges only.
    DialogLink link(*operations_);
    if (!link)
        return;
    Dialog_Client_Rules_in_GS_Add dialog(window(), link.receiveQueue(), link.sendQueue(),
                                         capabilities_->modulesPointer(), capabilities_->cryptoAlgorithms(),
                                         &link);
    dialog.setResourceChooser(operations_->resourceChooser());
    dialog.exec();
}

std::optional<unsigned int> SchedulePage::selected_rule_id() const
{
    const QTableView* view = ui->tableViewGlobalSchedule;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel() ||
        !view->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return std::nullopt;
    bool number = false;
    const unsigned int id = current.siblingAtColumn(model_client_rules_in_gs::IdColumn)
                                .data()
                                .toString()
                                .trimmed()
                                .toUInt(&number);
    if (!number)
        return std::nullopt;
    return id;
}

bool SchedulePage::rule_listed(unsigned int id) const
{
    for (int row = 0; row < rules_model.rowCount(); ++row) {
        if (rules_model.storedText(row, model_client_rules_in_gs::IdColumn).trimmed() == QString::number(id))
            return true;
    }
    return false;
}

void SchedulePage::slotDeleteItemGS()
{
    if (capabilities_->autonomous())
        return;
    // The rule is taken as the user chose it, before the question: while it
    // is open the refresh may rebuild the table under it.
    const std::optional<unsigned int> id = selected_rule_id();
    if (!id)
        return;
    // A rule that left the schedule meanwhile is not asked for by its old
    // id: the server may have given that id to another rule.
    const auto stillListed = [this, id] {
        if (rule_listed(*id))
            return true;
        DialogInfo gone(window(),
                        tr("The rule is no longer in the global schedule, nothing was deleted. Rule id: ") +
                            QString::number(*id));
        gone.exec();
        return false;
    };
    operations_->confirmed_exchange(tr("Delete rule id %1?").arg(*id), stillListed,
                                    [this, id] { delete_rule_from_gs_request(static_cast<int>(*id)); });
}

void SchedulePage::delete_rule_from_gs_request(int id)
{
    std::string reply;
    const MessageChannel::Result result = operations_->channel().request(
        ServiceRequests::deleteRule(static_cast<unsigned int>(id)), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_->showExchangeFailure(result);
        return;
    }
    // The service's own words, as it sent them.
    const QString text = QString::fromUtf8(reply.data(), static_cast<int>(reply.size()));
    if (ServiceReplies::ruleDeletionUnderReview(reply)) {
        DialogInfo info(window(), text);
        info.exec();
        return;
    }
    operations_->showError(text);
}

void SchedulePage::slotReloadGS()
{
    if (capabilities_->autonomous())
        return;
    emit reloadRequested();
}
