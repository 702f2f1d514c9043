#pragma once

#include <cstdint>
#include <deque>
#include <streambuf>
#include <string>

// Reads a received payload in place, as a stream buffer for the archive
// reader: either one block of bytes, or the messages of a chunked transfer
// in order, each released as soon as it has been read, so that a listing of
// many megabytes is never held twice. Nothing is copied. It also tells how
// much of the payload is left, which bounds what the reader believes.
class PayloadBuffer : public std::streambuf
{
public:
    // `data` must outlive the buffer.
    PayloadBuffer(const char* data, std::size_t size);
    // `pieces` is emptied as it is read; it must outlive the buffer.
    explicit PayloadBuffer(std::deque<std::string>* pieces);

    PayloadBuffer(const PayloadBuffer&) = delete;
    PayloadBuffer& operator=(const PayloadBuffer&) = delete;

    // Bytes read so far and bytes still to read.
    std::uintmax_t position() const;
    std::uintmax_t remaining() const { return size_ - position(); }

protected:
    int_type underflow() override;
    std::streamsize showmanyc() override;
    // Only tells the position (an offset of 0 from the current one); the
    // payload cannot be sought in.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;

private:
    void showFrontPiece();

    std::deque<std::string>* pieces_ = nullptr;
    std::uintmax_t size_ = 0;
    // Bytes of the pieces already released.
    std::uintmax_t released_ = 0;
};
