#include "ListPayload.h"

#include "SystemLayout.h"

#include <algorithm>
#include <limits>

namespace {

bool onlyZeroBytesFrom(const std::string& message, std::size_t from)
{
    return std::all_of(message.begin() + static_cast<std::ptrdiff_t>(std::min(from, message.size())),
                       message.end(), [](char c) { return c == '\0'; });
}

} // namespace

bool ListPayload::parseLength(const std::string& text, std::uint64_t& length)
{
    length = 0;
    // White space as the C library's isspace has it in the "C" locale.
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    const std::size_t end = std::min(text.find('\0'), text.size());
    std::size_t at = 0;
    while (at < end && blank(text[at]))
        ++at;
    const std::size_t digitsAt = at;
    std::uint64_t value = 0;
    for (; at < end && text[at] >= '0' && text[at] <= '9'; ++at) {
        const auto digit = static_cast<std::uint64_t>(text[at] - '0');
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (at == digitsAt)
        return false;
    while (at < end && blank(text[at]))
        ++at;
    if (at != end)
        return false;
    length = value;
    return true;
}

ListPayload::Step ListPayload::fail()
{
    // The decoder frees what it had read on its own thread; it is waited
    // for only when this payload is reset or goes.
    if (decoder_)
        decoder_->abandon();
    pieces_.clear();
    step_ = Step::Malformed;
    return step_;
}

void ListPayload::discard()
{
    discarding_ = true;
    if (decoder_)
        decoder_->abandon();
    pieces_.clear();
}

void ListPayload::compareWith(std::shared_ptr<const std::string> shown)
{
    comparing_ = true;
    shown_ = std::move(shown);
}

std::shared_ptr<const std::string> ListPayload::takeBytes()
{
    if (step_ != Step::Complete || discarding_ || !comparing_)
        return nullptr;
    if (matching_)
        return shown_;
    auto bytes = std::make_shared<const std::string>(std::move(received_bytes_));
    received_bytes_.clear();
    return bytes;
}

void ListPayload::startDecoder()
{
    if (chunked_ && job_ && !discarding_)
        decoder_ = std::make_unique<ListDecoder>(expected_, job_, cleanup_);
}

void ListPayload::compare(const std::string& message)
{
    const std::uint64_t at = received_;
    if (matching_ && shown_->compare(static_cast<std::size_t>(at), message.size(), message) == 0)
        return;
    if (matching_) {
        // The first difference: what came before it was the shown payload's.
        matching_ = false;
        received_bytes_.reserve(static_cast<std::size_t>(expected_));
        received_bytes_.assign(*shown_, 0, static_cast<std::size_t>(at));
        startDecoder();
        if (decoder_) {
            for (std::size_t offset = 0; offset < at; offset += SystemLayout::messageSize)
                if (!decoder_->push(received_bytes_.substr(offset, SystemLayout::messageSize)))
                    break;
        }
    }
    received_bytes_ += message;
}

void ListPayload::reset()
{
    decoder_.reset();
    step_ = Step::NeedMore;
    lengthKnown_ = false;
    chunked_ = false;
    expected_ = 0;
    received_ = 0;
    pieces_.clear();
    matching_ = false;
    received_bytes_.clear();
    received_bytes_.shrink_to_fit();
}

ListPayload::Step ListPayload::takeLength(const std::string& message)
{
    reset();
    std::uint64_t length = 0;
    if (!parseLength(message, length) || length > SystemLayout::maximumPayloadBytes())
        return fail();
    lengthKnown_ = true;
    expected_ = length;
    chunked_ = length > SystemLayout::messageSize;
    step_ = Step::NeedMore;
    // A payload of another length than the one compared with differs.
    matching_ = comparing_ && shown_ && !discarding_ && length == shown_->size();
    if (comparing_ && !matching_ && !discarding_)
        received_bytes_.reserve(
            static_cast<std::size_t>(std::min<std::uint64_t>(length, SystemLayout::messageSize)));
    if (!matching_)
        startDecoder();
    return step_;
}

ListPayload::Step ListPayload::takePiece(std::string message)
{
    if (!lengthKnown_ || step_ != Step::NeedMore)
        return fail();
    const std::uint64_t missing = expected_ - received_;
    if (message.size() > missing) {
        // Beyond the announced length only the zero bytes of a buffer may
        // follow.
        if (!onlyZeroBytesFrom(message, static_cast<std::size_t>(missing)))
            return fail();
        message.resize(static_cast<std::size_t>(missing));
    } else if (message.size() < missing && (!chunked_ || message.size() < SystemLayout::messageSize)) {
        // A single message that holds less than announced, or a chunk short
        // of a full message before the end: the rest would never add up.
        return fail();
    }
    if (comparing_ && !discarding_)
        compare(message);
    received_ += message.size();
    if (discarding_ || matching_) {
        // Counted above; the bytes themselves go, or are the ones compared
        // with.
    } else if (decoder_) {
        // The chunk where the payload stops being the list ends the transfer.
        if (!decoder_->push(std::move(message)))
            return fail();
    } else if (!message.empty()) {
        pieces_.push_back(std::move(message));
    }
    step_ = received_ == expected_ ? Step::Complete : Step::NeedMore;
    return step_;
}

std::string ListPayload::joined() const
{
    std::string all;
    for (const std::string& piece : pieces_)
        all += piece;
    return all;
}
