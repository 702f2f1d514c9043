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

class QComboBox;

namespace Ui {
class Dialog_Client_Rules_in_GS_Add;
}

class QDate;
class QEvent;
class global_rule_short_req;

// Asks the backup server's administrator, through the client service, for a
// new rule of the global schedule. The caller holds the exchange lock and
// keeps the queues open while the dialog runs. The dialog stays open after
// every refusal and every failed exchange, so that the user can correct the
// request or cancel; it closes once the service's answer has been shown.
class Dialog_Client_Rules_in_GS_Add : public QDialog
{
    Q_OBJECT

public:
    using Queue = boost::interprocess::message_queue;

    // The characters removed from the comments.
    static const char bannedCharacters[];

    // `modules` is copied; null stands for no modules. `runner`, when
    // given, carries out the exchanges (the session's thread) while this
    // dialog waits with its window live.
    Dialog_Client_Rules_in_GS_Add(QWidget* parent, Queue* receive, Queue* send,
                                  const std::vector<hv_module>* modules, QStringList crypto_algorithms,
                                  ExchangeRunner* runner = nullptr);
    ~Dialog_Client_Rules_in_GS_Add() override;

    // The chooser of the "..." button; without one the button stays
    // disabled.
    void setResourceChooser(ResourceChooser chooser);

    // The validity period offered: from `start` to a year later.
    void setValidityPeriodFrom(const QDate& start);

    // The request as the form stands.
    global_rule_short_req request() const;

    // `text` without the banned characters.
    static QString filteredText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_buttonBox_rejected();
    void on_pushSelectResource_clicked();
    void on_buttonBox_accepted();
    void on_comboResourceType_currentIndexChanged(const QString& text);

private:
    const hv_module* moduleNamed(const QString& name) const;
    // The checks of the form, in order; tells the user what is wrong.
    bool acceptableRequest();
    // Whether the record travels in one message; tells the user when not.
    bool fitsOneMessage(const std::string& record);
    // Comments that lose characters on the way are shown as they will be
    // sent, and go only when the user agrees; else the comments get the
    // focus.
    bool commentsConfirmed();
    // The banned characters `text` holds, in the order they come in it,
    // each once, separated by spaces.
    static QString bannedCharactersIn(const QString& text);
    // Sends the keyword and the record and shows the answer; false, after
    // telling the user, when the exchange failed.
    bool sendRequest(const std::string& record);
    void showError(const QString& text);
    // An item that shows `word` in the interface language and keeps it as
    // its data, the word the request carries.
    static void addWord(QComboBox* box, const QString& word);

    Ui::Dialog_Client_Rules_in_GS_Add* ui;
    Queue* receive_queue;
    Queue* send_queue;
    ExchangeRunner* runner_ = nullptr;
    std::vector<hv_module> modules;
    ResourceChooser resource_chooser;
    // The request went out and its answer was given up.
    bool given_up_ = false;
};
