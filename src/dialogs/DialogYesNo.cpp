#include "DialogYesNo.h"
#include "ui_DialogYesNo.h"

#include <QEvent>

DialogYesNo::DialogYesNo(QWidget* parent, const QString& question)
    : QDialog(parent), ui(new Ui::DialogYesNo), question(question)
{
    ui->setupUi(this);
    showQuestion();
}

DialogYesNo::~DialogYesNo()
{
    delete ui;
}

void DialogYesNo::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Re-texting puts the form's "Are you sure?" back into the label; the
        // caller's question, already translated by the caller, must stay.
        showQuestion();
    }
}

void DialogYesNo::showQuestion()
{
    if (!question.isEmpty())
        ui->label->setText(question);
}
