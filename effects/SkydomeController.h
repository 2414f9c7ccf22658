#pragma once

#include "engine/core/Component.h"

// The blend between the sky's two textures, keyed by story timelines.
class SkydomeController : public QuorvEngine::Component
{
    QUORV_TYPE(SkydomeController, QuorvEngine::Component)

public:
    float m_textureFade = 0.0f;
};
