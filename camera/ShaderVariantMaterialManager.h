#pragma once

#include "engine/core/Component.h"

// An authoring marker for the scene's shader-variant collection; it holds nothing.
class ShaderVariantMaterialManager : public QuorvEngine::Component
{
    QUORV_TYPE(ShaderVariantMaterialManager, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
