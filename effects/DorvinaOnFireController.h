#pragma once

#include "engine/core/Component.h"

// How strongly the fire on Dorvina burns, keyed by story timelines.
class DorvinaOnFireController : public QuorvEngine::Component
{
    QUORV_TYPE(DorvinaOnFireController, QuorvEngine::Component)

public:
    float m_fireStrength = 0.0f;
};
