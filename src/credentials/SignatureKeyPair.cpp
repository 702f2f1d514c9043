#include "SignatureKeyPair.h"

#include "MasterKey.h"
#include "execute_command.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

const char openssl[] = "/usr/bin/openssl";
const char secretKeyFile[] = "secret-key.pem";
const char publicKeyFile[] = "public-key.pem";

} // namespace

std::string SignatureKeyPair::entropyFile(const std::function<bool(const std::string&)>& readable)
{
    for (const char* file : {"/var/log/syslog", "/var/log/messages"}) {
        if (readable(file))
            return file;
    }
    return "/var/log/wtmp";
}

std::string SignatureKeyPair::entropyFile()
{
    return entropyFile(&SignatureKeyPair::readable);
}

// Opened, as openssl will open it, rather than judged by its mode bits: that
// also counts access lists, and the rights of this process rather than of
// the user who started it.
bool SignatureKeyPair::readable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::string SignatureKeyPair::secretKeyCommand(const std::string& entropyFile)
{
    return std::string(openssl) + " genrsa -out " + MasterKey::directory() + "/" + secretKeyFile +
           " -aes256 -passout file:" + MasterKey::path() + "  -rand " + entropyFile + " 4096";
}

std::string SignatureKeyPair::publicKeyCommand()
{
    return std::string(openssl) + " rsa -in " + MasterKey::directory() + "/" + secretKeyFile +
           " -pubout -out " + MasterKey::directory() + "/" + publicKeyFile +
           "  -passin file:" + MasterKey::path();
}

SignatureKeyPair::Result SignatureKeyPair::create()
{
    // Only the exit codes count; what openssl prints goes to the log.
    std::string output;
    if (halvane_common::execute_command(secretKeyCommand(entropyFile()), output) != 0)
        return Result::SecretKeyFailed;
    output.clear();
    if (halvane_common::execute_command(publicKeyCommand(), output) != 0)
        return Result::PublicKeyFailed;
    return Result::Created;
}
