#pragma once

#include "ExchangeRunner.h"
#include "ResourceChoice.h"
#include "hv_module.h"

#include <boost/interprocess/ipc/message_queue.hpp>

#include <QDialog>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace Ui {
class Dialog_Urgent_Backup;
}

class QEvent;

// Asks the client service to back one resource up at once. The user picks
// the module, the resource, the cipher and, where the module can, archiving
// (the resource is removed from the host once the backup is done). Archiving
// is agreed to for the resource shown: any other resource, however it comes
// (the chooser, another module, typing), unticks it, to be agreed to again.
// Ok closes the dialog first, then sends the request and shows the service's
// answer; the caller holds the exchange lock and keeps the queues open while
// the dialog runs.
class Dialog_Urgent_Backup : public QDialog
{
    Q_OBJECT

public:
    using Queue = boost::interprocess::message_queue;

    // `modules` is copied; null stands for no modules. `runner`, when
    // given, carries out the exchanges (the session's thread) while this
    // dialog waits with its window live.
    Dialog_Urgent_Backup(QWidget* parent, Queue* receive, Queue* send, const std::vector<hv_module>* modules,
                         QStringList crypto_algorithms, ExchangeRunner* runner = nullptr);
    ~Dialog_Urgent_Backup() override;

    // The chooser of the "..." button; without one the button stays
    // disabled.
    void setResourceChooser(ResourceChooser chooser);

    // Once Ok has sent the request: whether the service answered, its
    // answer, and the resource the request named.
    bool answered() const { return answered_; }
    const std::string& reply() const { return reply_; }
    const QString& requestedResource() const { return requested_resource_; }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_comboResourceType_currentIndexChanged(const QString& text);
    void on_pushSelectResource_clicked();
    void on_buttonBox_rejected();
    void on_buttonBox_accepted();

private:
    // Connected by hand to checkArchiving: asks before archiving is ticked.
    void on_checkBoxArchiving_stateChanged(int state);
    // Unticks Archiving, without a question: the resource it was agreed
    // to for is no longer the one shown.
    void withdrawArchiving();
    void changeArchivingVisibility(bool visible);
    void updateOkButton();
    const hv_module* moduleNamed(const QString& name) const;
    // Sends the request and the module settings and shows the answer;
    // failures are told. True when the service answered.
    bool sendRequest(const std::string& request);
    void showError(const QString& text);

    Ui::Dialog_Urgent_Backup* ui;
    Queue* receive_queue;
    Queue* send_queue;
    ExchangeRunner* runner_ = nullptr;
    std::vector<hv_module> modules;
    ResourceChooser resource_chooser;
    bool answered_ = false;
    std::string reply_;
    QString requested_resource_;
};
