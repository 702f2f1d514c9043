#include "Dialog_Urgent_Backup.h"
#include "ui_Dialog_Urgent_Backup.h"

#include "DialogInfo.h"
#include "Error_Dialog.h"
#include "MessageChannel.h"
#include "ServiceRequests.h"
#include "hv_module_setting.h"

#include <QCheckBox>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

#include <optional>
#include <string>
#include <utility>

Dialog_Urgent_Backup::Dialog_Urgent_Backup(QWidget* parent, Queue* receive, Queue* send,
                                           const std::vector<hv_module>* modules,
                                           QStringList crypto_algorithms, ExchangeRunner* runner)
    : QDialog(parent), ui(new Ui::Dialog_Urgent_Backup), receive_queue(receive), send_queue(send),
      runner_(runner)
{
    if (modules)
        this->modules = *modules;
    ui->setupUi(this);
    connect(ui->checkArchiving, &QCheckBox::stateChanged, this,
            &Dialog_Urgent_Backup::on_checkBoxArchiving_stateChanged);
    // Ok follows the resource: an urgent backup of nothing is never sent.
    connect(ui->lineResource, &QLineEdit::textChanged, this, &Dialog_Urgent_Backup::updateOkButton);
    // The user agreed to lose the resource that was shown, not another one.
    connect(ui->lineResource, &QLineEdit::textChanged, this, &Dialog_Urgent_Backup::withdrawArchiving);

    // The first name added becomes current and fills in the resource and the
    // archiving choice.
    for (const hv_module& module : this->modules)
        ui->comboResourceType->addItem(QString::fromStdString(module.name));
    ui->comboCrypt->addItems(crypto_algorithms);
    // Resources come from the module's default or from the chooser.
    ui->lineResource->setReadOnly(true);
    ui->pushSelectResource->setEnabled(false);
    updateOkButton();
}

Dialog_Urgent_Backup::~Dialog_Urgent_Backup()
{
    delete ui;
}

void Dialog_Urgent_Backup::setResourceChooser(ResourceChooser chooser)
{
    resource_chooser = std::move(chooser);
    ui->pushSelectResource->setEnabled(static_cast<bool>(resource_chooser));
}

void Dialog_Urgent_Backup::updateOkButton()
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!ui->lineResource->text().isEmpty());
}

const hv_module* Dialog_Urgent_Backup::moduleNamed(const QString& name) const
{
    const std::string wanted = name.toStdString();
    for (const hv_module& module : modules) {
        if (module.name == wanted)
            return &module;
    }
    return nullptr;
}

void Dialog_Urgent_Backup::changeArchivingVisibility(bool visible)
{
    ui->checkArchiving->setVisible(visible);
}

void Dialog_Urgent_Backup::withdrawArchiving()
{
    ui->checkArchiving->setChecked(false);
}

void Dialog_Urgent_Backup::on_comboResourceType_currentIndexChanged(const QString& text)
{
    const hv_module* module = moduleNamed(text);
    if (!module)
        return;
    ui->lineResource->setText(QString::fromStdString(module->default_resource));
    changeArchivingVisibility(module->archiving_supported);
    // Another module is another resource, even under the same name.
    withdrawArchiving();
}

void Dialog_Urgent_Backup::on_pushSelectResource_clicked()
{
    if (!resource_chooser)
        return;
    const hv_module* module = moduleNamed(ui->comboResourceType->currentText());
    if (!module)
        return;
    ResourceChoice::chooseInto(this, ui->lineResource, resource_chooser, *module, receive_queue, send_queue,
                               runner_);
}

void Dialog_Urgent_Backup::on_checkBoxArchiving_stateChanged(int state)
{
    if (state != Qt::Checked)
        return;
    const QMessageBox::StandardButton answer = QMessageBox::warning(
        this, tr("Warning"),
        tr("Current resource will be removed from the host after the urgent backup task is completed."),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        ui->checkArchiving->setChecked(false);
}

void Dialog_Urgent_Backup::on_buttonBox_rejected()
{
    close();
}

void Dialog_Urgent_Backup::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

void Dialog_Urgent_Backup::on_buttonBox_accepted()
{
    // The dialog is closed by now; what follows is told over it.
    const QString resource = ui->lineResource->text();
    if (resource.isEmpty()) {
        showError(tr("Can't send a request to create an urgent backup for empty resource"));
        return;
    }
    const hv_module* module = moduleNamed(ui->comboResourceType->currentText());
    if (!module || module->system_name.empty()) {
        showError(tr("Can't send a request to create an urgent backup with empty module_system_name"));
        return;
    }
    const std::string resourceField = resource.toStdString();
    // The fields travel in one text; a resource that holds or forms the
    // separator would be read as other fields than the user chose.
    if (ServiceRequests::fieldBreaksRequest(resourceField)) {
        showError(
            tr("Can't send a request to create an urgent backup: the resource contains or forms \"%1\", "
               "which separates the fields of the request")
                .arg(QLatin1String(ServiceRequests::fieldSeparator)));
        return;
    }
    QString cipher = ui->comboCrypt->currentText();
    if (cipher.isEmpty())
        cipher = QStringLiteral("nocrypt");
    const bool archiving = ui->checkArchiving->isChecked() && module->archiving_supported;
    if (sendRequest(ServiceRequests::urgentBackup(module->system_name, resourceField, cipher.toStdString(),
                                                  archiving)))
        requested_resource_ = resource;
}

bool Dialog_Urgent_Backup::sendRequest(const std::string& request)
{
    const MessageChannel channel(receive_queue, send_queue, runner_);
    // One deadline for the request, the settings and the answer; the module
    // gets no settings of its own for an urgent backup.
    std::string reply;
    switch (channel.exchange({request, ServiceRequests::moduleSettings({})}, reply,
                             MessageChannel::newDeadline())) {
    case MessageChannel::Result::Ok:
        break;
    case MessageChannel::Result::Cancelled:
        // Given up, or not sent at all: nothing to tell here (the window
        // says what became of a request that went out).
        return false;
    case MessageChannel::Result::SendFailed:
        showError(tr("It looks like Halvane client process doesn's work now. Unable to send message to "
                     "client's process"));
        return false;
    default:
        showError(tr("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                     "client's process"));
        return false;
    }
    answered_ = true;
    reply_ = reply;
    // Accepted or refused, the service's answer is shown as it came.
    DialogInfo info(this, QString::fromStdString(reply));
    info.exec();
    return true;
}

void Dialog_Urgent_Backup::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
