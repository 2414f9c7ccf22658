#pragma once

#include <cstdint>

namespace BrimorTest {

// Counts the heap allocations this thread makes while the counter lives. The test binary feeds it from
// every global operator new, from malloc, calloc, aligned_alloc, posix_memalign, memalign and a realloc
// that grows its block, and from the allocation hooks of Bullet, Detour and Recast (a counter sets them).
// Under AddressSanitizer, whose runtime owns malloc, the C calls are not counted: operator new and the
// libraries' hooks still are. Detour's tile cache allocates through an allocator its owner passes in, and
// is not counted here. Steady-state frames are checked with it:
//     BrimorTest::AllocationCounter counter;
//     engine.Step(0.1f);
//     EXPECT_EQ(counter.count(), 0);
// With BRIMOR_ALLOCATION_BACKTRACE set, each counted allocation writes its call stack to standard error.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int64_t count() const;

    // Whether malloc and its kin are counted in this build (not under AddressSanitizer).
    static bool CountsMalloc();

private:
    int64_t m_before;
    bool m_wasCounting;
};

}  // namespace BrimorTest
