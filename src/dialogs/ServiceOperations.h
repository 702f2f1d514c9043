#pragma once

#include "FileListingReceiver.h"
#include "LateReplyDrain.h"
#include "MessageChannel.h"
#include "RefreshCycle.h"
#include "ResourceChoice.h"
#include "ServiceReplies.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ClientSession;
class QWidget;

// How the user's operations reach the client service, and how what goes
// wrong on the way is told: the exchange lock and its wait, the connection,
// the greeting, the error dialogs. The window and each of its tabs use the
// one instance the window owns; the dialogs it shows belong to `window`.
class ServiceOperations : public QObject
{
    Q_OBJECT

public:
    ServiceOperations(ClientSession& session, QWidget* window);
    ~ServiceOperations() override;

    ClientSession& session() { return session_; }
    QWidget* window() const { return window_; }
    MessageChannel channel();

    static bool accepted(ServiceReplies::Greeting greeting)
    {
        return greeting == ServiceReplies::Greeting::Ok || greeting == ServiceReplies::Greeting::Autonomous;
    }

    // The untranslated sentences of a failed send or receive, for the
    // exchanges that report on standard error instead of a dialog.
    static const char* const sendFailureSentence;
    static const char* const receiveFailureSentence;

    // Failure reporting shared by every exchange. During a refresh
    // (beginRefresh .. endRefresh) a failure is told once: its text is kept
    // until a cycle goes through without any. The user's own operations
    // tell every failure. `details` are the service's or the queue's own
    // words, shown apart from the user's (Error_Dialog's Show details).
    //
    // What a user's operation tells while it holds the lock is told once
    // the lock is given back: nobody else waits for the lock while the user
    // reads.
    void showError(const QString& text, const QString& details = QString());
    // The service's answer, or a word about the operation, in an
    // information dialog; held back like an error while the lock is held.
    void inform(const QString& text);
    // Where the refresh tells its failures instead of a dialog, so that it
    // goes on while they are shown: the window's message bar. False from it
    // leaves the failure to the dialog after all.
    using RefreshNotice = std::function<bool(const QString& text, const QString& details)>;
    void setRefreshNotice(RefreshNotice notice) { refresh_notice_ = std::move(notice); }
    // What the refresh told is told again at its next failure (in the
    // language chosen since).
    void forgetRefreshFailures() { refresh_told_.clear(); }
    void showExchangeFailure(MessageChannel::Result result);
    // What `result` is told as: empty for Ok and for an exchange the user
    // gave up (nothing to tell).
    static QString exchangeFailureText(MessageChannel::Result result);
    void report_connect_failure(const std::string& error);
    void beginRefresh();
    // True when the refresh went through without a failure. What was told
    // is forgotten only after a cycle the service `answered`.
    bool endRefresh(bool answered = true);
    bool refreshing() const { return refreshing_; }
    void setRefreshing(bool refreshing) { refreshing_ = refreshing; }
    // An operation of the user waits for the lock: the refresh keeps out
    // meanwhile, as a cycle that took the lock would hold it across the
    // event loop and could starve the wait.
    bool waitingForLock() const { return waiting_for_lock_; }

    // A list a tab shows, as it came: into `shown` (with its payload) when
    // it came whole, so that a list that breaks on the way leaves the shown
    // one. A reply without the list's keyword is shown as it came. False
    // when the list shown is still the list, its payload unchanged.
    template <class T>
    bool reportShownList(RefreshCycle::Fetched<T>& fetched, std::vector<T>& shown,
                         std::shared_ptr<const std::string>& shownPayload)
    {
        if (fetched.result == MessageChannel::Result::UnexpectedReply) {
            showError(QString::fromStdString(fetched.reply));
            return true;
        }
        if (fetched.result != MessageChannel::Result::Ok) {
            showExchangeFailure(fetched.result);
            return true;
        }
        return RefreshCycle::adopt(fetched, shown, shownPayload);
    }

    // The connection of one operation or refresh cycle; opening tells the
    // user of a failure.
    bool message_queues_connect();
    bool message_queues_close();

    // The greeting over the open connection; its failures are told.
    ServiceReplies::Greeting greet();
    bool hello_daemon();
    // The greeting over `link`, its failures told.
    ServiceReplies::Greeting greet(const MessageChannel& link);
    // The greeting as it went, its failures told; Other when it failed.
    ServiceReplies::Greeting report_greeting(const RefreshCycle::Greeting& greeting);

    // Takes the exchange lock for one operation or refresh cycle and releases
    // it when it goes out of scope, on every path. The lock is opened anew
    // by its name first: a client service that was restarted made a new one,
    // and the old one no longer keeps anybody out. The lock is not
    // recursive: while this window holds it, a second guard takes nothing.
    class ExchangeLock
    {
    public:
        enum class Wait
        {
            // The refresh loop: skip the cycle when the lock is held.
            No,
            // Start-up and the user's operations: wait until the lock is
            // free, for as long as it takes; after a moment a dialog says
            // who may hold it and lets the user give up (wait_for_lock).
            UntilFree,
        };
        ExchangeLock(ServiceOperations& operations, Wait wait);
        ~ExchangeLock();
        ExchangeLock(const ExchangeLock&) = delete;
        ExchangeLock& operator=(const ExchangeLock&) = delete;
        explicit operator bool() const { return locked_; }
        // The lock stays held when this guard goes: the listing drain
        // releases it.
        void handOver() { locked_ = false; }
        // The exchanges under this lock go over `queues`, not over the
        // session's connection: an answer given up is drained from them.
        void exchangeOver(std::shared_ptr<ServiceQueues> queues) { queues_ = std::move(queues); }

    private:
        void release();

        ServiceOperations& operations_;
        bool locked_ = false;
        // What is told meanwhile waits for the release.
        bool holdsBack_ = false;
        std::shared_ptr<ServiceQueues> queues_;
    };

    // Opens the connection for one operation or refresh cycle and closes it
    // again when it goes out of scope, on every path.
    class Connection
    {
    public:
        explicit Connection(ServiceOperations& operations)
            : operations_(operations), open_(operations.message_queues_connect())
        {
        }
        ~Connection()
        {
            // The answer of an exchange given up is still to come: the
            // connection stays for the lock's guard to hand to its drain.
            if (open_ && !operations_.session_exchange_given_up())
                operations_.message_queues_close();
        }
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        explicit operator bool() const { return open_; }
        // The connection stays open when this guard goes: the listing drain
        // closes it.
        void handOver() { open_ = false; }

    private:
        ServiceOperations& operations_;
        bool open_;
    };

    // Waits for the exchange lock: a moment without a word, then with a
    // dialog that says the lock is in use and names its object, until the
    // lock is free or the user presses Cancel (false).
    bool wait_for_lock();
    QString lock_wait_text() const;

    // The user's operations: `operation` runs with the exchange lock held
    // (waiting for it), the connection open and the service greeted; every
    // failure on the way has been told. The confirmed form asks `question`
    // first, without the lock, and then checks under the lock with
    // `stillChosen` that what the question named is still there (which
    // tells the user when it is not). A dialog that exchanges while it is
    // open uses a DialogLink instead, which takes the lock per exchange.
    void confirmed_exchange(const QString& question, const std::function<bool()>& stillChosen,
                            const std::function<void()>& operation);
    // The same without a question: what the user chose before (in the
    // dialogs of the operation, all run without the lock) is checked under
    // the lock by `stillChosen`. True when `operation` ran.
    bool checked_exchange(const std::function<bool()>& stillChosen, const std::function<void()>& operation);

    // The rest of a file listing the user stopped waiting for. The service
    // goes on producing and sending it; until all of it has been taken off
    // the queue, or its deadline ends it, this window keeps the lock and the
    // connection, so that nothing else is asked meanwhile and no piece of it
    // is read as the answer to another request. The refresh skips; the
    // user's operations wait for it.
    bool listingDraining() const { return listing_drain_ != nullptr; }
    // The rest of a listing, or the late answer of an exchange given up
    // (LateReplyDrain), is still being taken off the queue under this
    // window's lock.
    bool draining() const { return listing_drain_ || reply_drain_; }
    // Takes the late answer of the exchange given up, with the lock and the
    // connection handed over (the session's, or `queues` when the exchange
    // went over a connection of its own); the status bar says the request
    // was sent.
    void start_reply_drain(std::shared_ptr<ServiceQueues> queues = nullptr);
    void end_reply_drain();
    void start_listing_drain(std::unique_ptr<FileListingReceiver> transfer);
    // Takes what has come of it within `milliseconds`; ends the drain when
    // the transfer is over.
    void drain_listing(int milliseconds);
    void end_listing_drain();

    // The chooser behind the "..." buttons of the request dialogs.
    void setResourceChooser(ResourceChooser chooser) { chooser_ = std::move(chooser); }
    const ResourceChooser& resourceChooser() const { return chooser_; }

private:
    bool session_exchange_given_up() const;
    // Shows what was held back while a user's operation held the lock.
    void tell_held_back();
    // One turn of whichever drain runs.
    void drain_pending(int milliseconds);

    ClientSession& session_;
    QWidget* window_;
    std::unique_ptr<FileListingReceiver> listing_drain_;
    QTimer listing_drain_timer_;
    std::unique_ptr<LateReplyDrain> reply_drain_;
    // The connection of the drained exchange when it is not the session's.
    std::shared_ptr<ServiceQueues> reply_drain_queues_;
    QTimer reply_drain_timer_;
    ResourceChooser chooser_;
    bool refreshing_ = false;
    bool waiting_for_lock_ = false;
    bool refresh_failed_ = false;
    // Operations whose lock is held; what they tell, in order (an error,
    // else an information).
    int holding_back_ = 0;
    struct HeldBack
    {
        bool error;
        QString text;
        QString details;
    };
    std::vector<HeldBack> held_back_;
    QSet<QString> refresh_told_;
    RefreshNotice refresh_notice_;
};
