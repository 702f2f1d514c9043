#include "Dialog_Password_Generator.h"
#include "ui_Dialog_Password_Generator.h"

#include "BusyOperation.h"
#include "ClientPassword.h"
#include "DialogYesNo.h"
#include "Error_Dialog.h"
#include "MasterKey.h"
#include "SignatureKeyPair.h"

#include <QCloseEvent>
#include <QEvent>

#include <algorithm>
#include <optional>
#include <string>

Dialog_Password_Generator::Dialog_Password_Generator(QWidget* parent, QString* hash)
    : QDialog(parent), ui(new Ui::Dialog_Password_Generator), hash_(hash)
{
    ui->setupUi(this);
}

Dialog_Password_Generator::~Dialog_Password_Generator()
{
    clearPasswords();
    delete ui;
}

void Dialog_Password_Generator::clearPasswords()
{
    ui->linePassword1->clear();
    ui->linePassword2->clear();
}

void Dialog_Password_Generator::on_linePassword1_textChanged(const QString& text)
{
    const QString other = ui->linePassword2->text();
    ui->buttonBox->setEnabled(!other.isEmpty() && other == text);
}

void Dialog_Password_Generator::on_linePassword2_textChanged(const QString& text)
{
    const QString other = ui->linePassword1->text();
    ui->buttonBox->setEnabled(!other.isEmpty() && other == text);
}

void Dialog_Password_Generator::on_checkShowPassword_stateChanged(int state)
{
    if (state == Qt::Checked) {
        ui->linePassword1->setEchoMode(QLineEdit::Normal);
        ui->linePassword2->setEchoMode(QLineEdit::Normal);
    } else if (state == Qt::Unchecked) {
        ui->linePassword1->setEchoMode(QLineEdit::Password);
        ui->linePassword2->setEchoMode(QLineEdit::Password);
    }
}

// The dialog has already closed with Accepted when this runs.
void Dialog_Password_Generator::on_buttonBox_accepted()
{
    const QString password = ui->linePassword1->text();
    clearPasswords();
    std::string bytes = password.toStdString();
    const std::optional<std::string> hashed = ClientPassword::hash(bytes);
    std::fill(bytes.begin(), bytes.end(), '\0');
    if (!hashed) {
        // Without a hash there is no password to set: as if cancelled.
        Error_Dialog error(this,
                           tr("The password could not be hashed: the system's MD5-crypt is not available"));
        error.exec();
        setResult(QDialog::Rejected);
        return;
    }
    *hash_ = QString::fromStdString(*hashed);

    // The keys are made before the caller sends the hash, and stay even if
    // the server then refuses it.
    if (ui->checkCreateMasterKey->isChecked())
        createMasterKey(password);
    if (ui->checkCreateDSKeys->isChecked())
        createKeyPair();
}

void Dialog_Password_Generator::createMasterKey(const QString& password)
{
    if (MasterKey::exists()) {
        DialogYesNo question(this,
                             QStringLiteral("There is old master key. Do you want to drop it and create new "
                                            "master key?"));
        if (question.exec() != QDialog::Accepted)
            return;
    }
    std::string bytes = password.toStdString();
    std::string error;
    bool created = false;
    BusyOperation::run([&]() { created = MasterKey::create(bytes, error); });
    std::fill(bytes.begin(), bytes.end(), '\0');
    if (!created) {
        Error_Dialog dialog(this, tr("Can't write master key: ") + QString::fromLocal8Bit(error.c_str()));
        dialog.exec();
    }
}

// Without a master key openssl cannot read its pass phrase, and the private
// key command fails.
void Dialog_Password_Generator::createKeyPair()
{
    SignatureKeyPair::Result result = SignatureKeyPair::Result::Created;
    BusyOperation::run([&result]() { result = SignatureKeyPair::create(); });
    if (result == SignatureKeyPair::Result::SecretKeyFailed) {
        Error_Dialog dialog(this, tr("Can't create new secret key"));
        dialog.exec();
    } else if (result == SignatureKeyPair::Result::PublicKeyFailed) {
        Error_Dialog dialog(this, tr("Can't create new public key"));
        dialog.exec();
    }
}

void Dialog_Password_Generator::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    event->accept();
}

void Dialog_Password_Generator::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
