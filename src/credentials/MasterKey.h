#pragma once

#include <array>
#include <cstddef>
#include <string>

// The client's master key: 32 bytes derived from the client password, kept
// raw (no line end, no encoding) in the key directory, where the rest of the
// backup system reads it. The signature key pair is encrypted with it.
class MasterKey
{
public:
    static constexpr std::size_t size = 32;
    static constexpr int iterations = 100000;
    using Bytes = std::array<unsigned char, size>;

    // The key directory and the key file under the installation root.
    static std::string directory();
    static std::string path();
    static bool exists();

    // PBKDF2 with HMAC-SHA-256 over the password's bytes. The salt is the
    // first four bytes of the client password hash setting, the same for
    // every client, so one password always gives the same key.
    static bool derive(const std::string& password, Bytes& key);

    // Replaces the key file with `key` as a whole: the file is readable and
    // writable by its owner only, and never seen half written. `error` says
    // why it could not be written.
    static bool store(const Bytes& key, std::string& error);

    // Derives and stores.
    static bool create(const std::string& password, std::string& error);

    // The key pair commands name the key file as openssl's "file:" pass
    // phrase source, and openssl reads one line of it: the pass phrase is
    // the bytes before the first line feed or zero byte (a carriage return
    // is kept). This is how many bytes of `key` that leaves.
    static std::size_t passPhraseLength(const Bytes& key);

    // The shortest pass phrase a key pair may be encrypted under. Some keys
    // leave less, down to nothing at all, and such a password must not be
    // used for a key pair.
    static constexpr std::size_t minimumPassPhraseLength = 8;
    static bool protectsKeyPair(const Bytes& key);
};
