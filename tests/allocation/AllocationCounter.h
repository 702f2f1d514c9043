#pragma once

#include <cstddef>

// Counts the heap memory of the test process: the tests that are given this
// class (tests/CMakeLists.txt) get its global operator new and delete,
// defined beside it, which keep the bytes in use, their peak, and the
// largest single request.
//
//     AllocationCounter counter;   // starts counting from here
//     decode(...);
//     QVERIFY(counter.largestRequest() < 64 * 1024);
//     QVERIFY(counter.peakGrowth() < 1024 * 1024);
class AllocationCounter
{
public:
    // Starts a measurement: the peak and the largest request are reset, the
    // bytes in use now are the base line.
    AllocationCounter();

    // The largest single allocation asked for since the start.
    std::size_t largestRequest() const;
    // How far the bytes in use rose above the base line at their highest.
    std::size_t peakGrowth() const;
    // The bytes in use now above the base line (0 when below).
    std::size_t growth() const;

private:
    std::size_t base_;
};
