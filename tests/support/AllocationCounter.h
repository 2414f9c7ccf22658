#pragma once

#include <cstddef>

namespace BrimorTest {

// Counts the heap allocations (operator new, every form) that the calling thread makes while the
// counter lives, for the checks that a warm frame allocates nothing. Counters do not nest.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;
};

}  // namespace BrimorTest
