#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One authored shape of a burning photo's fire line: its child nodes, in order, stand where the line's
// corners go when the photo's fire value is m_fireVal.
class MovingFireLine : public QuorvEngine::Component
{
    QUORV_TYPE(MovingFireLine, QuorvEngine::Component)

public:
    // The shape's corner nodes, collected from the children on first use.
    const std::vector<QuorvEngine::Ref<QuorvEngine::Entity>>& Points();

    float m_fireVal = 0.0f;
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_firePoints;

private:
    bool m_collected = false;
};
