// The queries start-up makes over the open connection: the version
// verdict, the work mode, the client password, the modules and the crypto
// algorithms. The texts of the requests and the meaning of the replies come
// from the link library; this file decides what the user is told.

#include "StartupQueries.h"

#include "DialogInfo.h"
#include "Dialog_Password_Generator.h"
#include "ServiceCapabilities.h"
#include "ServiceOperations.h"
#include "ServiceReplies.h"
#include "ServiceRequests.h"

#include <iostream>

using Greeting = ServiceReplies::Greeting;

// Both references are kept, not copied, so the two services must outlive this object. The window
// serves as parent of the dialogs opened by the password query.
StartupQueries::StartupQueries(ServiceOperations& operations, ServiceCapabilities& capabilities,
                               QWidget* window)
    : operations_(operations), capabilities_(capabilities), window_(window)
{
}

// Needs a connection that is already open. True means the client service accepted this version,
// with or without a backup server behind it; in the second case the mode is switched before
// returning, so that later queries see it.
bool StartupQueries::check_halvane_version()
{
    std::string reply;
    const MessageChannel::Result result =
        operations_.channel().request(ServiceRequests::greeting(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_.showExchangeFailure(result);
        return false;
    }
    switch (ServiceReplies::versionVerdict(reply)) {
    case Greeting::Ok:
        return true;
    case Greeting::Autonomous:
        capabilities_.setMode(true);
        return true;
    case Greeting::WrongVersion:
        operations_.showError(tr("Wrong hvc version, please upgrade to: ") +
                              QString::fromStdString(ServiceReplies::requiredVersion(reply)));
        return false;
    // Neither verdict has a text for the user, so both leave the switch and share the stderr line
    // with the raw reply.
    case Greeting::NoServer:
    case Greeting::Other:
        break;
    }
    std::cerr << "Wrong client response: " << reply << std::endl;
    return false;
}

bool StartupQueries::check_active_autonomous_mode()
{
    std::string reply;
    switch (operations_.channel().request(ServiceRequests::activeModeStatus(), reply,
                                          MessageChannel::newDeadline())) {
    case MessageChannel::Result::Ok:
        return ServiceReplies::autonomousModeActive(reply);
    case MessageChannel::Result::SendFailed:
        std::cerr << ServiceOperations::sendFailureSentence << std::endl;
        return false;
    default:
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        return false;
    }
}

std::vector<hv_module> StartupQueries::get_modules(bool* payload_lost)
{
    std::vector<hv_module> result;
    std::string reply;
    const MessageChannel::Result received = operations_.channel().fetchList(
        ServiceRequests::moduleList(), ServiceReplies::modulesKeyword, reply, result);
    switch (received) {
    case MessageChannel::Result::Ok:
        checkModuleArchivingSupport(result);
        break;
    case MessageChannel::Result::UnexpectedReply:
        operations_.showError(tr("Wrong message from server: "), QString::fromStdString(reply));
        break;
    case MessageChannel::Result::PayloadLost:
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        if (payload_lost)
            *payload_lost = true;
        break;
    default:
        operations_.showExchangeFailure(received);
        break;
    }
    return result;
}

void StartupQueries::checkModuleArchivingSupport(std::vector<hv_module>& modules)
{
    const MessageChannel link = operations_.channel();
    for (hv_module& module : modules) {
        std::string reply;
        switch (link.request(ServiceRequests::moduleArchivingSupport(module.system_name), reply,
                             MessageChannel::newDeadline())) {
        case MessageChannel::Result::Ok:
            module.archiving_supported = ServiceReplies::archivingSupported(reply);
            continue;
        case MessageChannel::Result::SendFailed:
            std::cerr << "It looks like Halvane client process doesn't work now. Unable to send message to "
                         "client's process"
                      << std::endl;
            return;
        default:
            std::cerr
                << "It looks like Halvane client process doesn't work now. Unable to recieve message from "
                   "client's process"
                << std::endl;
            return;
        }
    }
}

// Returns an empty list after a failure, which has by then been shown to the user.
QStringList StartupQueries::ask_supported_crypto_algorithms()
{
    QStringList names;
    const MessageChannel link = operations_.channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    if (!link.send(ServiceRequests::supportedCryptoAlgorithms(), deadline)) {
        operations_.showExchangeFailure(MessageChannel::Result::SendFailed);
        return names;
    }
    // No keyword reply: the first message is already the length.
    std::vector<std::string> algorithms;
    const MessageChannel::Result received = link.receiveList(algorithms, deadline);
    if (received != MessageChannel::Result::Ok) {
        operations_.showExchangeFailure(received);
        return names;
    }
    for (const std::string& name : algorithms)
        names << QString::fromStdString(name);
    return names;
}

// In client-server mode the manager cannot be used before the backup server
// holds a password for this client; the user sets the first one here.
bool StartupQueries::does_server_have_client_password()
{
    // This string is used for both exchanges below. The first answer is turned into a verdict
    // before the second one overwrites it.
    std::string reply;
    MessageChannel::Result result = operations_.channel().request(ServiceRequests::hasClientPassword(), reply,
                                                                  MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        operations_.showExchangeFailure(result);
        return false;
    }

    const ServiceReplies::PasswordPresence presence = ServiceReplies::passwordPresence(reply);
    if (presence == ServiceReplies::PasswordPresence::Absent) {
        QString hash;
        Dialog_Password_Generator generator(window_, &hash);
        // Accepting the dialog without producing a hash counts as cancelling, so an empty password
        // hash is not sent.
        if (generator.exec() != QDialog::Accepted || hash.isEmpty()) {
            DialogInfo info(window_, tr("You must provide password to start work"));
            info.exec();
            return false;
        }
        // The user may have spent minutes in the dialog, so this exchange gets a deadline of its
        // own instead of the one made for the first question.
        result = operations_.channel().request(ServiceRequests::firstTimePassword(hash.toStdString()), reply,
                                               MessageChannel::newDeadline());
        if (result != MessageChannel::Result::Ok) {
            operations_.showExchangeFailure(result);
            return false;
        }
        // The service's answer is shown whether it took the password or refused it; the return
        // value then follows from the same text.
        DialogInfo info(window_, QString::fromStdString(reply));
        info.exec();
        return ServiceReplies::firstTimePasswordSet(reply);
    }

    if (presence == ServiceReplies::PasswordPresence::Present)
        return true;

    // A reply that says neither present nor absent is treated as a failure and shown as it came.
    DialogInfo info(window_, tr("Wrong server response: ") + QString::fromStdString(reply));
    info.exec();
    return false;
}
