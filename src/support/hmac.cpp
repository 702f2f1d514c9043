/*
 * Computes HMACs with OpenSSL's EVP_MAC interface. The cloned hash never sees the data: it only
 * names the digest and gives its size. The key is kept for the object's whole life, because
 * start() needs it to set up the context, first in the constructor and again after each code that
 * final() takes.
 */
#include "hmac.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <cstdio>
#include <new>
#include <stdexcept>

hmac::hmac(const crypto_hash& hash, const std::string& key)
    : hash_(hash.clone()), key_(key.begin(), key.end())
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
    if (!mac)
        throw std::runtime_error("HMAC not available");
    context_ = EVP_MAC_CTX_new(mac);
    // The context holds its own reference to the algorithm, so this one can go at once.
    EVP_MAC_free(mac);
    if (!context_)
        throw std::bad_alloc();
    try {
        start();
    } catch (...) {
        // No destructor runs after a throw from here, so the context is freed and the key wiped by
        // hand.
        EVP_MAC_CTX_free(context_);
        OPENSSL_cleanse(key_.data(), key_.size());
        throw;
    }
}

hmac::~hmac()
{
    EVP_MAC_CTX_free(context_);
    OPENSSL_cleanse(key_.data(), key_.size());
}

void hmac::start()
{
    char digest[64] = {0};
    const char* name = EVP_MD_get0_name(hash_->algorithm());
    if (!name)
        throw std::runtime_error("unnamed digest");
    std::snprintf(digest, sizeof digest, "%s", name);
    // The parameter takes a pointer to non-const characters, hence the local copy of the name;
    // length 0 makes OpenSSL measure the string itself.
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    // An empty key is valid; OpenSSL wants a pointer all the same.
    static const unsigned char none = 0;
    if (EVP_MAC_init(context_, key_.empty() ? &none : key_.data(), key_.size(), params) != 1)
        throw std::runtime_error("HMAC initialisation failed");
}

void hmac::update(const void* data, std::size_t size)
{
    if (EVP_MAC_update(context_, static_cast<const unsigned char*>(data), size) != 1)
        throw std::runtime_error("HMAC update failed");
}

std::vector<unsigned char> hmac::final()
{
    std::vector<unsigned char> code(EVP_MAX_MD_SIZE);
    std::size_t size = 0;
    if (EVP_MAC_final(context_, code.data(), &size, code.size()) != 1)
        throw std::runtime_error("HMAC failed");
    code.resize(size);
    // Without this the next update() would meet a finished context. If it throws, the code just
    // computed is lost.
    start();
    return code;
}
