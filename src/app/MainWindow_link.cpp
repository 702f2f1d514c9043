// The main window's side of the connection: opening and closing the queues,
// the greeting, and the capability queries made at start-up. The texts of
// the requests and the meaning of the replies come from the link library;
// this file decides what the user is told.

#include "MainWindow.h"

#include "ServiceRequests.h"
#include "SystemLayout.h"

#include <sys/utsname.h>

#include <iostream>

using Greeting = ServiceReplies::Greeting;

MessageChannel MainWindow::channel()
{
    return session_.channel();
}

void MainWindow::showExchangeFailure(MessageChannel::Result result)
{
    switch (result) {
    case MessageChannel::Result::Ok:
    case MessageChannel::Result::Cancelled:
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
    if (session_.queues().open(error))
        return true;
    report_connect_failure(error);
    return false;
}

void MainWindow::report_connect_failure(const std::string& error)
{
    showError(
        tr("Try to open message queues to communicate with Halvane client. It looks like Halvane clients "
           "doesn't work on this host. ") +
        QString::fromLocal8Bit(error.c_str()));
}

bool MainWindow::message_queues_close()
{
    return session_.queues().close();
}

bool MainWindow::hello_daemon()
{
    return accepted(greet());
}

Greeting MainWindow::greet()
{

    if (!session_.queues().isOpen()) {
        showError(tr("There is no connection to Halvane client process"));
        return Greeting::Other;
    }
    return report_greeting(RefreshCycle::greet(channel()));
}

Greeting MainWindow::report_greeting(const RefreshCycle::Greeting& greeting)
{
    if (greeting.serviceNotReading) {
        showError(tr("It looks like Halvane client process doesn's work now or doesn't read messages from HVC"));
        return Greeting::Other;
    }
    if (greeting.result != MessageChannel::Result::Ok) {
        // A queue that refuses the exchange says why; that is told as it
        // stands rather than as a service that does not answer.
        if (!greeting.failure.empty())
            showError(tr("MainWindow::hello_daemon: ") + QString::fromLocal8Bit(greeting.failure.c_str()));
        else
            showExchangeFailure(greeting.result);
        return Greeting::Other;
    }
    switch (greeting.verdict) {
    case Greeting::Ok:
    case Greeting::Autonomous:
    case Greeting::Other:
        break;
    case Greeting::WrongVersion:
        showError(tr("Wrong hvc version, please upgrade to: ") +
                  QString::fromStdString(ServiceReplies::requiredVersion(greeting.reply)));
        break;
    case Greeting::NoServer:
        showError(tr("It looks like we can't connect to Halvane server..."));
        break;
    }
    return greeting.verdict;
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
