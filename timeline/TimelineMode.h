#pragma once

#include <cstdint>

// How a timeline is being played: scrubbed (not playing), playing one sequence, or playing on through
// the story graph.
enum class TimelineMode : int32_t
{
    kScrub = 0,
    kPlaySingle = 1,
    kPlayContinuous = 2,
};
