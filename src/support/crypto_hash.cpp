/*
 * Wraps an OpenSSL digest context that the object owns, while the algorithm is only pointed to.
 * The constructors leave a context ready for input, update() feeds it, and final() reads the
 * result and starts the same algorithm again, so one object can hash several messages in turn.
 * Failures of OpenSSL calls come out as exceptions.
 */
#include "crypto_hash.h"

#include <openssl/evp.h>

#include <new>
#include <stdexcept>

crypto_hash::crypto_hash(const EVP_MD* algorithm) : algorithm_(algorithm), context_(EVP_MD_CTX_new())
{
    if (!context_)
        throw std::bad_alloc();
    if (EVP_DigestInit_ex(context_, algorithm_, nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the context is freed here.
        EVP_MD_CTX_free(context_);
        throw std::runtime_error("digest not available");
    }
}

crypto_hash::crypto_hash(const crypto_hash& other) : algorithm_(other.algorithm_), context_(EVP_MD_CTX_new())
{
    if (!context_)
        throw std::bad_alloc();
    // Copies the running state too: bytes already fed to the other object count in this one.
    if (EVP_MD_CTX_copy_ex(context_, other.context_) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::runtime_error("digest cannot be copied");
    }
}

crypto_hash::~crypto_hash()
{
    EVP_MD_CTX_free(context_);
}

std::size_t crypto_hash::digest_size() const
{
    return static_cast<std::size_t>(EVP_MD_get_size(algorithm_));
}

std::size_t crypto_hash::block_size() const
{
    return static_cast<std::size_t>(EVP_MD_get_block_size(algorithm_));
}

void crypto_hash::update(const void* data, std::size_t size)
{
    if (EVP_DigestUpdate(context_, data, size) != 1)
        throw std::runtime_error("digest update failed");
}

std::vector<unsigned char> crypto_hash::final()
{
    // Room for the largest digest OpenSSL has; cut below to the size written, 32 for SHA-256.
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context_, digest.data(), &size) != 1 ||
        EVP_DigestInit_ex(context_, algorithm_, nullptr) != 1)
        throw std::runtime_error("digest failed");
    digest.resize(size);
    return digest;
}
