/*
 * Serves an archive reader straight from memory the caller owns: the get area points at the single
 * block, or at the front string of the deque, and underflow() moves it on to the next string once
 * that one is used up. The position is the size of the strings already dropped plus the offset in
 * the get area, and the remaining count, showmanyc() and seekoff() derive from it.
 */
#include "PayloadBuffer.h"

PayloadBuffer::PayloadBuffer(const char* data, std::size_t size) : size_(size)
{
    // setg() wants a non-const pointer; nothing here writes through it.
    char* begin = const_cast<char*>(data);
    setg(begin, begin, begin + size);
}

PayloadBuffer::PayloadBuffer(std::deque<std::string>* pieces) : pieces_(pieces)
{
    for (const std::string& piece : *pieces_)
        size_ += piece.size();
    showFrontPiece();
}

void PayloadBuffer::showFrontPiece()
{
    // An empty string would give an empty get area, which underflow() reports as the end although
    // later pieces still wait.
    while (!pieces_->empty() && pieces_->front().empty())
        pieces_->pop_front();
    if (pieces_->empty()) {
        setg(nullptr, nullptr, nullptr);
        return;
    }
    char* begin = &pieces_->front()[0];
    setg(begin, begin, begin + pieces_->front().size());
}

std::uintmax_t PayloadBuffer::position() const
{
    return released_ + static_cast<std::uintmax_t>(gptr() - eback());
}

PayloadBuffer::int_type PayloadBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!pieces_ || pieces_->empty())
        return traits_type::eof();
    // The front piece has been read: let it go.
    released_ += pieces_->front().size();
    pieces_->pop_front();
    showFrontPiece();
    if (gptr() == egptr())
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

std::streamsize PayloadBuffer::showmanyc()
{
    const std::uintmax_t left = remaining();
    return left == 0 ? -1 : static_cast<std::streamsize>(left);
}

PayloadBuffer::pos_type PayloadBuffer::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode which)
{
    if (offset != 0 || direction != std::ios_base::cur || !(which & std::ios_base::in))
        return pos_type(off_type(-1));
    return pos_type(static_cast<off_type>(position()));
}
