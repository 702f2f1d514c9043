#include "ServiceOperations.h"

#include "ClientSession.h"
#include "DialogInfo.h"
#include "DialogYesNo.h"
#include "Error_Dialog.h"
#include "SystemLayout.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QWidget>

using Greeting = ServiceReplies::Greeting;

namespace {

// How long the lock is waited for without a word: long enough for another
// manager's refresh cycle to end, short enough that a longer wait is seen.
constexpr int quietLockWaitMs = 1000;
// How often a dialog that waits for the lock tries it, and how often the
// quiet moment before it does.
constexpr int lockPollMs = 100;
constexpr int quietLockPollMs = 20;
// How often the rest of a cancelled listing is taken off the queue, and for
// how long at a time.
constexpr int listingDrainTurnMs = 20;

} // namespace

const char* const ServiceOperations::sendFailureSentence =
    "It looks like Halvane client process doesn's work now. Unable to send message to client's process";
const char* const ServiceOperations::receiveFailureSentence =
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process";

ServiceOperations::ServiceOperations(ClientSession& session, QWidget* window)
    : QObject(window), session_(session), window_(window)
{
    listing_drain_timer_.setInterval(listingDrainTurnMs);
    connect(&listing_drain_timer_, &QTimer::timeout, this, [this] { drain_listing(listingDrainTurnMs / 2); });
    reply_drain_timer_.setInterval(listingDrainTurnMs);
    connect(&reply_drain_timer_, &QTimer::timeout, this, [this] { drain_pending(listingDrainTurnMs / 2); });
}

ServiceOperations::~ServiceOperations() = default;

MessageChannel ServiceOperations::channel()
{
    return session_.channel();
}

void ServiceOperations::showError(const QString& text, const QString& details)
{
    if (refreshing_) {
        refresh_failed_ = true;
        // Told once with the words it came with.
        const QString told = text + details;
        if (refresh_told_.contains(told))
            return;
        refresh_told_.insert(told);
        if (refresh_notice_ && refresh_notice_(text, details))
            return;
    } else if (holding_back_ > 0) {
        held_back_.push_back({true, text, details});
        return;
    }
    Error_Dialog dialog(window_, text, details);
    dialog.exec();
}

void ServiceOperations::inform(const QString& text)
{
    if (holding_back_ > 0) {
        held_back_.push_back({false, text, QString()});
        return;
    }
    DialogInfo dialog(window_, text);
    dialog.exec();
}

void ServiceOperations::tell_held_back()
{
    // Told one after the other; what is told meanwhile by another
    // operation waits for its own release.
    while (holding_back_ == 0 && !held_back_.empty()) {
        const HeldBack told = held_back_.front();
        held_back_.erase(held_back_.begin());
        if (told.error) {
            Error_Dialog dialog(window_, told.text, told.details);
            dialog.exec();
        } else {
            DialogInfo dialog(window_, told.text);
            dialog.exec();
        }
    }
}

void ServiceOperations::beginRefresh()
{
    refreshing_ = true;
    refresh_failed_ = false;
}

bool ServiceOperations::endRefresh(bool answered)
{
    refreshing_ = false;
    // A greeting answered with something else (a late reply, a word of
    // its own) tells nothing, yet it is no sign that the service answers
    // again: what was told stays told.
    if (!refresh_failed_ && answered)
        refresh_told_.clear();
    return !refresh_failed_;
}

void ServiceOperations::showExchangeFailure(MessageChannel::Result result)
{
    const QString text = exchangeFailureText(result);
    if (!text.isEmpty())
        showError(text);
}

QString ServiceOperations::exchangeFailureText(MessageChannel::Result result)
{
    switch (result) {
    case MessageChannel::Result::Ok:
    case MessageChannel::Result::Cancelled:
        return QString();
    case MessageChannel::Result::SendFailed:
        return tr("It looks like Halvane client process doesn's work now. Unable to send message to client's "
                  "process");
    case MessageChannel::Result::ReceiveFailed:
    case MessageChannel::Result::UnexpectedReply:
        return tr("It looks like Halvane client process doesn's work now. Unable to recieve message from "
                  "client's process");
    // The service did answer: what came is told as what it was, not as a
    // service that does not work.
    case MessageChannel::Result::PayloadLost:
        return tr("The Halvane client service began its answer but did not send the rest of it in time.");
    case MessageChannel::Result::Malformed:
        return tr("The Halvane client service sent an answer that cannot be read: it is cut short, is not "
                  "what was asked for, or is longer than the manager takes.");
    }
    return QString();
}

bool ServiceOperations::message_queues_connect()
{
    std::string error;
    if (session_.queues().open(error))
        return true;
    report_connect_failure(error);
    return false;
}

void ServiceOperations::report_connect_failure(const std::string& error)
{
    showError(
        tr("Try to open message queues to communicate with Halvane client. It looks like Halvane clients "
           "doesn't work on this host. "),
        QString::fromLocal8Bit(error.c_str()));
}

bool ServiceOperations::message_queues_close()
{
    return session_.queues().close();
}

bool ServiceOperations::hello_daemon()
{
    return accepted(greet());
}

Greeting ServiceOperations::greet()
{
    if (!session_.queues().isOpen()) {
        showError(tr("There is no connection to Halvane client process"));
        return Greeting::Other;
    }
    return greet(channel());
}

Greeting ServiceOperations::greet(const MessageChannel& link)
{
    return report_greeting(RefreshCycle::greet(link));
}

Greeting ServiceOperations::report_greeting(const RefreshCycle::Greeting& greeting)
{
    if (greeting.serviceNotReading) {
        showError(
            tr("It looks like Halvane client process doesn's work now or doesn't read messages from HVC"));
        return Greeting::Other;
    }
    if (greeting.result != MessageChannel::Result::Ok) {
        // A queue that refuses the exchange says why; that is told as it
        // stands rather than as a service that does not answer.
        if (!greeting.failure.empty())
            showError(tr("MainWindow::hello_daemon: "), QString::fromLocal8Bit(greeting.failure.c_str()));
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

ServiceOperations::ExchangeLock::ExchangeLock(ServiceOperations& operations, Wait wait)
    : operations_(operations)
{
    ClientSession& session = operations.session_;
    if (wait == Wait::No) {
        // A refresh whose answer has not come back yet holds it too.
        if (session.lockHeld() || session.postedWorkPending())
            return;
        session.reopenLock();
        locked_ = session.tryLock();
        return;
    }
    // An operation inside an operation takes nothing; the rest of a
    // cancelled listing is waited for like any other holder.
    if (session.lockHeld() && !operations.draining() && !session.postedWorkPending())
        return;
    // The refresh under way ends first (its list may still be coming in):
    // the busy indicator says so after a moment, and the user may give up.
    if (session.postedWorkPending()) {
        session.setWaitText(tr("Waiting for the Halvane client service to finish the refresh under way..."));
        const bool ended = session.waitForPostedWork();
        session.setWaitText(QString());
        if (!ended)
            return;
    }
    locked_ = operations.wait_for_lock();
    // What was given up before is no business of this exchange.
    if (locked_) {
        session.takeExchangeGivenUp();
        holdsBack_ = true;
        ++operations.holding_back_;
    }
}

ServiceOperations::ExchangeLock::~ExchangeLock()
{
    if (locked_)
        release();
    if (holdsBack_) {
        --operations_.holding_back_;
        operations_.tell_held_back();
    }
}

void ServiceOperations::ExchangeLock::release()
{
    ClientSession& session = operations_.session_;
    // The user gave up on an exchange whose answer may still come: the lock
    // and the connection stay until it has come and gone.
    if (session.takeExchangeGivenUp()) {
        if (queues_ && queues_->isOpen()) {
            operations_.start_reply_drain(queues_);
            return;
        }
        if (!queues_ && session.queues().isOpen()) {
            operations_.start_reply_drain();
            return;
        }
    }
    session.unlock();
}

bool ServiceOperations::wait_for_lock()
{
    const QScopedValueRollback<bool> waiting(waiting_for_lock_, true);
    // Mostly the holder is another manager's refresh cycle, or the end of a
    // cancelled listing: a moment without a word, in which the window
    // repaints but takes no input.
    {
        QDeadlineTimer quiet(quietLockWaitMs);
        QEventLoop loop;
        QTimer poll;
        bool taken = false;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (draining())
                drain_pending(0);
            if (!draining()) {
                session_.reopenLock();
                taken = session_.tryLock();
            }
            if (taken || quiet.hasExpired())
                loop.quit();
        });
        if (!draining()) {
            session_.reopenLock();
            if (!session_.hasLock())
                return false;
            if (session_.tryLock())
                return true;
        }
        poll.start(quietLockPollMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (taken)
            return true;
    }

    // Then for as long as it takes, while the window repaints and the user
    // can give up. A holder that died keeps the lock for ever, which is why
    // the dialog names its object.
    QProgressDialog dialog(window_);
    dialog.setWindowTitle(tr("Exchange lock"));
    auto* label = new QLabel(&dialog);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dialog.setLabel(label);
    dialog.setLabelText(lock_wait_text());
    dialog.setMinimumWidth(560);
    dialog.setRange(0, 0);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    bool taken = false;
    // The holder that died whose lock was offered: asked once.
    std::optional<pid_t> offered;
    QTimer poll;
    poll.setInterval(lockPollMs);
    connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (!draining()) {
            // Opened anew each time: a service restarted meanwhile made a
            // new lock.
            session_.reopenLock();
            if (session_.tryLock()) {
                taken = true;
                poll.stop();
                dialog.accept();
                return;
            }
            const std::optional<pid_t> dead = session_.abandonedHolder();
            if (dead && dead != offered) {
                offered = dead;
                poll.stop();
                DialogYesNo ask(&dialog,
                                tr("The exchange lock was left held by a Halvane client manager that has ended "
                                   "(process %1), so nobody will ever release it.")
                                        .arg(*dead) +
                                    QStringLiteral("\n\n") +
                                    tr("Release it, so that this manager, the others and the Halvane client "
                                       "service can go on?"));
                if (ask.exec() == QDialog::Accepted)
                    session_.releaseAbandoned(*dead);
                if (dialog.isVisible())
                    poll.start();
                return;
            }
        }
        const QString text = lock_wait_text();
        if (dialog.labelText() != text)
            dialog.setLabelText(text);
    });
    poll.start();
    dialog.exec();
    poll.stop();
    return taken;
}

QString ServiceOperations::lock_wait_text() const
{
    if (listing_drain_)
        return tr("The Halvane client service is still sending the list of files that was cancelled. "
                  "Waiting until it has finished...");
    if (reply_drain_)
        return tr("The Halvane client service is still answering a request that was given up. Waiting "
                  "until it has finished...");
    return tr("The exchange lock of the Halvane client is in use by another Halvane client manager or by "
              "the Halvane client service. Waiting until it is free...") +
           QStringLiteral("\n\n") +
           tr("If the program that holds it has ended, the lock is never released: stop the Halvane client "
              "service, remove %1 and start the service again.")
               .arg(QString::fromStdString(SystemLayout::mutexFile()));
}

void ServiceOperations::start_listing_drain(std::unique_ptr<FileListingReceiver> transfer)
{
    listing_drain_ = std::move(transfer);
    if (listing_drain_)
        listing_drain_timer_.start();
}

void ServiceOperations::drain_listing(int milliseconds)
{
    if (!listing_drain_)
        return;
    listing_drain_->poll(milliseconds);
    if (!listing_drain_->pending())
        end_listing_drain();
}

bool ServiceOperations::session_exchange_given_up() const
{
    return session_.exchangeGivenUp();
}

void ServiceOperations::drain_pending(int milliseconds)
{
    if (listing_drain_) {
        drain_listing(milliseconds);
        return;
    }
    if (!reply_drain_)
        return;
    reply_drain_->poll(milliseconds);
    if (!reply_drain_->pending())
        end_reply_drain();
}

void ServiceOperations::start_reply_drain(std::shared_ptr<ServiceQueues> queues)
{
    reply_drain_queues_ = std::move(queues);
    const ServiceQueues& drained = reply_drain_queues_ ? *reply_drain_queues_ : session_.queues();
    reply_drain_ = std::make_unique<LateReplyDrain>(drained.receiveQueue(),
                                                    std::chrono::seconds(SystemLayout::deadlineSeconds()));
    reply_drain_timer_.start();
    if (auto* main = qobject_cast<QMainWindow*>(window_ ? window_->window() : nullptr))
        main->statusBar()->showMessage(tr("The request was sent; its answer was not awaited."), 10000);
}

void ServiceOperations::end_reply_drain()
{
    reply_drain_timer_.stop();
    if (!reply_drain_)
        return;
    reply_drain_.reset();
    // A connection of its own stays with its owner.
    if (reply_drain_queues_)
        reply_drain_queues_.reset();
    else
        message_queues_close();
    session_.unlock();
}

void ServiceOperations::end_listing_drain()
{
    listing_drain_timer_.stop();
    if (!listing_drain_)
        return;
    listing_drain_.reset();
    message_queues_close();
    session_.unlock();
}

void ServiceOperations::confirmed_exchange(const QString& question, const std::function<bool()>& stillChosen,
                                           const std::function<void()>& operation)
{
    if (!session_.hasLock())
        return;
    DialogYesNo ask(window_, question);
    if (ask.exec() != QDialog::Accepted)
        return;
    checked_exchange(stillChosen, operation);
}

bool ServiceOperations::checked_exchange(const std::function<bool()>& stillChosen,
                                         const std::function<void()>& operation)
{
    if (!session_.hasLock())
        return false;
    ExchangeLock lock(*this, ExchangeLock::Wait::UntilFree);
    if (!lock || !stillChosen())
        return false;
    Connection connection_guard(*this);
    if (!connection_guard || !hello_daemon())
        return false;
    operation();
    return true;
}
