// The main window's side of the connection: opening and closing the queues,
// the greeting, and the capability queries made at start-up. The texts of
// the requests and the meaning of the replies come from the link library;
// this file decides what the user is told.

#include "MainWindow.h"

#include "ServiceRequests.h"
#include "SystemLayout.h"

#include <boost/interprocess/exceptions.hpp>

#include <sys/utsname.h>

#include <iostream>

using Greeting = ServiceReplies::Greeting;

MessageChannel MainWindow::channel() const
{
    return MessageChannel(connection.receiveQueue(), connection.sendQueue());
}

void MainWindow::showExchangeFailure(MessageChannel::Result result)
{
    switch (result) {
    case MessageChannel::Result::Ok:
        return;
    case MessageChannel::Result::SendFailed:
        showError(
            tr("It looks like Halvane client process doesn's work now. Unable to send message to client's "
               "process"));
        return;
    case MessageChannel::Result::ReceiveFailed:
    case MessageChannel::Result::PayloadLost:
    case MessageChannel::Result::Malformed:
    case MessageChannel::Result::UnexpectedReply:
        // A list that does not arrive whole, or does not decode, is as lost
        // as one that never came.
        showError(tr("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                     "client's process"));
        return;
    }
}

bool MainWindow::message_queues_connect()
{
    std::string error;
    if (connection.open(error))
        return true;
    showError(
        tr("Try to open message queues to communicate with Halvane client. It looks like Halvane clients "
           "doesn't work on this host. ") +
        QString::fromLocal8Bit(error.c_str()));
    return false;
}

bool MainWindow::message_queues_close()
{
    return connection.close();
}

bool MainWindow::hello_daemon()
{
    return accepted(greet());
}

Greeting MainWindow::greet()
{

    if (!connection.isOpen()) {
        showError(tr("There is no connection to Halvane client process"));
        return Greeting::Other;
    }
    const MessageChannel link = channel();
    try {
        if (link.sendQueueHoldsMessages()) {
            showError(tr(
                "It looks like Halvane client process doesn's work now or doesn't read messages from HVC"));
            return Greeting::Other;
        }
        std::string reply;
        const MessageChannel::Result result =
            link.request(ServiceRequests::greeting(), reply, MessageChannel::newDeadline());
        if (result != MessageChannel::Result::Ok) {
            // A queue that refuses the exchange says why; that is told as it
            // stands rather than as a service that does not answer.
            if (!link.failure().empty())
                showError(tr("MainWindow::hello_daemon: ") + QString::fromLocal8Bit(link.failure().c_str()));
            else
                showExchangeFailure(result);
            return Greeting::Other;
        }
        const Greeting greeting = ServiceReplies::greeting(reply);
        switch (greeting) {
        case Greeting::Ok:
        case Greeting::Autonomous:
        case Greeting::Other:
            break;
        case Greeting::WrongVersion:
            showError(tr("Wrong hvc version, please upgrade to: ") +
                      QString::fromStdString(ServiceReplies::requiredVersion(reply)));
            break;
        case Greeting::NoServer:
            showError(tr("It looks like we can't connect to Halvane server..."));
            break;
        }
        return greeting;
    } catch (const boost::interprocess::interprocess_exception& e) {
        showError(tr("MainWindow::hello_daemon: ") + QString::fromLocal8Bit(e.what()));
        return Greeting::Other;
    }
}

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
        autonomous_mode = true;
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

bool MainWindow::check_active_autonomous_mode()
{
    const MessageChannel link = channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    if (!link.send(ServiceRequests::activeModeStatus(), deadline)) {
        std::cerr << sendFailureSentence << std::endl;
        return false;
    }
    if (!link.receive(reply, deadline)) {
        std::cerr << receiveFailureSentence << std::endl;
        return false;
    }
    return ServiceReplies::autonomousModeActive(reply);
}

std::vector<hv_module> MainWindow::get_modules(bool* payload_lost)
{
    std::vector<hv_module> result;
    std::string reply;
    const MessageChannel::Result received =
        channel().fetchList(ServiceRequests::moduleList(), ServiceReplies::modulesKeyword, reply, result);
    switch (received) {
    case MessageChannel::Result::Ok:
        checkModuleArchivingSupport(result);
        break;
    case MessageChannel::Result::UnexpectedReply:
        showError(tr("Wrong message from server: ") + QString::fromStdString(reply));
        break;
    case MessageChannel::Result::PayloadLost:
        std::cerr << receiveFailureSentence << std::endl;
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
        const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
        if (!link.send(ServiceRequests::moduleArchivingSupport(module.system_name), deadline)) {
            std::cerr << "It looks like Halvane client process doesn't work now. Unable to send message to "
                         "client's process"
                      << std::endl;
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
    const MessageChannel::Result received = link.receiveList(algorithms, deadline);
    if (received != MessageChannel::Result::Ok) {
        showExchangeFailure(received);
        return names;
    }
    for (const std::string& name : algorithms)
        names << QString::fromStdString(name);
    return names;
}

std::string MainWindow::get_nodename()
{
    struct utsname names
    {
    };
    if (uname(&names) != 0)
        return std::string();
    return names.nodename;
}
