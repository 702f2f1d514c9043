// The main window's side of the connection: opening and closing the queues,
// the greeting, and the capability queries made at start-up.

#include "MainWindow.h"

#include "HalvaneVersion.h"
#include "SystemLayout.h"

#include <boost/interprocess/exceptions.hpp>

#include <sys/utsname.h>

#include <cstring>
#include <iostream>

namespace {

// Matched as a prefix through startsWith, so text after these words does not change the outcome.
const char autonomousReply[] = "CLIENT AUTONOMOUS MODE ENABLED AND ACTIVE";
const char wrongVersionReply[] = "WRONG UTILITY VERSION. CLIENT VERSION:";

// With version_current at 2.1.0 this gives "HELLO:2.1.0", the same bytes for hello_daemon and
// check_halvane_version.
std::string greeting()
{
    return "HELLO:" + halvane::version_current_string;
}

} // namespace

// Made afresh from the queue pointers the connection has at that moment. A null pointer is
// tolerated: the channel's send then returns false and its receive fails, which callers see as an
// ordinary failed exchange.
MessageChannel MainWindow::channel() const
{
    return MessageChannel(connection.receiveQueue(), connection.sendQueue());
}

// Result::Cancelled has no case here, so an exchange the user gave up ends without a message.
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

// True for a reply of exactly "ok" or one that begins with autonomousReply; the latter also sets
// autonomous_mode, which the other outcomes leave as it was.
bool MainWindow::hello_daemon()
{
    if (!connection.isOpen()) {
        showError(tr("There is no connection to Halvane client process"));
        return false;
    }
    const MessageChannel link = channel();
    // The channel's send and receive steps turn interprocess exceptions into failure results
    // themselves, but sendQueueHoldsMessages passes them on, so they are caught here.
    try {
        // A message still waiting means the service has not read what was sent earlier. The
        // greeting would only queue up behind it, so this fails at once instead of waiting out a
        // deadline.
        if (link.sendQueueHoldsMessages()) {
            showError(tr(
                "It looks like Halvane client process doesn's work now or doesn't read messages from HVC"));
            return false;
        }
        std::string reply;
        const MessageChannel::Result result = link.request(greeting(), reply, MessageChannel::newDeadline());
        if (result != MessageChannel::Result::Ok) {
            showExchangeFailure(result);
            return false;
        }
        if (reply == "ok")
            return true;
        if (MessageChannel::startsWith(reply, autonomousReply)) {
            autonomous_mode = true;
            return true;
        }
        // Other refusals, the wrong version reply among them, return false without a message;
        // check_halvane_version is the method that reports those.
        if (reply == "NO CONNECTION WITH HALVANE SERVER")
            showError(tr("It looks like we can't connect to Halvane server..."));
        return false;
    } catch (const boost::interprocess::interprocess_exception& e) {
        showError(tr("MainWindow::hello_daemon: ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
}

bool MainWindow::check_halvane_version()
{
    std::string reply;
    const MessageChannel::Result result = channel().request(greeting(), reply, MessageChannel::newDeadline());
    if (result != MessageChannel::Result::Ok) {
        showExchangeFailure(result);
        return false;
    }
    if (MessageChannel::startsWith(reply, "ok"))
        return true;
    if (MessageChannel::startsWith(reply, autonomousReply)) {
        autonomous_mode = true;
        return true;
    }
    if (MessageChannel::startsWith(reply, wrongVersionReply)) {
        // The text after the prefix is the version to show: a reply ending in "CLIENT
        // VERSION:2.2.0" yields "2.2.0". The startsWith test must come first, since substr throws
        // when the reply is shorter than the prefix.
        showError(tr("Wrong hvc version, please upgrade to: ") +
                  QString::fromStdString(reply.substr(std::strlen(wrongVersionReply))));
        return false;
    }
    std::cerr << "Wrong client response: " << reply << std::endl;
    return false;
}

// False stands both for "not active" and for a failed exchange, which is told apart only on
// stderr. The result is returned without touching autonomous_mode.
bool MainWindow::check_active_autonomous_mode()
{
    const MessageChannel link = channel();
    // One deadline covers both steps, so time spent waiting on a full send queue is taken from the
    // wait for the reply.
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    std::string reply;
    if (!link.send("GET ACTIVE MODE STATUS", deadline)) {
        std::cerr << sendFailureSentence << std::endl;
        return false;
    }
    if (!link.receive(reply, deadline)) {
        std::cerr << receiveFailureSentence << std::endl;
        return false;
    }
    return MessageChannel::startsWith(reply, autonomousReply);
}

// payload_lost may be null. It is only ever set to true, so the caller must initialise it to
// false.
std::vector<hv_module> MainWindow::get_modules(bool* payload_lost)
{
    std::vector<hv_module> result;
    std::string reply;
    // This request carries its terminating zero byte.
    const MessageChannel::Result received =
        channel().fetchList(std::string("GET MODULE LIST", 16), "FOUND MODULES: ", reply, result);
    switch (received) {
    case MessageChannel::Result::Ok:
        // Must wait until the list is complete: each query needs a module's system_name, and
        // sending drains the receive queue, which would throw away list chunks still to come.
        checkModuleArchivingSupport(result);
        break;
    case MessageChannel::Result::UnexpectedReply:
        showError(tr("Wrong message from server: ") + QString::fromStdString(reply));
        break;
    // In receivePayload this means the length arrived but the single message holding a short
    // payload did not. No dialog is shown; the caller learns of it through the flag.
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
        // A new deadline for each module, so a slow service can hold this loop for up to one
        // deadline per module: ten modules, ten deadlines.
        const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
        if (!link.send("DOES MODULE SUPPORT ARCHIVING:" + module.system_name, deadline)) {
            std::cerr << "It looks like Halvane client process doesn't work now. Unable to send message to "
                         "client's "
                         "process"
                      << std::endl;
            // Stops at the first failure, so a dead service costs one deadline and not one per
            // module. The modules not yet asked keep the flag they came with.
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
        // Any other reply, an empty one included, sets the flag to false.
        module.archiving_supported = MessageChannel::startsWith(reply, "MODULE SUPPORTS ARCHIVING");
    }
}

QStringList MainWindow::ask_supported_crypto_algorithms()
{
    QStringList names;
    const MessageChannel link = channel();
    const MessageChannel::Deadline deadline = MessageChannel::newDeadline();
    if (!link.send("GET SUPPORTED CRYPTO ALGORITHMS", deadline)) {
        showExchangeFailure(MessageChannel::Result::SendFailed);
        return names;
    }
    // No keyword reply: the first message is already the length.
    std::vector<std::string> algorithms;
    // Shares the deadline of the request, so sending and receiving the whole list must fit into it
    // together.
    const MessageChannel::Result received = link.receiveList(algorithms, deadline);
    if (received != MessageChannel::Result::Ok) {
        showExchangeFailure(received);
        return names;
    }
    // Reached only after Result::Ok, so a failure returns an empty list and never a partial one.
    for (const std::string& name : algorithms)
        names << QString::fromStdString(name);
    return names;
}

std::string MainWindow::get_nodename()
{
    struct utsname names
    {
    };
    // On failure the name is an empty string. On success the array inside the local struct is
    // copied into the returned string, so nothing refers to it afterwards.
    if (uname(&names) != 0)
        return std::string();
    return names.nodename;
}
