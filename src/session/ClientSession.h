#pragma once

#include "ExchangeRunner.h"
#include "MessageChannel.h"
#include "ServiceQueues.h"

#include <QObject>
#include <QThread>

#include <boost/interprocess/sync/named_mutex.hpp>

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The manager's side of its session with the client service: the exchange
// lock, the connection, and the one thread every exchange runs on.
//
// The service may be slow, or gone with its queues still there; an exchange
// then waits for its whole deadline. None of that happens on the thread of
// the window: a refresh is posted here and its result comes back as a call
// on this object's thread; a user's operation, which goes step by step
// (question, lock, request, answer shown), waits for each exchange in an
// event loop of its own, so that the window keeps repainting, and after a
// moment shows the busy indicator with which the user can give up.
//
// Nothing here shows anything: the window is told through the busy
// indicator it sets and through the results it asked for.
class LockHolderRecord;

class ClientSession : public QObject, public ExchangeRunner
{
    Q_OBJECT

public:
    explicit ClientSession(QObject* parent = nullptr);
    ~ClientSession() override;
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    // The exchange lock, opened by its name (never created: it is the
    // service's). False, with the reason in `error`, when there is none.
    bool openLock(std::string& error);
    // Opens the lock anew by its name: a restarted service made a new one,
    // and the old one no longer keeps anybody out. When there is none (the
    // service is away), the handle we have stays.
    void reopenLock();
    bool hasLock() const { return mutex_ != nullptr; }
    // Takes the lock if it is free; never waits.
    bool tryLock();
    void unlock();
    // This manager holds the lock (for an operation, a refresh under way,
    // or the rest of a cancelled listing).
    bool lockHeld() const { return lockHeld_; }
    // The manager process that died holding the lock, when one did: the
    // lock is then held for nobody.
    std::optional<pid_t> abandonedHolder() const;
    // Gives back the lock that `holder` died holding; false when it is no
    // longer that one's (another manager gave it back first, or it is
    // someone else's now).
    bool releaseAbandoned(pid_t holder);

    // The connection: opened for one operation or one refresh, under the
    // lock, and closed afterwards.
    ServiceQueues& queues() { return queues_; }
    const ServiceQueues& queues() const { return queues_; }
    // A channel over the connection whose exchanges run on the session's
    // thread while the caller waits (run()).
    MessageChannel channel() { return MessageChannel(queues_.receiveQueue(), queues_.sendQueue(), this); }

    // ExchangeRunner. From the window's thread: hands `exchange` to the
    // session's thread, after whatever was posted before it, and waits in
    // an event loop that takes no user input; after busyDelayMs the busy
    // indicator takes over the wait. False when the user gave up (or the
    // application is ending): an exchange not begun is dropped, one under
    // way is told to stop and ends at once.
    bool run(const std::function<void()>& exchange) override;
    // An exchange under way was given up since the flag was last taken:
    // the service may still answer it.
    bool exchangeGivenUp() const { return givenUp_; }
    bool takeExchangeGivenUp()
    {
        const bool given = givenUp_;
        givenUp_ = false;
        return given;
    }
    bool stopRequested() const override;
    bool requestGivenUp() const override { return givenUp_; }

    // Runs `work` on the session's thread, after what was posted before it,
    // and then `done` with its result on this object's thread. Nothing
    // waits for it. `work` must own what it uses: it may still run when
    // the caller's frame is gone.
    template <class R> void post(std::function<R()> work, std::function<void(R)> done)
    {
        if (!worker_)
            return;
        ++posted_;
        auto job = [this, work = std::move(work), done = std::move(done)] {
            auto result = std::make_shared<R>(work());
            QMetaObject::invokeMethod(
                this,
                [this, result, done] {
                    --posted_;
                    done(std::move(*result));
                    emit waitFinished();
                },
                Qt::QueuedConnection);
        };
        QMetaObject::invokeMethod(worker_, std::move(job), Qt::QueuedConnection);
    }
    // Frees `garbage` on the session's thread, after what was posted before:
    // a long list or table that was shown goes without the window's thread
    // waiting for its memory to be handed back.
    template <class T> void dispose(T&& garbage)
    {
        if (!worker_)
            return;
        auto holder = std::make_shared<std::decay_t<T>>(std::forward<T>(garbage));
        QMetaObject::invokeMethod(
            worker_, [holder = std::move(holder)]() mutable { holder.reset(); }, Qt::QueuedConnection);
    }
    // Posted work whose result has not come back yet.
    bool postedWorkPending() const { return posted_ != 0; }
    // Waits like run() until the work posted before is over; false when the
    // user gave up waiting (the work itself goes on).
    bool waitForPostedWork();

    // How long a wait goes on without a word before the busy indicator.
    static int busyDelayMs();

    // The busy indicator: shown once a wait has lasted busyDelayMs, it runs
    // until waitOver() (then waitFinished() is emitted), or until the user
    // gives up, which it tells by cancelWait(). `text` says what is awaited.
    using BusyIndicator = std::function<void(ClientSession& session, const QString& text)>;
    void setBusyIndicator(BusyIndicator indicator) { busyIndicator_ = std::move(indicator); }
    // What the busy indicator says for the waits that follow (the default
    // when empty).
    void setWaitText(const QString& text) { waitText_ = text; }
    bool waitOver() const;
    void cancelWait();
    // A wait of the window's thread is under way (run(), waitForPostedWork()).
    bool waiting() const { return static_cast<bool>(awaited_); }

    // Stops the exchange under way and the thread; nothing posted runs any
    // more. The destructor does it too; an owner whose members the posted
    // work's answers would reach calls it first.
    void shutDown();

    // The thread exchanges run on (for the checks of the tests).
    QThread* exchangeThread() { return &thread_; }

signals:
    // The wait of the busy indicator is over.
    void waitFinished();

private:
    struct Job;
    void execute(const std::shared_ptr<Job>& job);
    // Waits, as run() does, until `over` holds; false when the user gave up
    // or the application is ending.
    bool await(const std::function<bool()>& over);

    QThread thread_;
    // Lives on thread_; queued calls to it run there, in order.
    QObject* worker_ = nullptr;
    std::unique_ptr<boost::interprocess::named_mutex> mutex_;
    bool lockHeld_ = false;
    std::unique_ptr<LockHolderRecord> holder_;
    ServiceQueues queues_;
    std::atomic<bool> shutdown_{false};
    // Used on the session's thread only: the job it is carrying out.
    std::shared_ptr<Job> current_;
    // What the busy indicator waits for.
    std::function<bool()> awaited_;
    bool waitCancelled_ = false;
    bool givenUp_ = false;
    int posted_ = 0;
    BusyIndicator busyIndicator_;
    QString waitText_;
};
