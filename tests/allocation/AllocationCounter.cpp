/*
 * Replaces the global operator new and delete with versions over malloc and free that keep
 * process-wide counters. An AllocationCounter remembers the bytes in use when it was made and
 * reports against them. Making another one resets the shared peak and largest request, so
 * measurements must not overlap.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> largest{0};

void raise(std::atomic<std::size_t>& value, std::size_t candidate)
{
    std::size_t seen = value.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once another thread has stored a value at
    // least as large.
    while (candidate > seen && !value.compare_exchange_weak(seen, candidate, std::memory_order_relaxed)) {
    }
}

void* allocate(std::size_t size)
{
    raise(largest, size);
    // malloc(0) may return null, which would be taken for a failure below.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    // fetch_add returns the total before the addition: with 100 bytes in use, a 24-byte block
    // gives 124.
    const std::size_t now =
        inUse.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    raise(peak, now);
    return p;
}

void release(void* p)
{
    if (!p)
        return;
    // The size must be read while the block is still allocated.
    inUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    release(p);
}

AllocationCounter::AllocationCounter() : base_(inUse.load())
{
    largest.store(0);
    peak.store(base_);
}

std::size_t AllocationCounter::largestRequest() const
{
    return largest.load();
}

std::size_t AllocationCounter::peakGrowth() const
{
    const std::size_t top = peak.load();
    return top > base_ ? top - base_ : 0;
}

std::size_t AllocationCounter::growth() const
{
    const std::size_t now = inUse.load();
    // The subtraction is unsigned and would wrap: base 500 and 300 now gives 0.
    return now > base_ ? now - base_ : 0;
}
