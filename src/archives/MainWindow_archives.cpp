// The Archives tab: its lists, its refresh, its context menu and what is
// done to an archive.

#include "MainWindow.h"

#include "ArchiveCells.h"
#include "ui_MainWindow.h"

#include <QStringList>

#include <iostream>

namespace {

const char moduleNotSupported[] = "MODULE NOT SUPPORTED BY CLIENT";

} // namespace

void MainWindow::load_archives_tab(bool force)
{
    if (!autonomous_mode) {
        ask_archives_list();
        loadArchviesTable(force);
        return;
    }
    // The autonomous list is fetched only when the service says its queue
    // changed since the last load, even for a forced reload.
    if (autonomous_queue_time >= ask_autonomous_queue_changed())
        return;
    ask_autonomous_archives_list();
    autonomous_queue_time = std::time(nullptr);
    loadAutonomousArchviesTable(force);
    unsigned long capacity = 0;
    unsigned long free = 0;
    if (!ask_autonomous_queue_info(capacity, free))
        return;
    const QString used =
        capacity != 0
            ? QString::number(100.0 * (1.0 - double(free) / double(capacity)), 'f', 2) + QStringLiteral("%")
            : QStringLiteral("0%");
    mode_label.setText(tr("Autonomous mode") + tr(". Storage capacity: ") +
                       QString::number(double(capacity >> 30), 'f', 2) + tr(" Gb") + tr(" used: ") + used);
}

void MainWindow::ask_archives_list()
{
    std::string reply;
    const MessageChannel::Result result =
        channel().fetchList("GET ARCHIVE LIST:all", "FOUND ARCHIVES: ", reply, archives);
    if (result == MessageChannel::Result::UnexpectedReply) {
        if (MessageChannel::startsWith(reply, moduleNotSupported))
            showError(tr("Module is not supported by this client: ") + QStringLiteral("all"));
        else
            showError(tr("Wrong message from Halvane client: ") + QString::fromStdString(reply));
        return;
    }
    showExchangeFailure(result);
}

void MainWindow::ask_autonomous_archives_list()
{
    std::string reply;
    const MessageChannel::Result result = channel().fetchList(
        "GET ARCHIVE LIST:all", "FOUND AUTONOMOUS ARCHIVES: ", reply, autonomous_archives);
    switch (result) {
    case MessageChannel::Result::Ok:
        return;
    case MessageChannel::Result::UnexpectedReply:
        if (MessageChannel::startsWith(reply, moduleNotSupported))
            std::cerr << "Module all is not supported by this client" << std::endl;
        else
            showError(tr("Wrong message from Halvane client: ") + QString::fromStdString(reply));
        return;
    case MessageChannel::Result::SendFailed:
        std::cerr << sendFailureSentence << std::endl;
        return;
    default:
        std::cerr << receiveFailureSentence << std::endl;
        return;
    }
}

void MainWindow::loadArchviesTable(bool force)
{
    const std::string host = get_nodename();
    bool otherHost = false;
    for (const hv_archive_short& a : archives) {
        if (a.get_client_hostname() != host) {
            otherHost = true;
            break;
        }
    }
    if (!force) {
        std::vector<_archive> snapshot;
        snapshot.reserve(archives.size());
        for (const hv_archive_short& a : archives)
            snapshot.push_back({a.get_id(), a.verification_status_str()});
        if (snapshot == archive_rows)
            return;
        archive_rows = std::move(snapshot);
    }

    archives_model.clear();
    updateTranslations(&archives_model, AR_strings);
    QTableView* view = ui->tableViewArchives;
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, false);
    view->setColumnHidden(model_client_archives_in_repository::ClientColumn, false);
    if (archives.empty())
        return;
    fillRows(&archives_model, ArchiveCells::repositoryRows(archives, tr("yes"), tr("no")));
    view->resizeColumnsToContents();
    view->setColumnHidden(model_client_archives_in_repository::NameColumn, true);
    if (!otherHost)
        view->setColumnHidden(model_client_archives_in_repository::ClientColumn, true);
}

void MainWindow::loadAutonomousArchviesTable(bool force)
{
    if (!force) {
        std::vector<_a_archive> snapshot;
        snapshot.reserve(autonomous_archives.size());
        for (const autonomous_archive_short& a : autonomous_archives)
            snapshot.push_back({a.id()});
        if (snapshot == autonomous_archive_rows)
            return;
        autonomous_archive_rows = std::move(snapshot);
    }
    autonomous_archives_model.clear();
    updateTranslations(&autonomous_archives_model, AutoAR_strings);
    fillRows(&autonomous_archives_model, ArchiveCells::autonomousRows(autonomous_archives));
    ui->tableViewArchives->resizeColumnsToContents();
}

std::int64_t MainWindow::ask_autonomous_queue_changed()
{
    static const char keyword[] = "AUTONOMOUS QUEUE WAS CHANGED AT:";
    std::string reply;
    const MessageChannel::Result result =
        channel().request("WHEN AUTONOMOUS QUEUE CHANGED", reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return 0;
    }
    if (!MessageChannel::startsWith(reply, keyword))
        return 0;
    try {
        return std::stoll(reply.substr(sizeof(keyword) - 1), nullptr, 10);
    } catch (const std::exception&) {
        // No number after the keyword: as unknown as a wrong reply.
        return 0;
    }
}

bool MainWindow::ask_autonomous_queue_info(unsigned long& capacity, unsigned long& free)
{
    static const char keyword[] = "AUTONOMOUS QUEUE INFO:";
    std::string reply;
    const MessageChannel::Result result =
        channel().request("GET AUTONOMOUS QUEUE INFO", reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    if (!MessageChannel::startsWith(reply, keyword))
        return false;
    const QStringList fields =
        QString::fromStdString(reply.substr(sizeof(keyword) - 1)).split(QLatin1Char(':'));
    bool capacityRead = false;
    const unsigned long readCapacity = fields.value(0).trimmed().toULong(&capacityRead);
    if (!capacityRead)
        return false;
    bool freeRead = false;
    const unsigned long readFree = fields.size() > 1 ? fields[1].trimmed().toULong(&freeRead) : 0;
    if (fields.size() > 1 && !freeRead)
        return false;
    capacity = readCapacity;
    if (freeRead)
        free = readFree;
    return true;
}

void MainWindow::slotCustomMenuRequestedAR(QPoint) {}

void MainWindow::slotUrgentBackupItemAR() {}

void MainWindow::slotDeleteItemAR() {}

void MainWindow::slotVerifyItemAR() {}

void MainWindow::slotReloadAR()
{
    load_tables(true);
}
