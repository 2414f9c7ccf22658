#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// A ribbon of smoke whose height and state story timelines key.
class SmokeRibbonController : public QuorvEngine::Component
{
    QUORV_TYPE(SmokeRibbonController, QuorvEngine::Component)

public:
    float m_maxHeight = 0.0f;
    int32_t m_keyedState = 0;
};
