#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

// The view overlays (binoculars and the like) laid over the screen while an area or a story marker
// asks for one. Only the overlay choice is here yet, because story data stores it; the overlay window
// itself joins it with the in-game screens.
class OverlayCookie
{
public:
    // The numbers are stored in story data: never renumber.
    enum class eCookieChoices : int32_t
    {
        kNone = 0,
        kBinoculars = 1,
        kBinocularSwitch = 2,
        kE3Binoculars = 3,
        kE4Binoculars = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eCookieChoices)
};
