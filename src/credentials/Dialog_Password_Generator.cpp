#include "Dialog_Password_Generator.h"
#include "ui_Dialog_Password_Generator.h"

#include "ClientPassword.h"
#include "Error_Dialog.h"
#include "KeyMaterialSteps.h"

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

// Checked while the dialog is still open, so that the user can choose
// another password; once it has closed, the caller sends the hash.
void Dialog_Password_Generator::accept()
{
    const QString password = ui->linePassword1->text();
    if (ui->checkCreateDSKeys->isChecked() &&
        !KeyMaterialSteps::protectsKeyPair(
            this, password,
            tr("This password cannot protect a digital signature key pair. Please choose another "
               "password.")))
        return;

    clearPasswords();
    std::string bytes = password.toStdString();
    const std::optional<std::string> hashed = ClientPassword::hash(bytes);
    std::fill(bytes.begin(), bytes.end(), '\0');
    if (!hashed) {
        // Without a hash there is no password to set: as if cancelled.
        Error_Dialog error(this,
                           tr("The password could not be hashed: the system's MD5-crypt is not available"));
        error.exec();
        reject();
        return;
    }
    *hash_ = QString::fromStdString(*hashed);
    QDialog::accept();

    // The keys are made before the caller sends the hash, and stay even if
    // the server then refuses it.
    if (ui->checkCreateMasterKey->isChecked())
        createMasterKey(password);
    if (ui->checkCreateDSKeys->isChecked())
        createKeyPair();
}

void Dialog_Password_Generator::createMasterKey(const QString& password)
{
    KeyMaterialSteps::createMasterKey(this, password, tr("Can't write master key: "));
}

// Without a master key openssl cannot read its pass phrase, and the private
// key command fails.
void Dialog_Password_Generator::createKeyPair()
{
    KeyMaterialSteps::createKeyPair(this,
                                    {tr("Can't create new secret key"), tr("Can't create new public key")});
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
