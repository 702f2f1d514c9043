#include "ClientPassword.h"

#include "ServiceReplies.h"
#include "ServiceRequests.h"

#include <crypt.h>

#include <cstring>
#include <memory>

std::optional<std::string> ClientPassword::hash(const std::string& password)
{
    // The re-entrant form keeps the password's traces in our own buffer,
    // which is wiped before it is freed.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* result = crypt_r(password.c_str(), setting, data.get());
    std::optional<std::string> hashed;
    // On failure crypt returns null or a text starting with "*".
    if (result && result[0] == '$' && std::strncmp(result, setting, std::strlen(setting)) == 0)
        hashed = std::string(result);
    explicit_bzero(data.get(), sizeof(crypt_data));
    return hashed;
}

MessageChannel::Result ClientPassword::check(const MessageChannel& channel, const std::string& hash,
                                             bool& passed)
{
    passed = false;
    std::string reply;
    const MessageChannel::Result result =
        channel.request(ServiceRequests::clientPassword(hash), reply, MessageChannel::newDeadline());
    if (result == MessageChannel::Result::Ok)
        passed = ServiceReplies::passwordAccepted(reply);
    return result;
}
