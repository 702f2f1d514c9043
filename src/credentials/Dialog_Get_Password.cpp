/*
 * Turns the typed password into a hash when Ok is pressed and writes it through the pointer the
 * caller supplied. That string must outlive the dialog, and it is left untouched when hashing
 * fails, so the caller judges the outcome by it together with the dialog's result. The input field
 * is emptied on both paths.
 */
#include "Dialog_Get_Password.h"
#include "ui_Dialog_Get_Password.h"

#include "ClientPassword.h"
#include "Error_Dialog.h"

#include <QEvent>

Dialog_Get_Password::Dialog_Get_Password(QWidget* parent, std::string* hash)
    : QDialog(parent), ui(new Ui::Dialog_Get_Password), hash_(hash)
{
    ui->setupUi(this);
}

Dialog_Get_Password::~Dialog_Get_Password()
{
    ui->lineEdit->clear();
    delete ui;
}

void Dialog_Get_Password::on_buttonBox_accepted()
{
    std::string password = ui->lineEdit->text().toStdString();
    const std::optional<std::string> hashed = ClientPassword::hash(password);
    std::fill(password.begin(), password.end(), '\0');
    ui->lineEdit->clear();
    if (hashed) {
        *hash_ = *hashed;
        return;
    }
    // Without a hash there is nothing to send: the same as a cancelled prompt.
    Error_Dialog error(this, tr("The password could not be hashed: the system's MD5-crypt is not available"));
    error.exec();
    // Changes only the code that exec() hands back; setResult does not close the dialog.
    setResult(QDialog::Rejected);
}

void Dialog_Get_Password::on_checkBox_stateChanged(int state)
{
    if (state == Qt::Checked)
        ui->lineEdit->setEchoMode(QLineEdit::Normal);
    else if (state == Qt::Unchecked)
        ui->lineEdit->setEchoMode(QLineEdit::Password);
}

void Dialog_Get_Password::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
