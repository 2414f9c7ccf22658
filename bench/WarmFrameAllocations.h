#pragma once

#include <cstdint>

#include "support/AllocationCounter.h"

namespace BrimorBench {

// The heap allocations of `frames` calls of `frame`, for a counter beside the times. Call it once what
// it steps has run warm (pools filled, first-frame work done): a steady-state frame should make none,
// so any it counts shows at a glance in the report.
template <class Frame>
double WarmFrameAllocations(Frame&& frame, int32_t frames = 1)
{
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < frames; ++i)
        frame();
    return static_cast<double>(counter.count());
}

}  // namespace BrimorBench
