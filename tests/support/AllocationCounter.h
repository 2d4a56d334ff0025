#pragma once

#include <cstddef>

namespace korvel::test {

// Counts the heap allocations of this test program from construction until Stop()
// (or destruction), and the largest block asked for meanwhile. The program's global
// allocation functions are replaced for this (AllocationCounter.cpp); outside a count
// they only forward to malloc and free.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    // Stops counting; the number of allocations seen.
    long Stop();
    long Count() const;
    std::size_t Largest() const;
};

} // namespace korvel::test
