#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

namespace PlotloomData {

// Who owns the weight of a character's animation entry: the body timeline, the face or the lips.
enum class AnimationType : int32_t
{
    kBody = 0,
    kEmotion = 1,
    kSpeech = 2,
};
QUORV_DECLARE_TYPE(AnimationType)

}  // namespace PlotloomData
