#pragma once

#include "MessageSource.h"

#include <deque>
#include <string>

// Messages from memory, in order, for tests and fuzz targets. After the last
// one the source is Broken (by default) or stays silent, as a service that
// says nothing more; it never waits.
class MemoryMessageSource : public MessageSource
{
public:
    enum class AtEnd
    {
        Broken,
        Silent,
    };

    explicit MemoryMessageSource(std::deque<std::string> messages = {}, AtEnd atEnd = AtEnd::Broken)
        : messages_(std::move(messages)), atEnd_(atEnd)
    {
    }

    void push(std::string message) { messages_.push_back(std::move(message)); }
    std::size_t pending() const { return messages_.size(); }

    Outcome next(std::string& message, std::chrono::microseconds wait) override;

private:
    std::deque<std::string> messages_;
    AtEnd atEnd_;
};
