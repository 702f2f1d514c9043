#include "Error_Dialog.h"
#include "ui_Error_Dialog.h"

#include "MessageFit.h"

#include <QEvent>
#include <QShowEvent>

Error_Dialog::Error_Dialog(QWidget* parent, const QString& text) : QDialog(parent), ui(new Ui::Error_Dialog)
{
    ui->setupUi(this);
    usual = size();
    MessageFit::setUpMessageArea(ui->textBrowser);
    ui->textBrowser->setText(text);
    MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
}

Error_Dialog::~Error_Dialog()
{
    delete ui;
}

void Error_Dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The form has no text of its own in the browser, so the message survives
    // the re-texting.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void Error_Dialog::showEvent(QShowEvent* event)
{
    // Fitted again for the screen it shows on now, before it is placed
    // there.
    if (!event->spontaneous())
        MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        MessageFit::placeShown(this);
}

void Error_Dialog::on_pushButton_clicked()
{
    close();
}
