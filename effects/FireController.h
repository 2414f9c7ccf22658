#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"

class FireLine;

// Burning scenery: owns the flame, smoke, rising-flame and ember systems and the fire clock its lines
// burn by. Lines (child nodes) register themselves on their first frame and ask for single particles.
class FireController : public QuorvEngine::Component
{
    QUORV_TYPE(FireController, QuorvEngine::Component)

public:
    using EmitParams = QuorvEngine::ParticleSystem::EmitParams;

    void EmitFlame(const QuorvEngine::Vector3& position, float startSizeScale);
    void EmitRisingFlame(const QuorvEngine::Vector3& position);
    void EmitEmber(const QuorvEngine::Vector3& position);
    void EmitSmoke(const QuorvEngine::Vector3& position);

    void RegisterLine(FireLine* line);
    // True while the game master replays from a checkpoint: disables then wipe the fire clean.
    static bool RestartingFromCheckpoint();

    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_fireSystem;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_smokeSystem;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_risingFlameSystem;
    QuorvEngine::Ref<QuorvEngine::ParticleSystem> m_emberSystem;
    float m_emissionRate = 0.0f;  // flames a second per unit of segment length
    float m_smokeHeight = 1.0f;
    float m_risingFlameHeight = 0.7f;
    float m_emberHeight = 0.5f;
    float m_flameSize = 0.7f;
    float m_smokeDelay = 1.0f;
    bool m_growLinearly = false;
    QuorvEngine::Ref<QuorvEngine::Entity> m_localRoot;
    EmitParams m_fireEmitParams;
    EmitParams m_smokeEmitParams;
    EmitParams m_emberEmitParams;
    EmitParams m_risingFlameEmitParams;
    std::vector<QuorvEngine::Ref<FireLine>> m_lines;
    float m_fireTime = -1.0f;

protected:
    void Start() override { FirstFrameStep(); }
    void OnEnable() override { m_fireTime = 0.0f; }
    void OnDisable() override { DisableStep(); }
    void Update() override { FrameStep(); }

    virtual void FirstFrameStep();
    virtual void DisableStep();
    virtual void FrameStep();

    void ClearEmitParams();

private:
    static void EmitOne(QuorvEngine::ParticleSystem* system, const EmitParams& params,
                        const QuorvEngine::Vector3& position);
};
