#include "DialogInfo.h"
#include "ui_DialogInfo.h"

#include "MessageFit.h"

#include <QEvent>
#include <QShowEvent>

DialogInfo::DialogInfo(QWidget* parent, const QString& text) : QDialog(parent), ui(new Ui::DialogInfo)
{
    ui->setupUi(this);
    usual = size();
    MessageFit::setUpMessageArea(ui->textBrowser);
    ui->textBrowser->setText(text);
    MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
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

void DialogInfo::showEvent(QShowEvent* event)
{
    // Fitted again for the screen it shows on now, before it is placed
    // there.
    if (!event->spontaneous())
        MessageFit::fitMessageDialog(this, ui->textBrowser, usual);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        MessageFit::placeShown(this);
}

void DialogInfo::on_pushButton_clicked()
{
    close();
}
