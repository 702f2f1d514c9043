#include "Dialog_About.h"
#include "ui_Dialog_About.h"

#include "HalvaneVersion.h"
#include "SystemLayout.h"

#include <QPixmap>

#include <QEvent>

Dialog_About::Dialog_About(QWidget* parent) : QDialog(parent), ui(new Ui::Dialog_About)
{
    ui->setupUi(this);
    // The form names the icon relative to the working directory, which finds
    // it only when the manager starts four levels below the root; take it
    // from the installation instead.
    ui->label_2->setPixmap(QPixmap(QString::fromStdString(SystemLayout::path("rc/icons/Halvane-blue.ico"))));
    showVersion();
}

Dialog_About::~Dialog_About()
{
    delete ui;
}

void Dialog_About::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Re-texting leaves the form's "%1" in the version label.
        showVersion();
    }
}

void Dialog_About::showVersion()
{
    ui->labelVersion->setText(tr("Version: %1").arg(QString::fromStdString(halvane::version_current_string)));
}

void Dialog_About::on_pushButton_clicked()
{
    close();
}
