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
    // `exists` finds, else the login records.
    static std::string entropyFile(const std::function<bool(const std::string&)>& exists);
    static std::string entropyFile();

    static std::string secretKeyCommand(const std::string& entropyFile);
    static std::string publicKeyCommand();

    // Runs both commands; the public key is made only after the private one.
    static Result create();
};
