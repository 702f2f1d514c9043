#pragma once

#include <functional>
#include <string>

// The RSA key pair for digital signatures, made by the openssl tool in the
// key directory. The private key is encrypted under the pass phrase that
// openssl reads from the master key file.
class SignatureKeyPair
{
public:
    enum class Result
    {
        Created,
        SecretKeyFailed,
        PublicKeyFailed,
    };

    // The file that seeds openssl's generator: the first system log that
    // this user may read, else the login records. openssl fails when it
    // cannot read the file it is given, and on many hosts the system log is
    // readable by its administrators only.
    static std::string entropyFile(const std::function<bool(const std::string&)>& readable);
    static std::string entropyFile();

    // Whether this process can open `path` for reading.
    static bool readable(const std::string& path);

    static std::string secretKeyCommand(const std::string& entropyFile);
    static std::string publicKeyCommand();

    // Runs both commands; the public key is made only after the private one.
    static Result create();
};
