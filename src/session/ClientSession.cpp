#include "ClientSession.h"

#include "LockHolderRecord.h"
#include "SystemLayout.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace bip = boost::interprocess;

namespace {

constexpr int busyIndicatorDelayMs = 300;

// The lock this process holds, for the ways out of it that run no
// destructor: exit() called by a library (the display's connection lost)
// or from a handler. Given back at exit, it does not leave every other
// manager and the service waiting for a process that is gone.
// The note of its holder is emptied first, as on every release.
std::atomic<bip::named_mutex*> heldLock{nullptr};
std::atomic<int> heldNote{-1};

void giveBackHeldLock()
{
    const int note = heldNote.exchange(-1);
    if (note >= 0) {
        [[maybe_unused]] const int emptied = ::ftruncate(note, 0);
    }
    if (bip::named_mutex* mutex = heldLock.exchange(nullptr))
        mutex->unlock();
}

void noteHeldLock(bip::named_mutex* mutex, int note)
{
    static std::once_flag registered;
    std::call_once(registered, [] { std::atexit(giveBackHeldLock); });
    heldNote = note;
    heldLock = mutex;
}

} // namespace

// One exchange handed to the session's thread by run(). The caller waits
// for it, but may give up: a job not begun is then dropped, one under way
// is told to stop; either way the caller returns only once the job no
// longer touches its frame.
struct ClientSession::Job
{
    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable ended;
    bool started = false;
    bool abandoned = false;
    bool done = false;
    std::atomic<bool> stop{false};
};

ClientSession::ClientSession(QObject* parent) : QObject(parent)
{
    thread_.setObjectName(QStringLiteral("hvc-exchanges"));
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start();
}

ClientSession::~ClientSession()
{
    shutDown();
    unlock();
}

void ClientSession::shutDown()
{
    // An exchange under way stops at once; what was posted after it is
    // dropped with the thread's event loop.
    shutdown_ = true;
    if (thread_.isRunning()) {
        thread_.quit();
        thread_.wait();
    }
    // The worker's deferred deletion does not run once its thread is over.
    delete worker_;
    worker_ = nullptr;
}

bool ClientSession::openLock(std::string& error)
{
    try {
        mutex_ = std::make_unique<bip::named_mutex>(bip::open_only, SystemLayout::mutexName().c_str());
        return true;
    } catch (const bip::interprocess_exception& e) {
        error = e.what();
        return false;
    }
}

void ClientSession::reopenLock()
{
    if (lockHeld_)
        return;
    try {
        mutex_ = std::make_unique<bip::named_mutex>(bip::open_only, SystemLayout::mutexName().c_str());
    } catch (const bip::interprocess_exception&) {
        // The service is away; whatever it makes when it is back is opened
        // next time.
    }
}

bool ClientSession::tryLock()
{
    if (lockHeld_ || !mutex_)
        return false;
    lockHeld_ = mutex_->try_lock();
    if (lockHeld_) {
        holder_ = std::make_unique<LockHolderRecord>(SystemLayout::lockHolderFile());
        holder_->claim(SystemLayout::mutexFile());
        noteHeldLock(mutex_.get(), holder_->descriptor());
    }
    return lockHeld_;
}

void ClientSession::unlock()
{
    if (!lockHeld_)
        return;
    lockHeld_ = false;
    heldLock = nullptr;
    heldNote = -1;
    holder_.reset();
    if (mutex_)
        mutex_->unlock();
}

std::optional<pid_t> ClientSession::abandonedHolder() const
{
    if (lockHeld_ || !mutex_)
        return std::nullopt;
    return LockHolderRecord::abandonedBy(SystemLayout::lockHolderFile(), SystemLayout::mutexFile());
}

bool ClientSession::releaseAbandoned(pid_t holder)
{
    if (lockHeld_ || !mutex_ ||
        !LockHolderRecord::takeOver(SystemLayout::lockHolderFile(), SystemLayout::mutexFile(), holder))
        return false;
    // What the dead holder sent and what came back for it are nobody's:
    // left there, the service would answer its half-sent request with the
    // next holder's messages. The lock still keeps everyone else out.
    ServiceQueues::discardAbandoned();
    mutex_->unlock();
    return true;
}

int ClientSession::busyDelayMs()
{
    return busyIndicatorDelayMs;
}

void ClientSession::execute(const std::shared_ptr<Job>& job)
{
    {
        std::lock_guard<std::mutex> guard(job->mutex);
        if (job->abandoned)
            return;
        job->started = true;
    }
    current_ = job;
    job->work();
    current_.reset();
    {
        std::lock_guard<std::mutex> guard(job->mutex);
        job->done = true;
    }
    job->ended.notify_all();
    QMetaObject::invokeMethod(this, &ClientSession::waitFinished, Qt::QueuedConnection);
}

bool ClientSession::stopRequested() const
{
    if (shutdown_)
        return true;
    // Asked on the session's thread, about the job it carries out.
    return QThread::currentThread() == &thread_ && current_ && current_->stop;
}

bool ClientSession::run(const std::function<void()>& exchange)
{
    if (QThread::currentThread() == &thread_) {
        exchange();
        return !stopRequested();
    }
    if (!worker_)
        return false;
    auto job = std::make_shared<Job>();
    job->work = exchange;
    QMetaObject::invokeMethod(worker_, [this, job] { execute(job); }, Qt::QueuedConnection);
    const bool waited = await([job] {
        std::lock_guard<std::mutex> guard(job->mutex);
        return job->done;
    });
    std::unique_lock<std::mutex> lock(job->mutex);
    if (job->done)
        return waited && !job->stop;
    // Given up: dropped when not begun, else stopped and waited for, which
    // takes no longer than one slice of the channel's waits.
    job->abandoned = true;
    job->stop = true;
    if (job->started) {
        // Mostly a moment; but what follows a request that is out goes out
        // whatever the user does, and may wait for room in the queue: the
        // window repaints meanwhile.
        if (!job->done) {
            lock.unlock();
            // The job's end is posted here as waitFinished().
            QEventLoop loop;
            connect(this, &ClientSession::waitFinished, &loop, [&] {
                std::lock_guard<std::mutex> guard(job->mutex);
                if (job->done)
                    loop.quit();
            });
            bool ended = false;
            {
                std::lock_guard<std::mutex> guard(job->mutex);
                ended = job->done;
            }
            if (!ended)
                loop.exec(QEventLoop::ExcludeUserInputEvents);
            lock.lock();
        }
        job->ended.wait(lock, [&] { return job->done; });
        // Its request may be out: its answer is still to come.
        givenUp_ = true;
    }
    return false;
}

bool ClientSession::waitForPostedWork()
{
    return await([this] { return posted_ == 0; });
}

bool ClientSession::waitOver() const
{
    return !awaited_ || awaited_();
}

void ClientSession::cancelWait()
{
    waitCancelled_ = true;
    emit waitFinished();
}

bool ClientSession::await(const std::function<bool()>& over)
{
    if (over())
        return true;
    // Waits may nest (an answer that comes in during a wait may lead to
    // another); each keeps what it waits for.
    const std::function<bool()> outer = awaited_;
    const bool outerCancelled = waitCancelled_;
    awaited_ = over;
    waitCancelled_ = false;

    // A moment without a word and without taking the user's input, which
    // is held back until the wait is over or the indicator shows.
    {
        QEventLoop loop;
        QTimer moment;
        moment.setSingleShot(true);
        connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &ClientSession::waitFinished, &loop, [&] {
            if (over())
                loop.quit();
        });
        moment.start(busyIndicatorDelayMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!over() && !waitCancelled_) {
        if (busyIndicator_) {
            busyIndicator_(*this, waitText_);
        } else {
            QEventLoop loop;
            connect(this, &ClientSession::waitFinished, &loop, [&] {
                if (over() || waitCancelled_)
                    loop.quit();
            });
            if (!over())
                loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // An event loop that returned with the wait not over: the user gave up,
    // or the application is ending.
    const bool result = over() && !waitCancelled_;
    awaited_ = outer;
    waitCancelled_ = outerCancelled;
    return result;
}
