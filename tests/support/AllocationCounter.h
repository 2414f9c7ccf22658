#pragma once

#include <cstdint>

namespace BrimorTest {

// Counts the heap allocations made on this thread while one lives: the check that a steady-state
// frame allocates nothing.
//
//     BrimorTest::AllocationCounter count;
//     engine.Step(0.016f);
//     EXPECT_EQ(count.Allocations(), 0);
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int64_t Allocations() const;

private:
    int64_t m_start;
    bool m_wasCounting;
};

}  // namespace BrimorTest
