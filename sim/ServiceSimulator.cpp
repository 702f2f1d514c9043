#include "ServiceSimulator.h"

#include "ArchiveCodec.h"
#include "EndlessPayload.h"
#include "RequestLog.h"
#include "SimulatedClient.h"
#include "SystemLayout.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/interprocess/permissions.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bip = boost::interprocess;

namespace hvsim {

namespace {

// Room for a keyword reply, a length message and a chunk, and then some.
const std::size_t queueCapacity = 16;
// The longest the service thread blocks in one queue call before it looks at stopping_ again, so a
// long timeout does not hold up stop().
const int pollMs = 50;

// Boost's timed queue calls take an absolute time in UTC. Local time would shift each deadline by
// the zone's offset.
boost::posix_time::ptime inMilliseconds(int milliseconds)
{
    return boost::posix_time::microsec_clock::universal_time() +
           boost::posix_time::milliseconds(milliseconds);
}

// A Boost text archive opens with the length of its signature and the signature itself, "22
// serialization::archive", so the text is found at position 3. When it is absent, find() returns
// npos, the largest size_t, and the comparison is false.
bool looksLikeArchive(const std::string& message)
{
    return message.find("serialization::archive") < 32;
}

std::string describe(const SimulatedClient::Reply& reply)
{
    switch (reply.kind) {
    case SimulatedClient::Reply::Kind::None:
        return "(no reply)";
    case SimulatedClient::Reply::Kind::Text:
        return RequestLog::printable(reply.text, 120);
    case SimulatedClient::Reply::Kind::List:
        return (reply.text.empty() ? std::string() : RequestLog::printable(reply.text, 120) + " + ") +
               "list of " + std::to_string(reply.payload.size()) + " bytes";
    }
    return {};
}

// A list's messages: its keyword (if any), `length` as the length message,
// and `payload` in one message when it fits, else in full messages and a
// shorter last.
std::vector<std::string> listMessages(const std::string& keyword, const std::string& length,
                                      const std::string& payload)
{
    std::vector<std::string> messages;
    if (!keyword.empty())
        messages.push_back(keyword);
    messages.push_back(length);
    // With messages of 4096 bytes, a payload of 5000 gives pieces of 4096 and 904. An empty
    // payload adds no message, which serve() uses to send a length with nothing after it.
    for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
        messages.push_back(payload.substr(offset, SystemLayout::messageSize));
    return messages;
}

// The length message for `bytes`: its digits, or `form` with the digits in
// place of its '#'.
std::string lengthMessage(std::size_t bytes, const std::string& form = std::string())
{
    std::string text = form;
    const std::size_t at = text.find('#');
    // A form without '#', such as the empty default, is dropped as a whole and the plain digits
    // are used.
    if (at == std::string::npos)
        return std::to_string(bytes);
    return text.replace(at, 1, std::to_string(bytes));
}

// A reply of kind None gives no messages, and sendAll() then succeeds without sending.
std::vector<std::string> messagesOf(const SimulatedClient::Reply& reply, const std::string& lengthForm)
{
    if (reply.kind == SimulatedClient::Reply::Kind::Text)
        return {reply.text};
    if (reply.kind == SimulatedClient::Reply::Kind::List)
        return listMessages(reply.text, lengthMessage(reply.payload.size(), lengthForm), reply.payload);
    return {};
}

} // namespace

ServiceSimulator::ServiceSimulator(Scenario scenario, Objects objects)
    : objects_(objects), client_(std::make_unique<SimulatedClient>(std::move(scenario)))
{
}

// The thread must be joined before the members go: destroying a joinable std::thread ends the
// program.
ServiceSimulator::~ServiceSimulator()
{
    stop();
}

bool ServiceSimulator::start()
{
    if (started_)
        return true;
    // The names are kept from here on, so that removeObjects() removes the objects made now,
    // whatever SystemLayout returns by then.
    mutexName_ = SystemLayout::mutexName();
    replyQueueName_ = SystemLayout::receiveQueueName();
    requestQueueName_ = SystemLayout::sendQueueName();
    // create_only fails when an object of that name exists, for example one left by a killed
    // process. The removal also runs for MutexOnly and None, so that a stale queue cannot be
    // opened in their place.
    bip::named_mutex::remove(mutexName_.c_str());
    Queue::remove(replyQueueName_.c_str());
    Queue::remove(requestQueueName_.c_str());

    // Lets a manager running under another user account open the objects.
    bip::permissions everyone;
    everyone.set_unrestricted();
    try {
        if (objects_ != Objects::None)
            mutex_ = std::make_unique<bip::named_mutex>(bip::create_only, mutexName_.c_str(), everyone);
        if (objects_ == Objects::All) {
            replyQueue_ = std::make_unique<Queue>(bip::create_only, replyQueueName_.c_str(), queueCapacity,
                                                  SystemLayout::messageSize, everyone);
            requestQueue_ = std::make_unique<Queue>(bip::create_only, requestQueueName_.c_str(),
                                                    queueCapacity, SystemLayout::messageSize, everyone);
        }
    } catch (const bip::interprocess_exception& e) {
        // The lock or the first queue may exist already when a later creation throws;
        // removeObjects() takes back what was made.
        error_ = e.what();
        removeObjects();
        return false;
    }
    error_.clear();
    // Nothing read from the queues of an earlier start is left over, and a
    // hold is in force again only once the new thread has parked.
    putBack_.clear();
    parked_ = false;
    started_ = true;
    // Must be cleared before the thread starts, because stop() leaves it set and run() would end
    // at once.
    stopping_ = false;
    // run() uses both queues without testing the pointers, so there is a thread only when both
    // were created.
    if (objects_ == Objects::All)
        thread_ = std::thread(&ServiceSimulator::run, this);
    return true;
}

// The order matters: the flag ends the thread's waits, the join lets it finish, and only then do
// the queues it uses disappear. Without an earlier start() nothing is removed, and the flag is
// cleared by the next start().
void ServiceSimulator::stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
    if (started_)
        removeObjects();
    started_ = false;
}

// Removes only what this instance created, never another's objects of the
// same names.
void ServiceSimulator::removeObjects()
{
    // A non-null pointer is the record that this instance created the object. The handle is closed
    // before its name is removed.
    if (mutex_) {
        mutex_.reset();
        bip::named_mutex::remove(mutexName_.c_str());
    }
    if (replyQueue_) {
        replyQueue_.reset();
        Queue::remove(replyQueueName_.c_str());
    }
    if (requestQueue_) {
        requestQueue_.reset();
        Queue::remove(requestQueueName_.c_str());
    }
}

bool ServiceSimulator::running() const
{
    return started_;
}

std::string ServiceSimulator::errorText() const
{
    return error_;
}

// ---------------------------------------------------------------- the thread

void ServiceSimulator::run()
{
    while (!stopping_) {
        {
            // The lock covers the tick alone. Held during the wait below, it would block
            // setFault() and the other callers until a message came or the wait ran out.
            std::lock_guard<std::mutex> lock(stateMutex_);
            client_->tick(SimulatedClient::Clock::now());
        }
        // No message is in hand at this point, so parked_ tells holdRequests() that the queue is
        // left alone. Tasks still advance during a hold, since tick() runs before this test.
        if (holding_) {
            parked_ = true;
            sleepUnlessStopping(pollMs);
            continue;
        }
        parked_ = false;
        std::string message;
        if (nextMessage(message, pollMs))
            serve(std::move(message));
    }
}

// Hands out a message that readFollowing() put back before it reads the queue. False means that
// the time ran out, the queue failed or the simulator is stopping; the callers treat the three
// alike.
bool ServiceSimulator::nextMessage(std::string& message, int timeoutMs)
{
    if (!putBack_.empty()) {
        message = std::move(putBack_.front());
        putBack_.pop_front();
        return true;
    }
    // Boost refuses to receive into a buffer smaller than the queue's maximum message size, even
    // when the waiting message is short.
    buffer_.resize(std::max<std::size_t>(SystemLayout::messageSize, requestQueue_->get_max_msg_size()));
    const auto deadline = inMilliseconds(timeoutMs);
    while (!stopping_) {
        // Cuts the wait into slices: a timeout of 120 ms waits until about 50, 100 and 120 ms. The
        // last slice equals the deadline, which is what ends the loop.
        const auto slice = std::min(deadline, inMilliseconds(pollMs));
        Queue::size_type received = 0;
        unsigned int priority = 0;
        try {
            if (requestQueue_->timed_receive(buffer_.data(), buffer_.size(), received, priority, slice)) {
                message.assign(buffer_.data(), received);
                return true;
            }
        } catch (const bip::interprocess_exception&) {
            return false;
        }
        if (slice >= deadline)
            return false;
    }
    return false;
}

// Collects the messages that belong to the request: one for an archive, or for pieces as many as
// it takes to reach the announced length. An announced 5000 arriving as 4096 and 904 takes two.
// Each message gets the full deadline anew.
bool ServiceSimulator::readFollowing(const std::string& text, RecordedRequest& request)
{
    const auto following = SimulatedClient::followingOf(text);
    if (following.kind == SimulatedClient::Following::Kind::None)
        return true;
    const int waitMs = SystemLayout::deadlineSeconds() * 1000;
    unsigned long long received = 0;
    do {
        std::string message;
        if (!nextMessage(message, waitMs))
            return false;
        // A manager that gave up before sending the rest has moved on to
        // its next request: answer that one, not this.
        if (request.following.empty() && !looksLikeArchive(message)) {
            // Only the first message is tested, because later pieces are cut from the middle of an
            // archive and lack its signature. At the front of putBack_ it is the next message
            // run() serves.
            putBack_.push_front(std::move(message));
            return false;
        }
        received += message.size();
        request.following.push_back(std::move(message));
    } while (following.kind == SimulatedClient::Following::Kind::Pieces && received < following.length);
    return true;
}

// Picks the longest matching prefix and uses up one of the fault's times. With faults for "GET"
// and "GET RULE LIST", a rule list request gets the second. The result is a copy, since the entry
// may be erased here.
std::optional<Fault> ServiceSimulator::takeFault(const std::string& text)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    auto best = faults_.end();
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (text.compare(0, it->first.size(), it->first) == 0 &&
            (best == faults_.end() || it->first.size() > best->first.size()))
            best = it;
    }
    if (best == faults_.end())
        return std::nullopt;
    const Fault fault = best->second;
    // A count of 1 drops to 0 and removes the entry. A count that is zero or negative from the
    // start is not touched, so that fault stays until it is cleared.
    if (best->second.times > 0 && --best->second.times == 0)
        faults_.erase(best);
    return fault;
}

void ServiceSimulator::serve(std::string message)
{
    RecordedRequest request;
    request.message = std::move(message);
    const std::string text = request.text();
    // Taken before the rest of the request is read, so a request that stays incomplete uses up one
    // of the fault's times too.
    const std::optional<Fault> fault = takeFault(text);
    const bool complete = readFollowing(text, request);
    // Recorded before it is answered: waitForRequests() can return while the reply is still being
    // made or delayed.
    record(request);

    std::function<void(const std::string&)> logger;
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        // Copied so that the logger runs without the lock and may itself call the simulator.
        logger = logger_;
    }
    auto log = [&](const std::string& answer) {
        if (logger)
            logger(RequestLog::line(request, answer));
    };
    if (!complete) {
        log("(incomplete, not answered)");
        return;
    }

    using Kind = Fault::Kind;
    using Reply = SimulatedClient::Reply;
    Reply reply;
    bool answered = false;
    if (fault) {
        // These faults do not depend on the reply. The kinds that distort a list wait until the
        // client has answered, and Delay just sleeps before the normal handling.
        switch (fault->kind) {
        case Kind::NoReply:
            log("(no reply: fault)");
            return;
        case Kind::ReplyText:
            reply = Reply::plain(fault->text);
            answered = true;
            break;
        case Kind::WrongVersion:
            reply = Reply::plain("WRONG UTILITY VERSION. CLIENT VERSION:" + fault->text);
            answered = true;
            break;
        case Kind::NoServerConnection:
            reply = Reply::plain("NO CONNECTION WITH HALVANE SERVER");
            answered = true;
            break;
        case Kind::Delay:
            sleepUnlessStopping(fault->delayMs);
            break;
        default:
            break;
        }
    }
    if (!answered) {
        const bool leftOpen = archivesLeftOpen_ || (fault && fault->kind == Kind::ArchiveLeftOpen);
        // Covers handle() alone, which may change the scenario. The delays lie outside it, so that
        // tests can read and change the data meanwhile.
        std::lock_guard<std::mutex> lock(stateMutex_);
        reply = client_->handle(text, request.following, leftOpen ? ArchiveEnd::LeftOpen : ArchiveEnd::Closed);
    }
    if (reply.delayMs > 0)
        sleepUnlessStopping(reply.delayMs);

    // Every length message the service writes for a length it means.
    const std::string lengthForm = fault && fault->kind == Kind::PaddedLength ? fault->text
                                   : lengthsPadded_                           ? Fault::paddedLength().text
                                                                              : std::string();
    const auto length = [&lengthForm](std::size_t bytes) { return lengthMessage(bytes, lengthForm); };
    std::vector<std::string> messages = messagesOf(reply, lengthForm);
    std::string answer = describe(reply);
    // List faults leave a text reply as it is: a refusal such as a wrong mode goes out unchanged
    // even when the fault matched.
    if (fault && reply.kind == Reply::Kind::List) {
        switch (fault->kind) {
        case Kind::WrongKeyword:
            messages = {fault->text};
            break;
        case Kind::NotAnArchive:
            messages.clear();
            if (!reply.text.empty())
                messages.push_back(reply.text);
            // The length fits the text that follows, so the content is the one thing wrong with
            // this reply.
            messages.push_back(length(fault->text.size()));
            messages.push_back(fault->text);
            break;
        case Kind::LengthNotNumber:
            messages.clear();
            if (!reply.text.empty())
                messages.push_back(reply.text);
            messages.push_back(fault->text);
            break;
        case Kind::HugeCount: {
            const std::string payload = EndlessPayload::withCount(reply.payload, fault->text);
            messages = listMessages(reply.text, length(payload.size()), payload);
            break;
        }
        case Kind::TruncatedPayload:
            // Announces the full length but sends fewer bytes, so the reader waits for the rest.
            // CutArchive below announces the shortened length instead, and the reader gets a
            // complete message with a broken archive.
            messages = listMessages(reply.text, length(reply.payload.size()),
                                    reply.payload.substr(0, fault->bytes));
            break;
        case Kind::CutArchive: {
            const std::string payload = reply.payload.substr(0, fault->bytes);
            messages = listMessages(reply.text, length(payload.size()), payload);
            break;
        }
        case Kind::BytesAfterPayload:
            // The length message keeps the original size. The extra bytes join the last message
            // when they fit and otherwise travel in one of their own.
            if (messages.back().size() + fault->text.size() <= SystemLayout::messageSize)
                messages.back() += fault->text;
            else
                messages.push_back(fault->text);
            break;
        case Kind::EndlessStream:
        case Kind::GoneAfterLength:
            // Keyword and length go out without a payload. For EndlessStream the fault's text is
            // the announced length, and the stream itself starts after sendAll() below.
            messages = listMessages(reply.text,
                                    fault->kind == Kind::EndlessStream ? fault->text
                                                                       : length(reply.payload.size()),
                                    std::string());
            break;
        default:
            break;
        }
    } else if (fault && fault->kind == Kind::WrongKeyword && reply.kind == Reply::Kind::Text) {
        messages = {fault->text};
    }
    // The log shows what is really sent, up to 60 characters of each message. A delayed reply is
    // not altered, so it keeps its normal line.
    if (fault && fault->kind != Kind::Delay) {
        answer.clear();
        for (const auto& m : messages)
            answer += (answer.empty() ? "" : " | ") + RequestLog::printable(m, 60);
        answer += " (fault)";
    }
    log(answer);
    if (!sendAll(messages))
        return;
    if (fault && fault->kind == Kind::EndlessStream && reply.kind == Reply::Kind::List) {
        const std::uint64_t announced = std::strtoull(fault->text.c_str(), nullptr, 10);
        EndlessPayload payload = fault->junk ? EndlessPayload::junk()
                                             : EndlessPayload(reply.lastAlone, reply.lastAgain, announced);
        // Runs until the next request is waiting, the manager has read nothing for a whole
        // deadline, or the simulator stops; sendAll() is false in the last two cases.
        while (requestQueue_->get_num_msg() == 0 && sendAll({payload.next()}))
            sleepUnlessStopping(fault->delayMs);
    }
}

bool ServiceSimulator::sendAll(const std::vector<std::string>& messages)
{
    // The manager allows each message of a long listing its own deadline, so
    // the service waits as long for each.
    for (const auto& message : messages) {
        const auto deadline = inMilliseconds(SystemLayout::deadlineSeconds() * 1000);
        bool sent = false;
        while (!sent && !stopping_) {
            const auto slice = std::min(deadline, inMilliseconds(pollMs));
            try {
                sent = replyQueue_->timed_send(message.data(), message.size(), 0, slice);
            } catch (const bip::interprocess_exception&) {
                return false;
            }
            if (!sent && slice >= deadline)
                return false;
        }
        // Reached unsent only when stopping_ ended the loop.
        if (!sent)
            return false;
    }
    return true;
}

// Sleeps in steps of at most 10 ms to notice a stop early, on the steady clock so that setting the
// system time does not change the wait. Zero or less returns at once.
void ServiceSimulator::sleepUnlessStopping(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 10)));
}

// ---------------------------------------------------------------- recording

void ServiceSimulator::record(const RecordedRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(recordMutex_);
        requests_.push_back(request);
    }
    // Notified after the lock is released, so that a woken waiter can take it at once.
    recorded_.notify_all();
}

std::vector<RecordedRequest> ServiceSimulator::requests() const
{
    std::lock_guard<std::mutex> lock(recordMutex_);
    return requests_;
}

std::vector<std::string> ServiceSimulator::requestTexts() const
{
    std::vector<std::string> texts;
    for (const auto& request : requests())
        texts.push_back(request.text());
    return texts;
}

bool ServiceSimulator::waitForRequests(std::size_t count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(recordMutex_);
    // The predicate is tested before waiting too, so requests received earlier count.
    // clearRequests() starts the count again from zero.
    return recorded_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return requests_.size() >= count; });
}

void ServiceSimulator::clearRequests()
{
    std::lock_guard<std::mutex> lock(recordMutex_);
    requests_.clear();
}

// ---------------------------------------------------------------- faults

void ServiceSimulator::setFault(const std::string& prefix, const Fault& fault)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    faults_[prefix] = fault;
}

void ServiceSimulator::clearFault(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    faults_.erase(prefix);
}

int ServiceSimulator::faultsLeft(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    const auto it = faults_.find(prefix);
    return it == faults_.end() ? 0 : it->second.times;
}

void ServiceSimulator::clearFaults()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    faults_.clear();
}

void ServiceSimulator::setArchivesLeftOpen(bool leftOpen)
{
    archivesLeftOpen_ = leftOpen;
}

void ServiceSimulator::setLengthsPadded(bool padded)
{
    lengthsPadded_ = padded;
}

// ---------------------------------------------------------------- queues

void ServiceSimulator::holdRequests(bool hold)
{
    holding_ = hold;
    if (!hold || !started_ || stopping_)
        return;
    // The thread may be waiting for a message right now and would still take
    // the next one; the hold is in force once it has noticed it.
    while (!parked_ && !stopping_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// False without a queue, that is before start() or after stop(), for a message above the queue's
// size limit, and when the queue stays full for a second.
bool ServiceSimulator::injectRequest(const std::string& bytes)
{
    try {
        return requestQueue_ &&
               requestQueue_->timed_send(bytes.data(), bytes.size(), 0, inMilliseconds(1000));
    } catch (const bip::interprocess_exception&) {
        return false;
    }
}

bool ServiceSimulator::injectReply(const std::string& bytes)
{
    try {
        return replyQueue_ && replyQueue_->timed_send(bytes.data(), bytes.size(), 0, inMilliseconds(1000));
    } catch (const bip::interprocess_exception&) {
        return false;
    }
}

std::size_t ServiceSimulator::pendingRequests() const
{
    return requestQueue_ ? requestQueue_->get_num_msg() : 0;
}

std::size_t ServiceSimulator::pendingReplies() const
{
    return replyQueue_ ? replyQueue_->get_num_msg() : 0;
}

// ---------------------------------------------------------------- data

Scenario ServiceSimulator::scenario() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return client_->scenario();
}

void ServiceSimulator::changeScenario(const std::function<void(Scenario&)>& change, QueueTime queueTime)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    Scenario& scenario = client_->scenario();
    if (queueTime == QueueTime::AsSet) {
        change(scenario);
        return;
    }
    // The lists are compared in encoded form, so a change that writes back equal values does not
    // count as one.
    const std::string archivesBefore = ArchiveCodec::encode(scenario.autonomousArchives);
    const std::string tasksBefore = ArchiveCodec::encode(scenario.autonomousTasks);
    const long long changedBefore = scenario.queueChangedAt;
    change(scenario);
    // A time set by `change` itself is kept. Setting the value it already had looks like no
    // setting here and is stamped over, which is why QueueTime::AsSet exists.
    if (scenario.queueChangedAt == changedBefore &&
        (ArchiveCodec::encode(scenario.autonomousArchives) != archivesBefore ||
         ArchiveCodec::encode(scenario.autonomousTasks) != tasksBefore))
        client_->markQueueChanged();
}

std::optional<std::string> ServiceSimulator::passwordHash() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return client_->scenario().passwordHash;
}

std::vector<global_task_short> ServiceSimulator::tasks() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return client_->scenario().tasks;
}

std::vector<autonomous_task_short> ServiceSimulator::autonomousTasks() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return client_->scenario().autonomousTasks;
}

// A request already being served has its own copy, so the earlier logger may still be called once
// after this returns.
void ServiceSimulator::setLogger(std::function<void(const std::string&)> logger)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    logger_ = std::move(logger);
}

} // namespace hvsim
