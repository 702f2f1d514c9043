#include "Dialog_Change_Password.h"
#include "ui_Dialog_Change_Password.h"

#include "ClientPassword.h"
#include "ClientSession.h"
#include "DialogInfo.h"
#include "DialogLink.h"
#include "Error_Dialog.h"
#include "KeyMaterialSteps.h"
#include "MasterKey.h"
#include "ServiceRequests.h"

#include <QEvent>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// The hash of a typed password; the bytes of the password are wiped.
std::optional<std::string> hashOf(const QString& password)
{
    std::string bytes = password.toStdString();
    std::optional<std::string> hashed = ClientPassword::hash(bytes);
    std::fill(bytes.begin(), bytes.end(), '\0');
    return hashed;
}

} // namespace

Dialog_Change_Password::Dialog_Change_Password(QWidget* parent, ClientSession* session)
    : QDialog(parent), ui(new Ui::Dialog_Change_Password), session_(session)
{
    ui->setupUi(this);
}

Dialog_Change_Password::~Dialog_Change_Password()
{
    delete ui;
}

MessageChannel Dialog_Change_Password::channel()
{
    if (link_)
        return MessageChannel(link_->receiveQueue(), link_->sendQueue(), link_);
    return session_->channel();
}

void Dialog_Change_Password::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

void Dialog_Change_Password::showExchangeFailure(MessageChannel::Result result)
{
    if (result == MessageChannel::Result::Ok || result == MessageChannel::Result::Cancelled)
        return;
    if (result == MessageChannel::Result::SendFailed)
        showError(
            tr("It looks like Halvane client process doesn's work now. Unable to send message to client's "
               "process"));
    else
        showError(tr("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                     "client's process"));
}

// The order matters: everything that can refuse the new password runs before the service is asked
// to change it, and keys are made only after the change went through.
void Dialog_Change_Password::on_buttonBox_accepted()
{
    if (!isPasswordAllowedToChange())
        return;
    if (ui->checkCreateDSKeys->isChecked() && !newPasswordProtectsKeyPair())
        return;
    if (!changePassword(ui->lineOldPassword->text(), ui->linePassword1->text())) {
        reject();
        return;
    }
    // The master key comes first because the key pair step stops if there is none.
    if (ui->checkCreateMasterKey->isChecked())
        createMasterKey();
    if (ui->checkCreateDSKeys->isChecked())
        createKeyPair();
    accept();
}

void Dialog_Change_Password::on_buttonBox_rejected()
{
    reject();
}

// Both accept() and reject() end here, so the typed passwords are cleared however the dialog
// closes. Anything that reads the fields has to run before that, as the key steps do.
void Dialog_Change_Password::done(int result)
{
    QDialog::done(result);
    ui->lineOldPassword->clear();
    ui->linePassword1->clear();
    ui->linePassword2->clear();
}

void Dialog_Change_Password::on_checkBox_stateChanged(int state)
{
    // A partially checked state leaves the echo modes as they are.
    QLineEdit::EchoMode mode;
    if (state == Qt::Checked)
        mode = QLineEdit::Normal;
    else if (state == Qt::Unchecked)
        mode = QLineEdit::Password;
    else
        return;
    ui->lineOldPassword->setEchoMode(mode);
    ui->linePassword1->setEchoMode(mode);
    ui->linePassword2->setEchoMode(mode);
}

// The count is checked before the attempt, so a right password after two
// wrong ones still passes.
bool Dialog_Change_Password::isPasswordAllowedToChange()
{
    const QString limitText = tr("You can`t change current password: incorrect password limit exceeded");
    if (incorrect_attempts >= maxNumberOfIncorrectPasswords) {
        showError(limitText);
        return false;
    }
    bool givenUp = false;
    if (!goodOldPassword(ui->lineOldPassword->text(), givenUp)) {
        // Given up by the user (waiting for the lock, or for the answer):
        // no attempt that counts, nothing to tell.
        if (givenUp)
            return false;
        ++incorrect_attempts;
        const int remaining = maxNumberOfIncorrectPasswords - incorrect_attempts;
        if (remaining > 0)
            showError(tr("You inputed current password incorrectly. Current password can`t be changed. You "
                         "have only %n more chance(s) to input correct password",
                         nullptr, remaining));
        else
            showError(limitText);
        return false;
    }
    if (!goodNewPassword(ui->linePassword1->text(), ui->linePassword2->text())) {
        showError(tr("You inputed incorrect value for a new password. Current password can`t be changed"));
        return false;
    }
    return true;
}

// A failed exchange counts as a wrong password; one the user gave up
// sets `givenUp` instead.
bool Dialog_Change_Password::goodOldPassword(const QString& password, bool& givenUp)
{
    const std::optional<std::string> hash = hashOf(password);
    if (!hash) {
        showError(tr("The password could not be hashed: the system's MD5-crypt is not available"));
        return false;
    }
    bool passed = false;
    const MessageChannel::Result result = ClientPassword::check(channel(), *hash, passed);
    givenUp = result == MessageChannel::Result::Cancelled;
    showExchangeFailure(result);
    return result == MessageChannel::Result::Ok && passed;
}

// Judged once the current password has passed, like the two new fields, so
// a wrong current password counts whatever was typed below it, and a new
// password refused here does not use up a chance.
bool Dialog_Change_Password::newPasswordProtectsKeyPair()
{
    return KeyMaterialSteps::protectsKeyPair(
        this, ui->linePassword1->text(),
        tr("This password cannot protect a digital signature key pair. Please choose another password."));
}

// An empty new password is refused even when both fields agree.
bool Dialog_Change_Password::goodNewPassword(const QString& first, const QString& second)
{
    return !first.isEmpty() && first == second;
}

// Whatever the service answers is shown and counts as done.
bool Dialog_Change_Password::changePassword(const QString& oldPassword, const QString& newPassword)
{
    // Both passwords are hashed before anything is sent, so the request carries only hashes and a
    // failure here leaves the old password in force.
    const std::optional<std::string> oldHash = hashOf(oldPassword);
    const std::optional<std::string> newHash = hashOf(newPassword);
    if (!oldHash || !newHash) {
        showError(tr("The password could not be hashed: the system's MD5-crypt is not available"));
        return false;
    }
    std::string reply;
    // On failure the message is shown here, so the caller only has to close the dialog.
    const MessageChannel::Result result = channel().request(
        ServiceRequests::setNewClientPassword(*oldHash, *newHash), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    DialogInfo info(this, QString::fromStdString(reply));
    info.exec();
    return true;
}

// Uses the new password, still in its field because the dialog hasn't closed yet.
void Dialog_Change_Password::createMasterKey()
{
    KeyMaterialSteps::createMasterKey(this, ui->linePassword1->text(), tr("Can't write master key: "));
}

void Dialog_Change_Password::createKeyPair()
{
    // Asks whether a master key exists now, not whether the box for one was ticked: an earlier key
    // will do, and a failed creation just before is caught here.
    if (!MasterKey::exists()) {
        showError(tr("Can't create digital signature key pair: there is no master key"));
        return;
    }
    KeyMaterialSteps::createKeyPair(this,
                                    {tr("Can't create new secret key"), tr("Can't create new public key")});
}

// On a language change the texts are set again in place, so an open dialog follows the new
// language.
void Dialog_Change_Password::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
