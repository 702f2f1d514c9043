/*
 * Derives bytes with OpenSSL's PBKDF2, taking only the key and the algorithm from the HMAC object;
 * data already fed to that object plays no part and its state stays as it was.
 */
#include "pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

bool pbkdf2(hmac& prf, const unsigned char* salt, std::size_t saltSize, int iterations, unsigned char* out,
            std::size_t outSize)
{
    const std::vector<unsigned char>& key = prf.key();
    // OpenSSL takes these lengths as int, so larger ones are refused before the casts below could
    // change them.
    if (iterations < 1 || key.size() > INT_MAX || saltSize > INT_MAX || outSize > INT_MAX)
        return false;
    static const unsigned char none = 0;
    const char* password = reinterpret_cast<const char*>(key.empty() ? &none : key.data());
    return PKCS5_PBKDF2_HMAC(password, static_cast<int>(key.size()), saltSize ? salt : &none,
                             static_cast<int>(saltSize), iterations, prf.hash().algorithm(),
                             static_cast<int>(outSize), out) == 1;
}
