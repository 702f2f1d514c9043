#pragma once

#include <string>

// Whether a message that came in answer to a request can be its answer.
//
// An exchange that ran out of time leaves its answer to come after it, and
// that answer lands in the exchange that follows: a greeting would read an
// archive list's keyword, a verification the rest of a list. Such a message
// is recognised by what it is, the answer of another request (a keyword the
// service uses for that request alone), or a piece of a list transfer (its
// length, the start of its archive, a chunk of a full message), and is
// dropped instead of being taken as the answer. Anything else fits: the
// replies many requests share (the greeting's "ok", the mode, the version
// verdict), and the free texts of the requests whose reply is shown as it
// came, which may use another request's words (not a list's keyword).
class ReplyFit
{
public:
    // `request` is the request as sent, `message` the whole message as
    // received (zero bytes included).
    static bool fits(const std::string& request, const std::string& message);
};
