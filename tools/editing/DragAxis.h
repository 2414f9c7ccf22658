#pragma once

#include <cstdint>

// The four handle parts of every manipulator, in the order of its part array.
enum class DragAxis : int32_t
{
    kFree = 0,
    kX = 1,
    kY = 2,
    kZ = 3,
};
