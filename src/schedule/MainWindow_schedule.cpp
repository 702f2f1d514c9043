// The Schedule tab: the global schedule rules that concern this client.

#include "MainWindow.h"

#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Dialog_Client_Rules_in_GS_Add.h"
#include "RuleCells.h"
#include "ServiceRequests.h"
#include "ui_MainWindow.h"

#include <QMenu>

void MainWindow::loadScheduleTable(bool force)
{
    if (!force) {
        if (RuleCells::sameSnapshot(rules, rule_rows))
            return;
        rule_rows = RuleCells::snapshot<_rule>(rules);
    }
    rules_model.clear();
    updateTranslations(&rules_model, GS_strings);
    if (rules.empty())
        return;
    RuleCells::fill(rules_model, rules);
    ui->tableViewGlobalSchedule->resizeColumnsToContents();
}

void MainWindow::slotCustomMenuRequestedGS(QPoint pos)
{
    if (autonomous_mode)
        return;
    // A new menu for every request, gone once it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add"), this, &MainWindow::slotAddItemGS);
    menu->addAction(tr("&Delete"), this, &MainWindow::slotDeleteItemGS);
    menu->addAction(tr("Re&load"), this, &MainWindow::slotReloadGS);
    menu->popup(ui->tableViewGlobalSchedule->viewport()->mapToGlobal(pos));
}

void MainWindow::slotAddItemGS()
{
    if (autonomous_mode)
        return;
    // The dialog exchanges over this connection while it is open, so the
    // lock and the queues are held until it closes.
    greeted_exchange([this] {
        Dialog_Client_Rules_in_GS_Add dialog(this, session_.queues().receiveQueue(), session_.queues().sendQueue(),
                                             &modules, crypto_algorithms, &session_);
        dialog.setResourceChooser(&MainWindow::choose_resource);
        dialog.exec();
    });
}

std::optional<unsigned int> MainWindow::selected_rule_id() const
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

bool MainWindow::rule_listed(unsigned int id) const
{
    for (int row = 0; row < rules_model.rowCount(); ++row) {
        if (rules_model.item(row, model_client_rules_in_gs::IdColumn)->text().trimmed() ==
            QString::number(id))
            return true;
    }
    return false;
}

void MainWindow::slotDeleteItemGS()
{
    if (autonomous_mode)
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
        DialogInfo gone(this,
                        tr("The rule is no longer in the global schedule, nothing was deleted. Rule id: ") +
                            QString::number(*id));
        gone.exec();
        return false;
    };
    confirmed_exchange(tr("Delete rule id ") + QString::number(*id) + QStringLiteral("?"), stillListed,
                       [this, id] { delete_rule_from_gs_request(static_cast<int>(*id)); });
}

void MainWindow::delete_rule_from_gs_request(int id)
{
    std::string reply;
    const MessageChannel::Result result = channel().request(
        ServiceRequests::deleteRule(static_cast<unsigned int>(id)), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return;
    }
    // The service's own words, as it sent them.
    const QString text = QString::fromUtf8(reply.data(), static_cast<int>(reply.size()));
    if (ServiceReplies::ruleDeletionUnderReview(reply)) {
        DialogInfo info(this, text);
        info.exec();
        return;
    }
    showError(text);
}

void MainWindow::slotReloadGS()
{
    if (autonomous_mode)
        return;
    reload_tables();
}
