// The client password: its presence at start-up, the first one, and changing
// it.

#include "MainWindow.h"

#include "DialogInfo.h"
#include "Dialog_Change_Password.h"
#include "Dialog_Password_Generator.h"
#include "ServiceRequests.h"

#include <string>

// In client-server mode the manager cannot be used before the backup server
// holds a password for this client; the user sets the first one here.
bool MainWindow::does_server_have_client_password()
{
    std::string reply;
    MessageChannel::Result result =
        channel().request(ServiceRequests::hasClientPassword(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }

    const ServiceReplies::PasswordPresence presence = ServiceReplies::passwordPresence(reply);
    if (presence == ServiceReplies::PasswordPresence::Absent) {
        QString hash;
        Dialog_Password_Generator generator(this, &hash);
        if (generator.exec() != QDialog::Accepted || hash.isEmpty()) {
            DialogInfo info(this, tr("You must provide password to start work"));
            info.exec();
            return false;
        }
        result = channel().request(ServiceRequests::firstTimePassword(hash.toStdString()), reply,
                                   MessageChannel::newDeadline());
        if (result != MessageChannel::Result::Ok) {
            showExchangeFailure(result);
            return false;
        }
        DialogInfo info(this, QString::fromStdString(reply));
        info.exec();
        return ServiceReplies::firstTimePasswordSet(reply);
    }

    if (presence == ServiceReplies::PasswordPresence::Present)
        return true;

    DialogInfo info(this, QStringLiteral("Wrong server response: ") + QString::fromStdString(reply));
    info.exec();
    return false;
}

// The caller holds the exchange lock and the connection open, and has
// greeted the service.
void MainWindow::run_change_password_dialog()
{
    if (change_password_dialog)
        change_password_dialog->exec();
}
