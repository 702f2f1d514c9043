#include "Dialog_Client_Rules_in_GS_Add.h"
#include "ui_Dialog_Client_Rules_in_GS_Add.h"

#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Error_Dialog.h"
#include "MessageChannel.h"
#include "ServiceRequests.h"
#include "ServiceWords.h"
#include "SystemLayout.h"
#include "global_rule_short_req.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QPushButton>

#include <string>
#include <utility>

// Apostrophe, double quote, dollar, number sign, back quote, slash, question
// mark, asterisk, full stop, comma, semicolon, colon, percent, circumflex,
// ampersand, less-than, greater-than.
const char Dialog_Client_Rules_in_GS_Add::bannedCharacters[] = "'\"$#`/?*.,;:%^&<>";

Dialog_Client_Rules_in_GS_Add::Dialog_Client_Rules_in_GS_Add(QWidget* parent, Queue* receive, Queue* send,
                                                             const std::vector<hv_module>* modules,
                                                             QStringList crypto_algorithms,
                                                             ExchangeRunner* runner)
    : QDialog(parent), ui(new Ui::Dialog_Client_Rules_in_GS_Add), receive_queue(receive), send_queue(send),
      runner_(runner)
{
    // The copy must be in place before the names go into the box below: the slot which the first
    // name sets off looks the module up in this member.
    if (modules)
        this->modules = *modules;
    // Besides creating the widgets, this connects the on_..._... slots by name, so the boxes
    // filled afterwards already reach their slots.
    ui->setupUi(this);
    ui->timeBackupTime->setCalendarPopup(true);
    ui->dateStartPeriod->setCalendarPopup(true);
    ui->dateEndPeriod->setCalendarPopup(true);

    // The first name added becomes current and fills in the resource and the
    // backup types.
    for (const hv_module& module : this->modules)
        ui->comboResourceType->addItem(QString::fromStdString(module.name));
    ui->comboCrypt->addItems(crypto_algorithms);
    // The period and the backup type are words of the protocol: each item
    // keeps the word that travels as its data and shows it in the
    // interface language.
    for (const char* period : {"daily", "weekly", "monthly", "annually"})
        addWord(ui->comboPeriod, QLatin1String(period));
    // Searched by data, since the shown text depends on the interface language.
    ui->comboPeriod->setCurrentIndex(ui->comboPeriod->findData(QStringLiteral("weekly")));
    setValidityPeriodFrom(QDate::currentDate());

    // Without a module there is no resource type to ask for.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!this->modules.empty());
    // Stays off until setResourceChooser() brings a chooser.
    ui->pushSelectResource->setEnabled(false);
}

Dialog_Client_Rules_in_GS_Add::~Dialog_Client_Rules_in_GS_Add()
{
    // Only the form object is owned here; the queues and the runner are borrowed.
    delete ui;
}

void Dialog_Client_Rules_in_GS_Add::setResourceChooser(ResourceChooser chooser)
{
    resource_chooser = std::move(chooser);
    // An empty chooser turns the button off again.
    ui->pushSelectResource->setEnabled(static_cast<bool>(resource_chooser));
}

void Dialog_Client_Rules_in_GS_Add::setValidityPeriodFrom(const QDate& start)
{
    ui->dateStartPeriod->setDate(start);
    // A start on 29 February ends on 28 February of the next year.
    ui->dateEndPeriod->setDate(start.addYears(1));
}

// Keeps the order of the remaining characters: "Full, daily: 50%" becomes "Full daily 50". Blanks
// and line breaks pass.
QString Dialog_Client_Rules_in_GS_Add::filteredText(const QString& text)
{
    QString filtered;
    filtered.reserve(text.size());
    const QString banned = QString::fromLatin1(bannedCharacters);
    for (const QChar c : text) {
        if (!banned.contains(c))
            filtered += c;
    }
    return filtered;
}

// The pointer leads into the dialog's own list and holds as long as that list is not changed. With
// two modules of one name the first is found; an unknown name gives null.
const hv_module* Dialog_Client_Rules_in_GS_Add::moduleNamed(const QString& name) const
{
    const std::string wanted = name.toStdString();
    for (const hv_module& module : modules) {
        if (module.name == wanted)
            return &module;
    }
    return nullptr;
}

global_rule_short_req Dialog_Client_Rules_in_GS_Add::request() const
{
    // Backup type and period are read from the item data, resource type and algorithm from the
    // shown text, because those items carry no data. Time and dates have fixed forms whatever the
    // language: five past nine in the evening is 21:05:00, 15 March 2024 is 2024-03-15.
    global_rule_short_req rule;
    // Only the comments are filtered; the name goes as typed.
    rule.set(
        ui->lineName->text().toStdString(), ui->comboResourceType->currentText().toStdString(),
        ui->lineResource->text().toStdString(), ui->comboBackupType->currentData().toString().toStdString(),
        ui->comboCrypt->currentText().toStdString(), ui->comboPeriod->currentData().toString().toStdString(),
        ui->timeBackupTime->time().toString(QStringLiteral("HH:mm:ss")).toStdString(),
        ui->dateStartPeriod->date().toString(Qt::ISODate).toStdString(),
        ui->dateEndPeriod->date().toString(Qt::ISODate).toStdString(),
        filteredText(ui->textComments->toPlainText()).toStdString());
    return rule;
}

void Dialog_Client_Rules_in_GS_Add::showError(const QString& text)
{
    Error_Dialog dialog(this, text);
    dialog.exec();
}

void Dialog_Client_Rules_in_GS_Add::on_buttonBox_rejected()
{
    reject();
}

void Dialog_Client_Rules_in_GS_Add::on_pushSelectResource_clicked()
{
    // The slot checks for itself and does not rely on the button being disabled.
    if (!resource_chooser)
        return;
    const hv_module* module = moduleNamed(ui->comboResourceType->currentText());
    if (!module)
        return;
    ResourceChoice::chooseInto(this, ui->lineResource, resource_chooser, *module, receive_queue, send_queue,
                               runner_);
}

// Stops at the first failed check, so one attempt brings one message: a name with a quote and an
// empty resource reports only the quote. Nothing is changed in the form.
bool Dialog_Client_Rules_in_GS_Add::acceptableRequest()
{
    const QString name = ui->lineName->text();
    if (name.contains(QLatin1Char('\'')) || name.contains(QLatin1Char('"'))) {
        showError(tr("Can't create rule with simbols in name: ' \""));
        return false;
    }
    if (name.isEmpty()) {
        showError(tr("Can't send a request to add rule with empty rule's name"));
        return false;
    }
    if (ui->lineResource->text().isEmpty()) {
        showError(tr("Can't send a request to add rule with empty resource"));
        return false;
    }
    return true;
}

void Dialog_Client_Rules_in_GS_Add::on_buttonBox_accepted()
{
    // Ok is disabled then; Enter must not get round that.
    if (modules.empty())
        return;
    if (!acceptableRequest())
        return;
    const std::string record = ServiceRequests::ruleRequestRecord(request());
    if (!fitsOneMessage(record) || !commentsConfirmed())
        return;
    if (sendRequest(record))
        accept();
    else if (given_up_)
        reject();
}

bool Dialog_Client_Rules_in_GS_Add::fitsOneMessage(const std::string& record)
{
    // The record is one message: a longer one cannot travel, and the service
    // must not get the keyword without its record.
    if (record.size() <= SystemLayout::messageSize)
        return true;
    showError(tr("The request is too long to send to Halvane client: it takes %1 bytes, at most %2 fit "
                 "in one message. Please shorten the comments.")
                  .arg(record.size())
                  .arg(SystemLayout::messageSize));
    return false;
}

QString Dialog_Client_Rules_in_GS_Add::bannedCharactersIn(const QString& text)
{
    const QString banned = QString::fromLatin1(bannedCharacters);
    QStringList found;
    for (const QChar c : text) {
        if (banned.contains(c) && !found.contains(QString(c)))
            found << QString(c);
    }
    return found.join(QLatin1Char(' '));
}

bool Dialog_Client_Rules_in_GS_Add::commentsConfirmed()
{
    // The service's record cannot carry some characters: the comments go
    // without them, but only once the user has seen what will be sent.
    const QString typed = ui->textComments->toPlainText();
    const QString sent = filteredText(typed);
    if (sent == typed)
        return true;
    DialogYesNo question(this, tr("The comments cannot carry these characters, so they are left out: %1\n"
                                  "The comments will be sent as:\n\n%2\n\n"
                                  "Send the request with the comments like this?")
                                   .arg(bannedCharactersIn(typed), sent));
    if (question.exec() == QDialog::Accepted)
        return true;
    // Back to the comments, to be put in other words.
    ui->textComments->setFocus(Qt::OtherFocusReason);
    return false;
}

bool Dialog_Client_Rules_in_GS_Add::sendRequest(const std::string& record)
{
    const MessageChannel channel(receive_queue, send_queue, runner_);
    // One deadline for the keyword, the record and the reply.
    std::string reply;
    std::size_t sent = 0;
    switch (channel.exchange({ServiceRequests::addRule(), record}, reply, MessageChannel::newDeadline(), &sent)) {
    case MessageChannel::Result::Ok:
        break;
    case MessageChannel::Result::Cancelled:
        // The user gave up after the request went out (whole, with its
        // record): it is not sent again. Given up before, nothing went.
        given_up_ = runner_ && runner_->requestGivenUp();
        return false;
    case MessageChannel::Result::SendFailed:
        if (sent == 0)
            showError(tr("It's look like Halvane client process doesn's work now. Unable to send message to "
                         "client's process"));
        else
            showError(tr("It looks like Halvane client process doesn's work now. Unable to send message to "
                         "client's process"));
        return false;
    default:
        showError(tr("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                     "client's process"));
        return false;
    }
    // Accepted or refused, the service's answer is shown as it came.
    DialogInfo info(this, QString::fromStdString(reply));
    info.exec();
    return true;
}

// Runs on a user's choice and also when the constructor adds the first module. An unknown name
// leaves the backup types and the resource as they were.
void Dialog_Client_Rules_in_GS_Add::on_comboResourceType_currentIndexChanged(const QString& text)
{
    const hv_module* module = moduleNamed(text);
    if (!module)
        return;
    // The types of the previous module must go first. The first one added then becomes current, so
    // a module without full but with both others starts at incremental.
    ui->comboBackupType->clear();
    if (module->full_allowed)
        addWord(ui->comboBackupType, QStringLiteral("full"));
    if (module->incremental_allowed)
        addWord(ui->comboBackupType, QStringLiteral("incremental"));
    if (module->differential_allowed)
        addWord(ui->comboBackupType, QStringLiteral("differential"));
    // Replaces what the user typed or chose for the previous resource type.
    ui->lineResource->setText(QString::fromStdString(module->default_resource));
}

void Dialog_Client_Rules_in_GS_Add::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // These items were added in code, so retranslateUi() does not know them. Their texts are
        // made again from the stored words; data and current choice stay. The other two boxes hold
        // names, which are not translated.
        for (QComboBox* box : {ui->comboBackupType, ui->comboPeriod}) {
            for (int item = 0; item < box->count(); ++item)
                box->setItemText(item, ServiceWords::shown(box->itemData(item).toString()));
        }
    }
}

// changeEvent() rebuilds the shown text by the same mapping from word to text, so the two must
// stay alike.
void Dialog_Client_Rules_in_GS_Add::addWord(QComboBox* box, const QString& word)
{
    box->addItem(ServiceWords::shown(word), word);
}
