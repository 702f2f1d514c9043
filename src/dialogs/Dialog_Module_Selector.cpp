#include "Dialog_Module_Selector.h"
#include "ui_Dialog_Module_Selector.h"

#include "DialogInfo.h"
#include "Error_Dialog.h"
#include "MessageChannel.h"
#include "ServiceOperations.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItem>

Dialog_Module_Selector::Dialog_Module_Selector(QWidget* parent, Queue* receive, Queue* send,
                                               const QString& module, ExchangeRunner* runner)
    : QDialog(parent), ui(new Ui::Dialog_Module_Selector), receive_queue(receive), send_queue(send),
      runner_(runner), module(module)
{
    ui->setupUi(this);
    updateTitle();
    setupTable(get_resource_header_labels(module));
    createUI();
    // The rows are asked for even when the headings could not be had: the
    // model numbers the columns then.
    load_table();
}

Dialog_Module_Selector::~Dialog_Module_Selector()
{
    delete ui;
}

QString Dialog_Module_Selector::get_selected_resource() const
{
    return selected_resource;
}

void Dialog_Module_Selector::updateTitle()
{
    setWindowTitle(tr("Select ") + module);
}

void Dialog_Module_Selector::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

namespace {

// The module's name travels as UTF-8.
std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

QStringList Dialog_Module_Selector::get_resource_header_labels(const QString& module)
{
    QStringList labels;
    if (!receive_queue || !send_queue)
        return labels;
    const MessageChannel channel(receive_queue, send_queue, runner_);
    std::string reply;
    std::vector<std::string> list;
    const MessageChannel::Result result = channel.fetchList(ServiceRequests::moduleHeaderLabels(utf8(module)),
                                                            ServiceReplies::moduleHeaderLabelsKeyword, reply, list);
    switch (result) {
    case MessageChannel::Result::Ok:
        for (const std::string& label : list)
            labels << QString::fromStdString(label);
        return labels;
    case MessageChannel::Result::SendFailed:
        showError(
            tr("It looks like Halvane client doesn's work now. Unable to send message to Halvane client"));
        return labels;
    case MessageChannel::Result::UnexpectedReply:
        // The service's own explanation, shown as it came.
        showError(QString::fromStdString(reply));
        return labels;
    case MessageChannel::Result::Cancelled:
        // Given up by the user: nothing to tell.
        return labels;
    case MessageChannel::Result::PayloadLost:
    case MessageChannel::Result::Malformed:
        // It came, broken: told as what it is.
        showError(ServiceOperations::exchangeFailureText(result));
        return labels;
    case MessageChannel::Result::ReceiveFailed:
        break;
    }
    showError(
        tr("It looks like Halvane client doesn's work now. Unable to recieve message from Halvane client"));
    return labels;
}

void Dialog_Module_Selector::setupTable(const QStringList& labels)
{
    model.setHorizontalHeaderLabels(labels);
}

void Dialog_Module_Selector::createUI()
{
    ui->tableView->setModel(&model);
    ui->tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView->horizontalHeader()->setStretchLastSection(true);
    ui->tableView->setSortingEnabled(true);
    // The rows come in the service's order: no heading claims to sort them
    // until the user clicks one.
    ui->tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->tableView->resizeColumnsToContents();
}

int Dialog_Module_Selector::get_resource_list(std::vector<std::string>& list, const QString& module)
{
    list.clear();
    if (!receive_queue || !send_queue)
        return -1;
    const MessageChannel channel(receive_queue, send_queue, runner_);
    std::string reply;
    const MessageChannel::Result result = channel.fetchList(ServiceRequests::moduleResourceList(utf8(module)),
                                                            ServiceReplies::moduleResourceListKeyword, reply, list);
    switch (result) {
    case MessageChannel::Result::Ok:
        return static_cast<int>(list.size());
    case MessageChannel::Result::SendFailed:
        showError(
            tr("It looks like Halvane client doesn's work now. Unable to send message to Halvane client"));
        return -1;
    case MessageChannel::Result::UnexpectedReply:
        // The service answered, only not with the list: it has no rows.
        list.clear();
        showError(QString::fromStdString(reply));
        return 0;
    case MessageChannel::Result::Cancelled:
        list.clear();
        return -1;
    case MessageChannel::Result::PayloadLost:
    case MessageChannel::Result::Malformed:
        list.clear();
        showError(ServiceOperations::exchangeFailureText(result));
        return -1;
    case MessageChannel::Result::ReceiveFailed:
        break;
    }
    list.clear();
    showError(
        tr("It looks like Halvane client doesn's work now. Unable to recieve message from Halvane client"));
    return -1;
}

void Dialog_Module_Selector::load_table()
{
    std::vector<std::string> rows;
    const int count = get_resource_list(rows, module);
    if (count < 0)
        return;
    if (count == 0) {
        DialogInfo info(this, tr("There is no any %1 resource at this client").arg(module));
        info.exec();
        return;
    }
    // Each row is its cells separated by "|"; an empty cell, also one after
    // a final "|", is a cell all the same. Rows may differ in width: the
    // model widens itself, numbering the columns without a heading.
    for (int r = 0; r < count; ++r) {
        const QStringList cells = QString::fromStdString(rows[static_cast<std::size_t>(r)])
                                      .split(QLatin1Char('|'), Qt::KeepEmptyParts);
        for (int c = 0; c < cells.size(); ++c)
            model.setItem(r, c, new QStandardItem(cells.at(c)));
    }
    ui->tableView->resizeColumnsToContents();
}

void Dialog_Module_Selector::on_buttonBox_accepted()
{
    // The model is sorted in place, so the current row is the row as shown.
    const QModelIndex current = ui->tableView->currentIndex();
    if (!current.isValid())
        return;
    selected_resource = current.sibling(current.row(), 0).data(Qt::DisplayRole).toString();
}

void Dialog_Module_Selector::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateTitle();
    }
}
