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
};
