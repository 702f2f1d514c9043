#include "SignatureKeyPair.h"

#include "MasterKey.h"
#include "execute_command.h"

#include <sys/stat.h>

namespace {

const char openssl[] = "/usr/bin/openssl";
const char secretKeyFile[] = "secret-key.pem";
const char publicKeyFile[] = "public-key.pem";

} // namespace

std::string SignatureKeyPair::entropyFile(const std::function<bool(const std::string&)>& exists)
{
    for (const char* file : {"/var/log/syslog", "/var/log/messages"}) {
        if (exists(file))
            return file;
    }
    return "/var/log/wtmp";
}

std::string SignatureKeyPair::entropyFile()
{
    return entropyFile([](const std::string& file) {
        struct stat status;
        return ::stat(file.c_str(), &status) == 0;
    });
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
