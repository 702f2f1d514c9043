#include "DialogFileSelectorLocal.h"
#include "ui_DialogFileSelectorLocal.h"

#include "Error_Dialog.h"
#include "MessageChannel.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"
#include "StringListModel.h"

#include <QEvent>
#include <QStringList>

#include <string>

DialogFileSelectorLocal::DialogFileSelectorLocal(QWidget* parent, Queue* receive, Queue* send,
                                                 const QString& path, int mode)
    : QDialog(parent), ui(new Ui::DialogFileSelectorLocal), receive_queue(receive), send_queue(send),
      current_path(path), browse_mode(mode)
{
    ui->setupUi(this);
    GetCatalogInfo();
}

DialogFileSelectorLocal::~DialogFileSelectorLocal()
{
    delete ui;
}

QString DialogFileSelectorLocal::getSelectedPath() const
{
    return current_path;
}

bool DialogFileSelectorLocal::GetCatalogInfo()
{
    return listCatalog(current_path) == Listing::Listed;
}

QString DialogFileSelectorLocal::requestedPath(const QString& path)
{
    if (path.startsWith(QLatin1String(ServiceReplies::logicalDrives)))
        return path.right(ServiceReplies::logicalDriveRootLength);
    return path;
}

void DialogFileSelectorLocal::dropList()
{
    ui->treeView->setModel(nullptr);
    delete list_model;
    list_model = nullptr;
}

void DialogFileSelectorLocal::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

DialogFileSelectorLocal::Listing DialogFileSelectorLocal::listCatalog(const QString& path)
{
    if (!receive_queue || !send_queue) {
        current_path = path;
        dropList();
        return Listing::Failed;
    }

    const QString asked = requestedPath(path);
    const std::string askedBytes = asked.toUtf8().toStdString();
    // The service splits a request at its separator: such a path would be
    // read as another request.
    if (!ServiceRequests::catalogPathAcceptable(askedBytes)) {
        showError(tr("This path cannot be listed: it contains \"%1\", which Halvane client reads as a "
                     "separator of the request: ")
                      .arg(QLatin1String(ServiceRequests::fieldSeparator)) +
                  asked);
        return Listing::Unchanged;
    }

    const MessageChannel channel(receive_queue, send_queue);
    std::string reply;
    std::vector<serialized_path> listed;
    const MessageChannel::Result result =
        channel.fetchList(ServiceRequests::catalogListing(browse_mode, askedBytes),
                          ServiceReplies::catalogKeyword, reply, listed);
    if (result != MessageChannel::Result::Ok) {
        current_path = path;
        dropList();
        entries.clear();
        if (result == MessageChannel::Result::UnexpectedReply)
            showError(QString::fromStdString(reply));
        else
            showError(tr("It looks like Halvane server process doesn's work now. Unable to send message to "
                         "server's process"));
        return Listing::Failed;
    }
    // Without the directory listed there is nowhere to go: stay where the
    // user was, with what was shown.
    if (listed.empty()) {
        showError(tr("The client could not list this directory: ") + asked);
        return Listing::Unchanged;
    }

    entries = std::move(listed);
    current_path = QString::fromStdString(entries.front().path);
    if (current_path != QLatin1String(ServiceReplies::logicalDrives) &&
        !current_path.endsWith(QLatin1Char('/')))
        current_path += QLatin1Char('/');

    QStringList names;
    names.reserve(static_cast<int>(entries.size()) - 1);
    for (std::size_t i = 1; i < entries.size(); ++i)
        names << QString::fromStdString(entries[i].path);
    dropList();
    list_model = new StringListModel(this, &names);
    ui->treeView->setModel(list_model);
    return Listing::Listed;
}

void DialogFileSelectorLocal::on_treeView_doubleClicked(const QModelIndex& index)
{
    const QString entry = index.data(Qt::DisplayRole).toString();
    QString path = current_path;
    if (entry == QLatin1String("..")) {
        // Up from "/etc/": drop the trailing "/" and the last name.
        path.chop(1);
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        path = slash < 0 ? QString() : path.left(slash);
        path += QLatin1Char('/');
    } else {
        path += entry;
    }
    listCatalog(path);
}

void DialogFileSelectorLocal::on_buttonBox_accepted()
{
    const QModelIndex current = ui->treeView->currentIndex();
    const QString entry = current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
    if (entry == QLatin1String(".."))
        return;
    if (current_path == QLatin1String(ServiceReplies::logicalDrives)) {
        current_path = entry;
        return;
    }
    QString directory = current_path;
    if (directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    QString name = entry;
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    current_path = directory + QLatin1Char('/') + name;
}

void DialogFileSelectorLocal::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
