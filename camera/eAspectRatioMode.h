#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

// The screen formats the picture is laid out for. kTwentyOneByNine targets 20 : 9.
enum class eAspectRatioMode : int32_t
{
    kFourByThree = 0,
    kSixteenByNine = 1,
    kSixteenByTen = 2,
    kTwoPointThreeNineByOne = 3,
    kTwentyOneByNine = 4,
    kTwelveHalfByNine = 5,
};
QUORV_DECLARE_TYPE(eAspectRatioMode)
