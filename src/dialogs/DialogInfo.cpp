/*
 * Holds one message for reading: the text is set when the window is built, and the button just
 * closes it.
 */
#include "DialogInfo.h"
#include "ui_DialogInfo.h"

#include <QEvent>

DialogInfo::DialogInfo(QWidget* parent, const QString& text) : QDialog(parent), ui(new Ui::DialogInfo)
{
    ui->setupUi(this);
    // The browser exists only after setupUi().
    ui->textBrowser->setText(text);
}

DialogInfo::~DialogInfo()
{
    delete ui;
}

void DialogInfo::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void DialogInfo::on_pushButton_clicked()
{
    close();
}
