#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

// The game's modes; the story graph sets them as its nodes are entered.
enum class eGameMode : int32_t
{
    kDialog = 0,
    kCustomization = 1,
    kFreeRoam = 2,
    kCutscene = 3,
    kPosterView = 4,
    kMainMenu = 5,
    kLoading = 6,
    kVideo = 7,
    kNone = 8,
};
QUORV_DECLARE_TYPE(eGameMode)
