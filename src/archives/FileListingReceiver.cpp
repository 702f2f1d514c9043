#include "FileListingReceiver.h"

#include "SystemLayout.h"

#include <algorithm>

FileListingReceiver::FileListingReceiver(MessageSource& source, int lengthWaitSeconds)
    : source_(source), started_(Clock::now()), deadline_(started_ + std::chrono::seconds(lengthWaitSeconds))
{
    payload_.decodeAsItArrives<FileListing>();
}

// ownedSource_ is declared before source_, so it is already set when the reference binds to its
// object; the pointer must not be null.
FileListingReceiver::FileListingReceiver(std::unique_ptr<MessageSource> source, int lengthWaitSeconds)
    : ownedSource_(std::move(source)), source_(*ownedSource_), started_(Clock::now()),
      deadline_(started_ + std::chrono::seconds(lengthWaitSeconds))
{
    payload_.decodeAsItArrives<FileListing>();
}

int FileListingReceiver::elapsedSeconds() const
{
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started_).count());
}

FileListingReceiver::State FileListingReceiver::poll(int milliseconds)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    while (pending()) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline_) {
            state_ = State::TimedOut;
            break;
        }
        // With 200 ms asked for and 50 ms left to the deadline, the wait is 50 ms.
        const Clock::time_point limit = std::min(until, deadline_);
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(limit - now);
        std::string message;
        switch (source_.next(message, std::max(wait, std::chrono::microseconds(0)))) {
        case MessageSource::Outcome::Message:
            take(std::move(message));
            break;
        case MessageSource::Outcome::NothingYet:
            break;
        case MessageSource::Outcome::Broken:
            state_ = State::Failed;
            break;
        }
        // However many messages are waiting, the turn ends on time.
        if (Clock::now() >= until)
            break;
    }
    // The loop may have ended on the caller's time with the deadline passed too; a listing
    // completed by the last message stays complete.
    if (pending() && Clock::now() >= deadline_)
        state_ = State::TimedOut;
    return state_;
}

void FileListingReceiver::take(std::string message)
{
    // Only the first message is read as a length: NeedMore moves the state on, so later ones are
    // pieces.
    const ListPayload::Step step = state_ == State::WaitingForLength ? payload_.takeLength(message)
                                                                     : payload_.takePiece(std::move(message));
    switch (step) {
    case ListPayload::Step::NeedMore:
        state_ = State::ReceivingPayload;
        deadline_ = Clock::now() + std::chrono::seconds(SystemLayout::deadlineSeconds());
        break;
    case ListPayload::Step::Complete:
        state_ = State::Complete;
        break;
    case ListPayload::Step::Malformed:
        state_ = State::Failed;
        break;
    }
}

void FileListingReceiver::discard()
{
    payload_.discard();
    if (state_ == State::WaitingForLength)
        deadline_ = std::min(deadline_, Clock::now() + std::chrono::seconds(SystemLayout::deadlineSeconds()));
}

bool FileListingReceiver::takeLines(FileListing& lines)
{
    lines.clear();
    if (state_ != State::Complete)
        return false;
    return payload_.decode(lines);
}
