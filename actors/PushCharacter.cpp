/*
 * Lets a walking character push the main character and a standing one block the navigation mesh.
 * Each frame step records the flattened position, measures recent movement and enables either the
 * capsule collider or the obstacle. Trigger contacts with the main character then write the push
 * onto its controller, with a timer spacing out repeats.
 */
#include "actors/PushCharacter.h"

#include "actors/CharController.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(PushCharacter, "PushCharacter", QuorvEngine::Component)
{
    type.Field("m_minimumMovementForPushing", &PushCharacter::m_minimumMovementForPushing);
    type.Field("m_radius", &PushCharacter::m_radius);
    type.Field("m_collider", &PushCharacter::m_collider);
    type.Field("m_obstacle", &PushCharacter::m_obstacle);
    type.Field("m_printCurrentSpeed", &PushCharacter::m_printCurrentSpeed);
}

namespace {

Vector3 Flat(Vector3 v)
{
    v.y = 0;
    return v;
}

}  // namespace

float PushCharacter::MovementMeasure(const std::array<Vector3, 3>& positions, float deltaTime)
{
    // A frame of no time (a paused step) measures no movement rather than dividing by zero.
    if (!(deltaTime > 0))
        return 0;
    // Squared distance over two steps, divided by one frame's time, so the threshold is not a
    // plain speed. Two steps of 0.05 in 0.02 second frames give 0.1 squared, 0.01, over 0.02,
    // which is 0.5.
    return (positions[0] - positions[2]).sqrMagnitude() / deltaTime;
}

void PushCharacter::Start() { m_enforceFrameTimer.Init(c_pushCharacterEnforceFrameDelay); }

void PushCharacter::Update()
{
    const float deltaTime = QuorvEngine::Time::deltaTime();
    // Oldest first; the other order would copy the newest position into every slot.
    m_lastPositions[2] = m_lastPositions[1];
    m_lastPositions[1] = m_lastPositions[0];
    m_lastPositions[0] = Flat(transform()->position());
    m_enforceFrameTimer.Update(deltaTime);
    const float measure = MovementMeasure(m_lastPositions, deltaTime);
    GameMaster* master = GameMaster::Instance();
    // No game master counts as free roam, but a master without a mode manager does not.
    const bool roaming = master == nullptr || (master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kFreeRoam);
    if (roaming && measure > m_minimumMovementForPushing)
        DeactivateObstacle();
    else
        ActivateObstacle();
    m_currentSpeed = m_printCurrentSpeed ? measure : 0.0f;
}

void PushCharacter::ActivateObstacle()
{
    // Update calls this every frame, so a component is touched only when its state has to change.
    if (QuorvEngine::NavMeshObstacle* obstacle = m_obstacle.get(); obstacle != nullptr && !obstacle->enabled())
        obstacle->SetEnabled(true);
    if (QuorvEngine::CapsuleCollider* collider = m_collider.get(); collider != nullptr && collider->enabled())
        collider->SetEnabled(false);
}

void PushCharacter::DeactivateObstacle()
{
    if (QuorvEngine::NavMeshObstacle* obstacle = m_obstacle.get(); obstacle != nullptr && obstacle->enabled())
        obstacle->SetEnabled(false);
    if (QuorvEngine::CapsuleCollider* collider = m_collider.get(); collider != nullptr && !collider->enabled())
        collider->SetEnabled(true);
}

void PushCharacter::OnTriggerEnter(QuorvEngine::Collider* other) { Contact(other); }

void PushCharacter::OnTriggerStay(QuorvEngine::Collider* other) { Contact(other); }

void PushCharacter::Contact(QuorvEngine::Collider* other)
{
    GameMaster* master = GameMaster::Instance();
    CharController* main = master != nullptr ? master->mainCharacter() : nullptr;
    if (main == nullptr || other == nullptr || other->entity()->GetComponent<CharController>() != main)
        return;
    // Read before m_pushAnim is set below, or every contact would look like a repeat. The flag
    // belongs to the main character, so a second pusher joining in is a repeat too and waits for
    // its own timer.
    const bool first = !main->m_pushAnim;
    if (!first && !m_enforceFrameTimer.IsElapsed())
        return;
    // Points the way this character has moved since the oldest recorded position. Its length is
    // the distance covered, not one.
    main->m_nearestDirection = Flat(transform()->position() - m_lastPositions[2]);
    main->m_nearestChar = this;
    main->m_pushAnim = true;
    m_enforceFrameTimer.Restart();
    if (first)
        main->CheckPushLocationFromExternal();
    else
        main->EnforcePushFromExternal();
}
