#pragma once

#include "hmac.h"

#include <cstddef>

// PBKDF2 with `prf` as the pseudo-random function, its key as the password:
// fills `out` with `outSize` bytes. False when the derivation fails.
bool pbkdf2(hmac& prf, const unsigned char* salt, std::size_t saltSize, int iterations, unsigned char* out,
            std::size_t outSize);
