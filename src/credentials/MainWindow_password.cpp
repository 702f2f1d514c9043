// The client password prompt and its check, shared by the operations that
// release or destroy backups.

#include "MainWindow.h"

#include "ClientPassword.h"
#include "DialogInfo.h"
#include "Dialog_Get_Password.h"

bool MainWindow::prompt_client_password(std::string& hash, const QString& cancelled_text)
{
    // Emptied first so that a hash left from an earlier prompt cannot pass for this answer; the
    // test below also treats an accepted prompt without a hash as cancelled.
    hash.clear();
    Dialog_Get_Password prompt(this, &hash);
    if (prompt.exec() != QDialog::Accepted || hash.empty()) {
        hash.clear();
        DialogInfo info(this, cancelled_text);
        info.exec();
        return false;
    }
    return true;
}

// False covers a failed exchange as well as a wrong password, and the user has been told which by
// then. `passed` counts only when the exchange gave Ok.
bool MainWindow::verify_client_password(const std::string& hash)
{
    bool passed = false;
    const MessageChannel::Result result = ClientPassword::check(channel(), hash, passed);
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    if (!passed) {
        DialogInfo info(this, tr("Wrong password"));
        info.exec();
    }
    return passed;
}
