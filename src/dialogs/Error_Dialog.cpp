#include "Error_Dialog.h"
#include "ui_Error_Dialog.h"

#include <QEvent>

Error_Dialog::Error_Dialog(QWidget* parent, const QString& text) : QDialog(parent), ui(new Ui::Error_Dialog)
{
    ui->setupUi(this);
    ui->textBrowser->setText(text);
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

void Error_Dialog::on_pushButton_clicked()
{
    close();
}
