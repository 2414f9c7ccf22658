/*
 * Sets a can's fire particles from how far the can leans. Each frame Update tests for a checkpoint
 * restart, then for an upright can, and only then runs the tipped sequence. m_tipTimer carries
 * that sequence between frames: negative until the can tips, then the seconds counted while it
 * lies over.
 */
#include "effects/TrashcanFireController.h"

#include "effects/FireController.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(TrashcanFireController, "TrashcanFireController", QuorvEngine::Component)
{
    type.Field("m_fireSystem", &TrashcanFireController::m_fireSystem);
    type.Field("m_emberSystem", &TrashcanFireController::m_emberSystem);
    type.Field("m_groundSystem", &TrashcanFireController::m_groundSystem);
}

namespace {

// For a unit axis this is a lean of up to about 26 degrees, as cos 25.8 is about 0.9.
constexpr float c_uprightMin = 0.9f;  // the forward axis's up component while the can stands
constexpr float c_smoulderRate = 8.0f;
constexpr float c_flareRate = 20.0f;
constexpr float c_flareSeconds = 0.2f;
constexpr float c_burnOutSeconds = 4.0f;

void Show(QuorvEngine::Component* component, bool shown)
{
    if (component != nullptr)
        component->entity()->SetActive(shown);
}

}  // namespace

void TrashcanFireController::SetSpeed(float speedMultiplier) const
{
    if (QuorvEngine::ParticleSystem* fire = m_fireSystem.get())
        fire->startSpeedMultiplier = speedMultiplier;
}

void TrashcanFireController::SetFire(float speedMultiplier, float rate) const
{
    SetSpeed(speedMultiplier);
    if (QuorvEngine::ParticleSystem* fire = m_fireSystem.get())
        fire->rateOverTime = rate;
}

void TrashcanFireController::Start() { SetFire(0.0f, c_smoulderRate); }

void TrashcanFireController::Update()
{
    if (FireController::RestartingFromCheckpoint())
    {
        SetFire(0.0f, c_smoulderRate);
        Show(m_emberSystem.get(), false);
        Show(m_groundSystem.get(), false);
        m_tipTimer = -1.0f;
        return;
    }
    if (transform()->forward().y >= c_uprightMin)
    {
        // Rate and m_tipTimer are left as they are, so a can stood up again holds its place in the
        // sequence.
        SetSpeed(0.0f);
        return;
    }
    Show(m_emberSystem.get(), false);
    // A negative timer marks the first tipped frame, so the flare is set once.
    if (m_tipTimer < 0.0f)
    {
        SetFire(1.0f, c_flareRate);
        m_tipTimer = 0.0f;
        Show(m_groundSystem.get(), true);
        return;
    }
    m_tipTimer += QuorvEngine::Time::deltaTime();
    // The longer limit is tested first: at 4.1 s both hold, and the other order would keep the
    // rate at 8. Up to 0.2 s neither branch runs and the flare goes on.
    if (m_tipTimer > c_burnOutSeconds)
        SetFire(0.5f, 0.0f);
    else if (m_tipTimer > c_flareSeconds)
        SetFire(0.5f, c_smoulderRate);
}
