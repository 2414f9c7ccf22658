#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Where a finger is in its life. A touch reads Began in its first frame, Moved in a frame it moved,
// Stationary otherwise, and Ended or Cancelled in its last frame; the frame after, it is gone.
enum class TouchPhase : int32_t
{
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};
QUORV_DECLARE_TYPE(TouchPhase)

// One finger on the screen, positions in screen pixels with the origin at the bottom left.
struct Touch
{
    int32_t fingerId = -1;
    Vector2 position;
    TouchPhase phase = TouchPhase::Ended;
    int32_t tapCount = 0;
};

}  // namespace QuorvEngine
