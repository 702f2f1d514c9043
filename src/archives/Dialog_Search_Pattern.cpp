/*
 * Wraps a line edit and a check box whose values the getters read straight from the widgets, so a
 * caller asks for them after exec() returns and before the dialog is destroyed.
 */
#include "Dialog_Search_Pattern.h"
#include "ui_Dialog_Search_Pattern.h"

#include <QEvent>

Dialog_Search_Pattern::Dialog_Search_Pattern(QWidget* parent)
    : QDialog(parent), ui(new Ui::Dialog_Search_Pattern)
{
    ui->setupUi(this);
}

Dialog_Search_Pattern::~Dialog_Search_Pattern()
{
    delete ui;
}

QString Dialog_Search_Pattern::get_pattern() const
{
    return ui->lineEdit->text();
}

bool Dialog_Search_Pattern::is_case_sensitive() const
{
    return ui->checkBox->isChecked();
}

void Dialog_Search_Pattern::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
