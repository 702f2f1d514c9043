#pragma once

#include "crypto_hash.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct evp_mac_ctx_st;

// HMAC over a copy of a hash, keyed with the bytes of a string. The key is
// wiped when the object goes.
class hmac
{
public:
    hmac(const crypto_hash& hash, const std::string& key);
    ~hmac();
    hmac(const hmac&) = delete;
    hmac& operator=(const hmac&) = delete;

    std::size_t digest_size() const { return hash_->digest_size(); }
    void update(const void* data, std::size_t size);
    // The code of everything fed since the last final(); starts afresh.
    std::vector<unsigned char> final();

    const crypto_hash& hash() const { return *hash_; }
    const std::vector<unsigned char>& key() const { return key_; }

private:
    void start();

    std::unique_ptr<crypto_hash> hash_;
    std::vector<unsigned char> key_;
    evp_mac_ctx_st* context_ = nullptr;
};
