/*
 * Ties the digest base class to SHA-256.
 */
#include "sha256.h"

#include <openssl/evp.h>

sha256::sha256() : crypto_hash(EVP_sha256()) {}

std::unique_ptr<crypto_hash> sha256::clone() const
{
    // make_unique could not reach the private copy constructor.
    return std::unique_ptr<crypto_hash>(new sha256(*this));
}
