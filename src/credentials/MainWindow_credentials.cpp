// The client password: its presence at start-up, the first one, and changing
// it.

#include "MainWindow.h"

#include "DialogInfo.h"
#include "Dialog_Change_Password.h"
#include "Dialog_Password_Generator.h"

#include <string>

// In client-server mode the manager cannot be used before the backup server
// holds a password for this client; the user sets the first one here.
bool MainWindow::does_server_have_client_password()
{
    std::string reply;
    MessageChannel::Result result =
        channel().request("DOES SERVER HAVE CLIENT PASSWORD?", reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }

    if (MessageChannel::startsWith(reply, "SERVER HASN'T CLIENT PASSWORD")) {
        QString hash;
        Dialog_Password_Generator generator(this, &hash);
        if (generator.exec() != QDialog::Accepted || hash.isEmpty()) {
            DialogInfo info(this, tr("You must provide password to start work"));
            info.exec();
            return false;
        }
        result = channel().request("CLIENT FIRST TIME PASSWORD:" + hash.toStdString(), reply,
                                   MessageChannel::newDeadline());
        if (result != MessageChannel::Result::Ok) {
            showExchangeFailure(result);
            return false;
        }
        DialogInfo info(this, QString::fromStdString(reply));
        info.exec();
        return reply == "SERVER SET FIRST TIME PASSWORD SUCCESSFULLY";
    }

    if (MessageChannel::startsWith(reply, "SERVER HAS CLIENT PASSWORD"))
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
