#include "Dialog_About.h"
#include "ui_Dialog_About.h"

#include "Error_Dialog.h"
#include "HalvaneVersion.h"
#include "SystemLayout.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>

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

QString Dialog_About::licencePath()
{
    return QString::fromStdString(SystemLayout::path("rc/doc/EULA.html"));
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

void Dialog_About::on_labelEULA_linkActivated(const QString&)
{
    const QString path = licencePath();
    if (!QFileInfo(path).isFile()) {
        Error_Dialog missing(this, tr("The end user license is not installed: %1").arg(path));
        missing.exec();
        return;
    }
    // Without a viewer for HTML (or a desktop to ask for one) nothing would
    // open, and the click would seem to be ignored.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        Error_Dialog failed(this,
                            tr("No program could be started to show the end user license: %1").arg(path));
        failed.exec();
    }
}
