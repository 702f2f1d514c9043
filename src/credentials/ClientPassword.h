#pragma once

#include "MessageChannel.h"

#include <optional>
#include <string>

// The only form in which a client password leaves the dialog it was typed
// in: the MD5-crypt hash with one fixed setting, which the backup server
// compares as a plain string.
class ClientPassword
{
public:
    // Scheme marker, salt and closing "$". The backup server holds hashes
    // made with exactly this setting, so it never changes.
    static constexpr const char* setting = "$1$mzq7fhal$";

    // The 34-character hash of the password's bytes, or nothing when the
    // system's crypt cannot make it.
    static std::optional<std::string> hash(const std::string& password);

    // Asks the client service whether `hash` is the client's password.
    // `passed` is meaningful when the exchange itself succeeded.
    static MessageChannel::Result check(const MessageChannel& channel, const std::string& hash, bool& passed);
};
