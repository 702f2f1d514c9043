#pragma once

#include "ExchangeRunner.h"

#include <boost/interprocess/ipc/message_queue.hpp>

#include <QDialog>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace Ui {
class Dialog_Module_Selector;
}

class QEvent;

// Lets the user pick one resource of a backup module (a database, say):
// only the client service can list them, so the dialog asks it for the
// column headings and the rows while it is built, shows them in a sortable
// table and gives back the first cell of the row chosen. The caller holds
// the exchange lock and keeps the queues open until the constructor has
// returned; then it runs exec() and reads get_selected_resource().
class Dialog_Module_Selector : public QDialog
{
    Q_OBJECT

public:
    using Queue = boost::interprocess::message_queue;

    // `module` is the module's system name.
    // `runner`, when given, carries out the exchanges (the session's
    // thread) while this dialog waits with its window live.
    Dialog_Module_Selector(QWidget* parent, Queue* receive, Queue* send, const QString& module,
                           ExchangeRunner* runner = nullptr);
    ~Dialog_Module_Selector() override;

    // The first cell of the row that was current when Ok was pressed; empty
    // after Cancel or when no row was current.
    QString get_selected_resource() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_buttonBox_accepted();

private:
    // The column headings of `module`'s resources; empty after a failure,
    // which the user has been told about.
    QStringList get_resource_header_labels(const QString& module);
    void setupTable(const QStringList& labels);
    void createUI();
    void load_table();
    // The rows of `module`'s resources into `list`, and how many there are:
    // 0 after a reply that was not the list (the user has seen it), -1 when
    // the exchange itself failed.
    int get_resource_list(std::vector<std::string>& list, const QString& module);

    void showError(const QString& text);
    void updateTitle();

    Ui::Dialog_Module_Selector* ui;
    Queue* receive_queue;
    Queue* send_queue;
    ExchangeRunner* runner_ = nullptr;
    QString module;
    QStandardItemModel model;
    QString selected_resource;
};
