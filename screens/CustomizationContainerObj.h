#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {
class Entity;
}

// The dresser: the point where the character stands, whose right axis orders the outfit items below it.
class CustomizationContainerObj : public QuorvEngine::Component
{
    QUORV_TYPE(CustomizationContainerObj, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Entity> m_charTransformObj;

protected:
    bool TakesFrameSteps() const override { return false; }
};
