#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class FireController;
class FirePoint;

// One burning polyline under a FireController; its child nodes' FirePoints are the corners. With a
// lifetime it burns out from its first flame, shrinking its flames and burning away a mesh's material.
class FireLine : public QuorvEngine::Component
{
    QUORV_TYPE(FireLine, QuorvEngine::Component)

public:
    // Links each corner to the next and measures the segment between them; the last has none.
    void ComputeLinks();
    // A flame was spawned: a line with a lifetime starts burning out now.
    void StartBurn();
    // The material shows no burn at all.
    void WriteUnburnt();

    float m_startTime = 0.0f;   // on the fire clock
    float m_lifeTime = -1.0f;   // -1 burns for ever
    QuorvEngine::Ref<QuorvEngine::MeshRenderer> m_meshToBurn;
    std::vector<QuorvEngine::Ref<FirePoint>> m_firePoints;
    QuorvEngine::Ref<FireController> m_fireController;
    bool m_burnStarted = false;
    float m_remainingLifeTime = 0.0f;
    float m_flameScale = 1.0f;
    bool m_finished = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void WriteBurn(float burn);
};
