#pragma once

#include <cstdint>

// The play state a timeline is put into as a whole.
enum class TimelineGamePlayState : int32_t
{
    Play = 0,
    Stop = 1,
    Pause = 2,
};
