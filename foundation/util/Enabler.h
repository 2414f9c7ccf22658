#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// Authored flags for the tool passes (light baking, saving, navigation-mesh building); the game itself
// reads none of them.
class Enabler : public QuorvEngine::Component {
    QUORV_TYPE(Enabler, QuorvEngine::Component)

public:
    enum class EnablerOverride : int32_t {
        noOverride = 0,
        permanentlyEnable = 1,
        permanentlyDisable = 2,
    };

    // The four flags; the override is not compared.
    bool IsEqual(const Enabler& other) const;

    bool m_enabledWhileLightmapping = true;
    bool m_enabledWhileSaving = true;
    bool m_enableRenderForNavMesh = false;
    bool m_processChildren = true;
    EnablerOverride m_override = EnablerOverride::noOverride;

protected:
    // An authored override from an older or damaged scene may hold any number.
    void Start() override;
};
