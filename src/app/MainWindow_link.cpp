// The main window's side of the connection: opening and closing the queues,
// the greeting, and the capability queries made at start-up. The texts of
// the requests and the meaning of the replies come from the link library;
// this file decides what the user is told.

#include "MainWindow.h"

#include "ServiceRequests.h"
#include "SystemLayout.h"

#include <iostream>

using Greeting = ServiceReplies::Greeting;

// Ok and Autonomous both count as success, and Autonomous also records the mode in capabilities_.
// A failed exchange and a wrong version are told to the user, while a reply that fits no accepted
// verdict goes to stderr only.
bool MainWindow::check_halvane_version()
{
    std::string reply;
    const MessageChannel::Result result =
        channel().request(ServiceRequests::greeting(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    switch (ServiceReplies::versionVerdict(reply)) {
    case Greeting::Ok:
        return true;
    case Greeting::Autonomous:
        capabilities_.setMode(true);
        return true;
    case Greeting::WrongVersion:
        showError(tr("Wrong hvc version, please upgrade to: ") +
                  QString::fromStdString(ServiceReplies::requiredVersion(reply)));
        return false;
    case Greeting::NoServer:
    case Greeting::Other:
        break;
    }
    std::cerr << "Wrong client response: " << reply << std::endl;
    return false;
}

// False stands for two things here: the service said the mode is not active, or it could not be
// asked. The caller cannot tell them apart, since a failed exchange is reported on stderr alone.
bool MainWindow::check_active_autonomous_mode()
{
    const MessageChannel link = channel();
    // One deadline covers the send and the receive together, so time spent sending is taken from
    // the wait for the answer.
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    if (!link.send(ServiceRequests::activeModeStatus(), deadline)) {
        std::cerr << ServiceOperations::sendFailureSentence << std::endl;
        return false;
    }
    if (!link.receive(reply, deadline)) {
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        return false;
    }
    return ServiceReplies::autonomousModeActive(reply);
}

// An empty result may mean a failure as well as an empty list. The flag is set to true on a lost
// payload but not cleared otherwise, so the caller must initialise it.
std::vector<hv_module> MainWindow::get_modules(bool* payload_lost)
{
    std::vector<hv_module> result;
    std::string reply;
    const MessageChannel::Result received =
        channel().fetchList(ServiceRequests::moduleList(), ServiceReplies::modulesKeyword, reply, result);
    switch (received) {
    case MessageChannel::Result::Ok:
        // These follow-up requests use the same connection, so they may start only after the whole
        // list has been read.
        checkModuleArchivingSupport(result);
        break;
    case MessageChannel::Result::UnexpectedReply:
        showError(tr("Wrong message from server: ") + QString::fromStdString(reply));
        break;
    case MessageChannel::Result::PayloadLost:
        std::cerr << ServiceOperations::receiveFailureSentence << std::endl;
        if (payload_lost)
            *payload_lost = true;
        break;
    default:
        showExchangeFailure(received);
        break;
    }
    return result;
}

void MainWindow::checkModuleArchivingSupport(std::vector<hv_module>& modules)
{
    const MessageChannel link = channel();
    for (hv_module& module : modules) {
        // A fresh deadline for each module keeps a long list from running out of time halfway.
        const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
        if (!link.send(ServiceRequests::moduleArchivingSupport(module.system_name), deadline)) {
            std::cerr << "It looks like Halvane client process doesn't work now. Unable to send message to "
                         "client's process"
                      << std::endl;
            // The first failure ends the whole round: modules already answered keep their flag,
            // later ones keep the value they arrived with.
            return;
        }
        std::string reply;
        if (!link.receive(reply, deadline)) {
            std::cerr
                << "It looks like Halvane client process doesn't work now. Unable to recieve message from "
                   "client's process"
                << std::endl;
            return;
        }
        module.archiving_supported = ServiceReplies::archivingSupported(reply);
    }
}

// The names come back in the order the service sent them. A failure is shown to the user and gives
// an empty list.
QStringList MainWindow::ask_supported_crypto_algorithms()
{
    QStringList names;
    const MessageChannel link = channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    if (!link.send(ServiceRequests::supportedCryptoAlgorithms(), deadline)) {
        showExchangeFailure(MessageChannel::Result::SendFailed);
        return names;
    }
    // No keyword reply: the first message is already the length.
    std::vector<std::string> algorithms;
    // The deadline set before the send still runs here and also bounds the reading of the list.
    const MessageChannel::Result received = link.receiveList(algorithms, deadline);
    if (received != MessageChannel::Result::Ok) {
        showExchangeFailure(received);
        return names;
    }
    for (const std::string& name : algorithms)
        names << QString::fromStdString(name);
    return names;
}
