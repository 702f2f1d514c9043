#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <streambuf>
#include <string>

// A payload that is still arriving, as a stream buffer for an archive reader
// on another thread. The receiving side hands over each piece as it comes
// and waits until the reader has read it and asks for more, or has stopped:
// so the reader's verdict on a piece is known before the next is received,
// and a piece is released as soon as it has been read. The reader sees the
// end of the stream once the payload is complete, or at once when the
// transfer is abandoned.
class PayloadStream : public std::streambuf
{
public:
    // `payloadBytes`: the announced length.
    explicit PayloadStream(std::uintmax_t payloadBytes);

    PayloadStream(const PayloadStream&) = delete;
    PayloadStream& operator=(const PayloadStream&) = delete;

    // The receiving side: the next piece. Returns when the reader has read
    // it and waits for more (true), or has stopped (false).
    bool put(std::string piece);
    // No more pieces: the reader sees the end after the last one.
    void close();
    // The transfer is over, whatever the reader has read: it sees the end at
    // once, and put() no longer blocks.
    void abandon();
    // The reading side says it has stopped (read all it wanted, or failed).
    void readerStopped();

    // Bytes read so far and still to read (reader's side).
    std::uintmax_t position() const;
    std::uintmax_t remaining() const;

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;
    // Only tells the position (an offset of 0 from the current one).
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    const std::uintmax_t payloadBytes_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    bool readerWaits_ = false;
    bool closed_ = false;
    bool abandoned_ = false;
    bool readerStopped_ = false;

    // Reader's side only.
    std::string current_;
    std::uintmax_t released_ = 0;
};
