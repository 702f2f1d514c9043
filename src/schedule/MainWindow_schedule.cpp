// The Schedule tab: the global schedule rules that concern this client.

#include "MainWindow.h"

#include "RuleCells.h"
#include "ServiceRequests.h"
#include "ui_MainWindow.h"

void MainWindow::load_schedule_tab(bool force)
{
    ask_rule_list();
    loadScheduleTable(force);
}

std::size_t MainWindow::ask_rule_list()
{
    // Fetched aside: a list that breaks on the way leaves the one shown.
    std::vector<global_rule_short> fetched;
    std::string reply;
    const MessageChannel::Result result =
        channel().fetchList(ServiceRequests::ruleList(), ServiceReplies::rulesKeyword, reply, fetched);
    if (result == MessageChannel::Result::UnexpectedReply) {
        showError(QString::fromStdString(reply));
        return 0;
    }
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return 0;
    }
    rules = std::move(fetched);
    return rules.size();
}

void MainWindow::loadScheduleTable(bool force)
{
    if (!force) {
        std::vector<_rule> snapshot = RuleCells::snapshot<_rule>(rules);
        if (snapshot == rule_rows)
            return;
        rule_rows = std::move(snapshot);
    }
    rules_model.clear();
    updateTranslations(&rules_model, GS_strings);
    if (rules.empty())
        return;
    fillRows(&rules_model, RuleCells::rows(rules));
    ui->tableViewGlobalSchedule->resizeColumnsToContents();
}

void MainWindow::slotCustomMenuRequestedGS(QPoint) {}

void MainWindow::slotAddItemGS() {}

void MainWindow::slotDeleteItemGS() {}

void MainWindow::slotReloadGS()
{
    load_tables(true);
}
