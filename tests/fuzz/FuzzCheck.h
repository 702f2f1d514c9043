#pragma once

#include <cstdio>
#include <cstdlib>

// A property the parser must keep, checked on every input. When it does not
// hold the run stops as on a crash, and libFuzzer keeps the input.
inline void fuzzCheck(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}
