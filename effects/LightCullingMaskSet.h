#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

// On a light's node: the culling masks the light switches between on its story event. A location
// gives its main directional light two sets, with and without the character layers.
class LightCullingMaskSet : public QuorvEngine::Component
{
    QUORV_TYPE(LightCullingMaskSet, QuorvEngine::Component)

public:
    std::vector<int32_t> m_maskSets;

protected:
    bool TakesFrameSteps() const override { return false; }
};
