#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

class FireController;

// The fire in a trash can: it smoulders upright, flares up when the can is tipped over and spills a
// ground fire, then settles and dies out. It stays tipped until a checkpoint restart.
class TrashcanFireController : public QuorvEngine::Component
{
    QUORV_TYPE(TrashcanFireController, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_fireSystem;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_emberSystem;
    QuorvEngine::Ref<FireController> m_groundSystem;
    float m_tipTimer = -1.0f;  // -1 while standing

protected:
    void Start() override;
    void Update() override;

private:
    void SetFire(float speedMultiplier, float rate) const;
    void SetSpeed(float speedMultiplier) const;
};
