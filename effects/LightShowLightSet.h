#pragma once

#include <vector>

#include "effects/LightShowLight.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Stage lights switched together by one track of the light show.
class LightShowLightSet : public QuorvEngine::Component
{
    QUORV_TYPE(LightShowLightSet, QuorvEngine::Component)

public:
    std::vector<QuorvEngine::Ref<LightShowLight>> m_lights;
    bool m_enabled = false;

    // Fades every light in or out; nothing when the set is already so.
    void SetEnabled(bool enabled);

protected:
    bool TakesFrameSteps() const override { return false; }
};
