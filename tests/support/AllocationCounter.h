#pragma once

#include <cstdint>

namespace BrimorTest {

// Counts the heap allocations this thread makes while the counter lives (the test binary replaces the
// global operator new to feed it). Steady-state frames are checked with it:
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

private:
    int64_t m_before;
    bool m_wasCounting;
};

}  // namespace BrimorTest
