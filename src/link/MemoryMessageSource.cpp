/*
 * Hands out the stored messages front to back, ignoring the wait, then reports the chosen end
 * state.
 */
#include "MemoryMessageSource.h"

MessageSource::Outcome MemoryMessageSource::next(std::string& message, std::chrono::microseconds)
{
    message.clear();
    if (messages_.empty())
        return atEnd_ == AtEnd::Broken ? Outcome::Broken : Outcome::NothingYet;
    message = std::move(messages_.front());
    messages_.pop_front();
    return Outcome::Message;
}
