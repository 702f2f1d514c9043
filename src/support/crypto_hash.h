#pragma once

#include <cstddef>
#include <memory>
#include <vector>

struct evp_md_st;
struct evp_md_ctx_st;

// A message digest (OpenSSL's implementation behind it): feed bytes with
// update(), take the digest with final(), which starts it afresh.
class crypto_hash
{
public:
    virtual ~crypto_hash();
    crypto_hash& operator=(const crypto_hash&) = delete;

    // A copy in the same state.
    virtual std::unique_ptr<crypto_hash> clone() const = 0;

    std::size_t digest_size() const;
    std::size_t block_size() const;
    void update(const void* data, std::size_t size);
    std::vector<unsigned char> final();

    // The algorithm, for the keyed hash and the key derivation.
    const evp_md_st* algorithm() const { return algorithm_; }

protected:
    explicit crypto_hash(const evp_md_st* algorithm);
    crypto_hash(const crypto_hash& other);

private:
    const evp_md_st* algorithm_;
    evp_md_ctx_st* context_;
};
