#pragma once

#include "crypto_hash.h"

// SHA-256: 32-byte digest, 64-byte block.
class sha256 : public crypto_hash
{
public:
    sha256();
    std::unique_ptr<crypto_hash> clone() const override;

private:
    sha256(const sha256& other) = default;
};
