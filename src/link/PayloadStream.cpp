/*
 * Passes a payload from a receiving thread to a reading thread one piece at a time. put() queues a
 * piece and sleeps until underflow() has used it up and asks for another, or until either side
 * ends the transfer. The mutex guards the queue and the four flags, with one condition variable
 * for both directions; the current piece, the released count and the get area belong to the
 * reading thread and are used without the lock.
 */
#include "PayloadStream.h"

PayloadStream::PayloadStream(std::uintmax_t payloadBytes) : payloadBytes_(payloadBytes)
{
    setg(nullptr, nullptr, nullptr);
}

bool PayloadStream::put(std::string piece)
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (readerStopped_ || abandoned_)
        return false;
    if (!piece.empty()) {
        waiting_.push_back(std::move(piece));
        // Clears the request left from the previous piece. Otherwise the wait below could end as
        // soon as the reader took this piece off the queue, before reading it.
        readerWaits_ = false;
        changed_.notify_all();
    }
    changed_.wait(lock,
                  [this] { return readerStopped_ || abandoned_ || (waiting_.empty() && readerWaits_); });
    return !readerStopped_ && !abandoned_;
}

void PayloadStream::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void PayloadStream::abandon()
{
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

void PayloadStream::readerStopped()
{
    std::lock_guard<std::mutex> lock(mutex_);
    readerStopped_ = true;
    // Frees what was queued and will not be read; a put() asleep at this point wakes and returns
    // false.
    waiting_.clear();
    changed_.notify_all();
}

std::uintmax_t PayloadStream::position() const
{
    return released_ + static_cast<std::uintmax_t>(gptr() - eback());
}

std::uintmax_t PayloadStream::remaining() const
{
    const std::uintmax_t read = position();
    // More bytes may be read than were announced: with 100 announced and 120 read this gives 0
    // instead of wrapping round to a huge count.
    return read < payloadBytes_ ? payloadBytes_ - read : 0;
}

PayloadStream::int_type PayloadStream::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // What has been read goes.
    released_ += current_.size();
    current_ = std::string();
    setg(nullptr, nullptr, nullptr);
    std::unique_lock<std::mutex> lock(mutex_);
    if (waiting_.empty()) {
        // Everything handed over has been read: the receiving side may go on.
        readerWaits_ = true;
        changed_.notify_all();
        // The queue is part of the condition because a piece may arrive just before close(); it is
        // still delivered, and the end comes at the following call.
        changed_.wait(lock, [this] { return abandoned_ || closed_ || !waiting_.empty(); });
    }
    if (abandoned_ || waiting_.empty())
        return traits_type::eof();
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    // put() queues no empty piece, so there is a first byte to point at and to return.
    char* begin = &current_[0];
    setg(begin, begin, begin + current_.size());
    return traits_type::to_int_type(*gptr());
}

std::streamsize PayloadStream::showmanyc()
{
    const std::uintmax_t left = remaining();
    return left == 0 ? -1 : static_cast<std::streamsize>(left);
}

PayloadStream::pos_type PayloadStream::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode which)
{
    if (offset != 0 || direction != std::ios_base::cur || !(which & std::ios_base::in))
        return pos_type(off_type(-1));
    return pos_type(static_cast<off_type>(position()));
}
