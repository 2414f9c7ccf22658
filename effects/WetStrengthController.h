#pragma once

#include "engine/core/Component.h"

// How wet a character's body looks, keyed by story timelines.
class WetStrengthController : public QuorvEngine::Component
{
    QUORV_TYPE(WetStrengthController, QuorvEngine::Component)

public:
    float m_wetStrength = 0.0f;
};
