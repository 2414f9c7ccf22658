#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CTimer.h"

namespace QuorvEngine {
class CapsuleCollider;
class Collider;
class NavMeshObstacle;
}  // namespace QuorvEngine

// On a character that walks through a free-roam scene: while it moves its trigger volume is live and
// running into the player character either steps the player aside or shoves them with a push motion;
// while it stands it carves itself out of the navigation mesh instead, so the player walks round it.
class PushCharacter : public QuorvEngine::Component
{
    QUORV_TYPE(PushCharacter, QuorvEngine::Component)

public:
    static constexpr float c_pushCharacterEnforceFrameDelay = 0.1f;

    // Obstacle on, trigger off; and the reverse.
    void ActivateObstacle();
    void DeactivateObstacle();
    // The movement measure of the last three flat positions over a frame time; 0 for a frame of no time.
    static float MovementMeasure(const std::array<QuorvEngine::Vector3, 3>& positions, float deltaTime);

    float m_minimumMovementForPushing = 0.01f;
    float m_radius = 0.35f;
    QuorvEngine::Ref<QuorvEngine::CapsuleCollider> m_collider;
    QuorvEngine::Ref<QuorvEngine::NavMeshObstacle> m_obstacle;
    // Flat positions of this frame and the two before, newest first.
    std::array<QuorvEngine::Vector3, 3> m_lastPositions{};
    CTimer m_enforceFrameTimer;
    bool m_printCurrentSpeed = false;
    float m_currentSpeed = 0;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    void OnTriggerStay(QuorvEngine::Collider* other) override;

private:
    void Contact(QuorvEngine::Collider* other);
};
