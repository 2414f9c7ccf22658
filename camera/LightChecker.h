#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// An authoring check: on request, reports every unbaked light whose culling mask leaves out a layer
// that lights must reach (all but "Default", "Environment", "Character" and "MainCharacter").
class LightChecker : public QuorvEngine::Component
{
    QUORV_TYPE(LightChecker, QuorvEngine::Component)

public:
    bool m_checkLights = false;
    uint32_t m_okMask = 0;

protected:
    void Start() override;
    void Update() override;
};
