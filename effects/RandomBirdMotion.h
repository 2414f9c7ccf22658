#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// A bird drifting around its home point: it eases from one random offset to the next, each within
// m_maxMovement per axis, over a random move time.
class RandomBirdMotion : public QuorvEngine::Component
{
    QUORV_TYPE(RandomBirdMotion, QuorvEngine::Component)

public:
    QuorvEngine::Vector3 m_maxMovement;
    QuorvEngine::Vector2 m_movementTimes;
    float m_nextMoveTime = 0.0f;
    float m_movementTime = 0.0f;
    QuorvEngine::Vector3 m_originalPos;
    QuorvEngine::Vector3 m_desiredDelta;
    QuorvEngine::Vector3 m_previousDelta;

protected:
    void Start() override;
    void Update() override;

private:
    QuorvEngine::Vector3 DrawTarget() const;
    void ChooseTarget();
};
