/*
 * Derives the key with PBKDF2, stores it through a temporary file renamed over the target, and
 * measures how much of it openssl would take as a pass phrase. create() chains derive and store,
 * and wipes its local key whether or not they succeed. No key is cached here, so exists() asks the
 * file system anew.
 */
#include "MasterKey.h"

#include "ClientPassword.h"
#include "SystemLayout.h"
#include "hmac.h"
#include "pbkdf2.h"
#include "sha256.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

std::string MasterKey::directory()
{
    return SystemLayout::path("keys");
}

std::string MasterKey::path()
{
    return SystemLayout::path("keys/master-key");
}

bool MasterKey::exists()
{
    struct stat status;
    return ::stat(path().c_str(), &status) == 0;
}

bool MasterKey::derive(const std::string& password, Bytes& key)
{
    try {
        hmac prf(sha256(), password);
        const auto* salt = reinterpret_cast<const unsigned char*>(ClientPassword::setting);
        return pbkdf2(prf, salt, 4, iterations, key.data(), key.size());
    } catch (const std::exception&) {
        return false;
    }
}

bool MasterKey::store(const Bytes& key, std::string& error)
{
    const std::string target = path();
    std::string temporary = target + ".XXXXXX";
    // mkstemp replaces the X's in place, so it needs a writable, zero-terminated buffer; the
    // resulting name is copied back for unlink and rename. It lies beside the target because
    // rename works only within one file system.
    std::vector<char> name(temporary.begin(), temporary.end());
    name.push_back('\0');
    // mkstemp creates the file with mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    temporary.assign(name.data());

    // Takes the code as an argument because the close() before it may overwrite errno.
    const auto fail = [&](int code) {
        error = std::strerror(code);
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < key.size()) {
        const ssize_t n = ::write(fd, key.data() + written, key.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO serves as the reason.
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(code);
        }
        written += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, so that after a crash the final name does not point at data that
    // never reached the disk.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(code);
    }
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return fail(errno);
    return true;
}

bool MasterKey::create(const std::string& password, std::string& error)
{
    Bytes key{};
    bool stored = false;
    if (!derive(password, key))
        error = "the key derivation failed";
    else
        stored = store(key, error);
    ::explicit_bzero(key.data(), key.size());
    return stored;
}

std::size_t MasterKey::passPhraseLength(const Bytes& key)
{
    // A first line feed or zero byte at index 5 gives length 5, below the minimum of 8; with
    // neither byte in the key, find_if returns the end and the length is the full 32.
    const auto end =
        std::find_if(key.begin(), key.end(), [](unsigned char c) { return c == '\n' || c == '\0'; });
    return static_cast<std::size_t>(end - key.begin());
}

bool MasterKey::protectsKeyPair(const Bytes& key)
{
    return passPhraseLength(key) >= minimumPassPhraseLength;
}
