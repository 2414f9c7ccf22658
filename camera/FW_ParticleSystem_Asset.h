#pragma once

#include "camera/FW_IAssetModificationProcessable.h"
#include "engine/core/Component.h"

// How an effect asset's particle system runs, as authored; data only.
class FW_ParticleSystem_Asset : public QuorvEngine::Component, public FW_IAssetModificationProcessable
{
    QUORV_TYPE(FW_ParticleSystem_Asset, QuorvEngine::Component)

public:
    bool ps_looping = false;
    float ps_duration = 1.0f;

protected:
    bool TakesFrameSteps() const override { return false; }
};
