#pragma once

#include "engine/core/Component.h"

// The player character's controller. The game master keeps the one in use enabled and the others
// disabled; movement, animation and rig handling join it with the actors.
class CharController : public QuorvEngine::Component
{
    QUORV_TYPE(CharController, QuorvEngine::Component)
};
