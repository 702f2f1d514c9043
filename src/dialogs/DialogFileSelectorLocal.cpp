#include "DialogFileSelectorLocal.h"
#include "ui_DialogFileSelectorLocal.h"

#include "Error_Dialog.h"
#include "MessageChannel.h"
#include "ServiceOperations.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"
#include "StringListModel.h"
#include "serialized_path.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStringList>

#include <string>
#include <vector>

DialogFileSelectorLocal::DialogFileSelectorLocal(QWidget* parent, Queue* receive, Queue* send,
                                                 const QString& path, int mode, ExchangeRunner* runner)
    : QDialog(parent), ui(new Ui::DialogFileSelectorLocal), receive_queue(receive), send_queue(send),
      runner_(runner), start_path(path), browse_mode(mode)
{
    ui->setupUi(this);
    GetCatalogInfo();
    // Needed even though listCatalog does it too: a listing that fails returns before reaching its
    // own call, and Ok must then be disabled.
    updateOkButton();
}

DialogFileSelectorLocal::~DialogFileSelectorLocal()
{
    delete ui;
}

QString DialogFileSelectorLocal::getSelectedPath() const
{
    // The list of drive roots has a name, but it is no path of the host.
    if (current_path == QLatin1String(ServiceReplies::logicalDrives))
        return QString();
    return current_path;
}

// current_path stays empty until a listing succeeds, so until then a call tries start_path again;
// later calls refresh the directory on show.
bool DialogFileSelectorLocal::GetCatalogInfo()
{
    return listCatalog(current_path.isEmpty() ? start_path : current_path);
}

QString DialogFileSelectorLocal::requestedPath(const QString& path)
{
    // Double-clicking a drive appends its entry to the name of the drive list, so the path starts
    // with that name and the drive root is its tail.
    if (path.startsWith(QLatin1String(ServiceReplies::logicalDrives)))
        return path.right(ServiceReplies::logicalDriveRootLength);
    return path;
}

void DialogFileSelectorLocal::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

bool DialogFileSelectorLocal::listCatalog(const QString& path)
{
    if (!receive_queue || !send_queue)
        return false;

    const QString asked = requestedPath(path);
    const std::string askedBytes = asked.toUtf8().toStdString();
    // The service splits a request at its separator: such a path would be
    // read as another request.
    if (ServiceRequests::fieldBreaksRequest(askedBytes)) {
        showError(tr("This path cannot be listed: it contains or forms \"%1\", which Halvane client reads as "
                     "a separator of the request: ")
                      .arg(QLatin1String(ServiceRequests::fieldSeparator)) +
                  asked);
        return false;
    }

    const MessageChannel channel(receive_queue, send_queue, runner_);
    std::string reply;
    std::vector<serialized_path> entries;
    const MessageChannel::Result result =
        channel.fetchList(ServiceRequests::catalogListing(browse_mode, askedBytes),
                          ServiceReplies::catalogKeyword, reply, entries);
    switch (result) {
    case MessageChannel::Result::Ok:
        break;
    case MessageChannel::Result::Cancelled:
        // Given up by the user: nothing to tell.
        return false;
    case MessageChannel::Result::UnexpectedReply:
        showError(QString::fromStdString(reply));
        return false;
    case MessageChannel::Result::SendFailed:
        showError(tr("It looks like Halvane server process doesn's work now. Unable to send message to "
                     "server's process"));
        return false;
    case MessageChannel::Result::ReceiveFailed:
    case MessageChannel::Result::PayloadLost:
    case MessageChannel::Result::Malformed:
        // No answer, or a listing that came broken: told as what it is.
        showError(ServiceOperations::exchangeFailureText(result));
        return false;
    }
    // Without the directory listed there is nowhere to go.
    if (entries.empty()) {
        showError(tr("The client could not list this directory: ") + asked);
        return false;
    }

    current_path = QString::fromStdString(entries.front().path);
    if (current_path != QLatin1String(ServiceReplies::logicalDrives) &&
        !current_path.endsWith(QLatin1Char('/')))
        current_path += QLatin1Char('/');

    QStringList names;
    names.reserve(static_cast<int>(entries.size()) - 1);
    for (std::size_t i = 1; i < entries.size(); ++i)
        names << QString::fromStdString(entries[i].path);
    StringListModel* previous = list_model;
    list_model = new StringListModel(this, &names);
    ui->treeView->setModel(list_model);
    delete previous;
    connect(ui->treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DialogFileSelectorLocal::updateOkButton);
    updateOkButton();
    return true;
}

QString DialogFileSelectorLocal::chosenPath() const
{
    if (current_path.isEmpty())
        return QString();
    const QModelIndex current = ui->treeView->currentIndex();
    const QString entry = current.isValid() ? current.data(Qt::DisplayRole).toString() : QString();
    // The list of drive roots is no place of its own: only a drive is.
    if (current_path == QLatin1String(ServiceReplies::logicalDrives))
        return entry == QLatin1String("..") ? QString() : entry;
    if (entry == QLatin1String(".."))
        return current_path;
    // With "/etc/" and the entry "ssh" or "/ssh" this gives "/etc/ssh"; with no entry highlighted
    // it gives "/etc/", the directory itself. For the root, the chop leaves an empty string, and
    // "ssh" becomes "/ssh".
    QString directory = current_path;
    if (directory.endsWith(QLatin1Char('/')))
        directory.chop(1);
    QString name = entry;
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return directory + QLatin1Char('/') + name;
}

void DialogFileSelectorLocal::updateOkButton()
{
    // Disabled before the first successful listing, and in the drive list while no drive is
    // highlighted.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!chosenPath().isEmpty());
}

void DialogFileSelectorLocal::on_treeView_doubleClicked(const QModelIndex& index)
{
    const QString entry = index.data(Qt::DisplayRole).toString();
    QString path = current_path;
    if (entry == QLatin1String("..")) {
        // Up from "/etc/": drop the trailing "/" and the last name.
        path.chop(1);
        // "/etc/ssh/" is now "/etc/ssh": the last slash is at 4, left(4) gives "/etc", and the
        // result is "/etc/". From "/" nothing remains, no slash is found, and the result is "/"
        // again.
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
    const QString chosen = chosenPath();
    // Ok is disabled then; nothing is given.
    if (chosen.isEmpty())
        return;
    // Set before closing because getSelectedPath returns current_path; a chosen entry therefore
    // comes back without an added trailing slash.
    current_path = chosen;
    accept();
}

void DialogFileSelectorLocal::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
