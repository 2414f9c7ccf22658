#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class FireController;
class FireLine;

// One corner of a FireLine: it burns the segment to the next corner, catching fire along it from its
// start time, and later sends up the smoke and embers of its flames.
class FirePoint : public QuorvEngine::Component
{
    QUORV_TYPE(FirePoint, QuorvEngine::Component)

public:
    static constexpr int32_t C_MAX_PENDING_SMOKE = 4;

    // Where the corner stands: local to the controller's root when it has one, else in the world.
    QuorvEngine::Vector3 Position(const FireController& controller) const;
    // Emits this corner's flames for the frame, growing along its segment or burning all of it.
    void FlameStep(FireController& controller, FireLine& line);
    // Back to unlit: no smoke pending, no ember scheduled, growth from the start.
    void ResetBurn();

    QuorvEngine::Ref<QuorvEngine::Entity> m_refTransform;
    float m_startTime = 0.0f;  // seconds after the line's start
    bool m_emitSmoke = true;   // also gates rising flames and embers
    float m_length = 0.0f;
    QuorvEngine::Ref<FirePoint> m_next;
    QuorvEngine::Ref<FireController> m_fireController;
    QuorvEngine::Ref<FireLine> m_fireLine;
    std::array<float, C_MAX_PENDING_SMOKE> m_smokeTimes{-1.0f, -1.0f, -1.0f, -1.0f};
    std::array<QuorvEngine::Vector3, C_MAX_PENDING_SMOKE> m_smokePositions{};
    float m_nextEmitTime = 0.0f;
    float m_nextEmitEmberTime = -1.0f;
    bool m_spawnedLine = false;
    float m_nextPos = -1.0f;
    float m_growStep = 0.0f;

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void SpawnFlame(FireController& controller, FireLine& line, const QuorvEngine::Vector3& from,
                    const QuorvEngine::Vector3& to, float fraction);
};
