/*
 * Keeps the eye bones at the local rotation they had in the first late step and each frame lays a
 * random dart or a full turn toward a target on top. The look calls only set the mode, target and
 * timers; LateUpdate counts the timers down, ends a look that has run out or lost its target, and
 * then poses the eyes through TurnToward.
 */
#include "engine/anim/EyeMovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LookAtSolver.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_TYPE(EyeMovementController, "QuorvEngine.EyeMovementController", Component)
{
    type.Field("blinkMin", &EyeMovementController::blinkMin);
    type.Field("blinkMax", &EyeMovementController::blinkMax);
    type.Field("nervousness", &EyeMovementController::nervousness);
    type.Field("pupilSize", &EyeMovementController::pupilSize);
    type.Field("dart", &EyeMovementController::dart);
    type.Field("blink", &EyeMovementController::blink);
    type.Field("eyes", &EyeMovementController::eyes);
}

namespace {
constexpr float c_maxDartDegrees = 8.0f;
}

void EyeMovementController::LookAt(Transform* target, float duration, float headLatency)
{
    m_target = target;
    m_mode = target != nullptr ? Mode::kLookAt : Mode::kLookAhead;
    // A negative time means no limit, and a NaN or infinite duration becomes that too. A duration
    // of 0 ends at the next late step.
    m_lookTimeLeft = std::isfinite(duration) ? duration : -1;
    m_headLatency = std::isfinite(headLatency) ? std::max(headLatency, 0.0f) : 0;
}

void EyeMovementController::LookAhead()
{
    m_mode = Mode::kLookAhead;
    m_target = nullptr;
}

void EyeMovementController::LookAroundIdly()
{
    m_mode = Mode::kLookAround;
    m_target = nullptr;
    // Makes the next late step draw a dart at once.
    m_nextDart = 0;
}

void EyeMovementController::DrawNextBlink()
{
    const float low = std::min(blinkMin, blinkMax);
    const float high = std::max(blinkMin, blinkMax);
    m_nextBlink = std::max(Random::Range(low, high), 0.05f);
}

void EyeMovementController::DrawNextDart()
{
    // At nervousness 0.2 calm is 0.8, so the next dart comes in 0.3 to 1.9 seconds and turns by up
    // to 3.6 degrees in y and 1.8 in x.
    const float calm = 1.0f - std::clamp(nervousness, 0.0f, 1.0f);
    m_nextDart = Random::Range(0.3f, 0.3f + 2.0f * calm);
    const float degrees = c_maxDartDegrees * (0.25f + std::clamp(nervousness, 0.0f, 1.0f));
    m_dartOffset = Quaternion::Euler(Random::Range(-degrees, degrees) * 0.5f, Random::Range(-degrees, degrees), 0);
}

void EyeMovementController::LateUpdate()
{
    const float dt = Time::deltaTime();
    if (!m_restTaken)
    {
        m_restTaken = true;
        m_rest.clear();
        for (const Ref<Transform>& eye : eyes)
            m_rest.push_back(eye ? eye->localRotation() : Quaternion::identity);
    }
    if (blink)
    {
        if (m_nextBlink < 0)
            DrawNextBlink();
        m_nextBlink -= dt;
        if (m_nextBlink <= 0)
        {
            ++m_blinkCount;
            DrawNextBlink();
        }
    }
    if (m_mode == Mode::kLookAt && m_lookTimeLeft >= 0)
    {
        m_lookTimeLeft -= dt;
        if (m_lookTimeLeft <= 0)
            LookAhead();
    }
    // Must come before the pose loop, which uses the target unchecked.
    if (m_mode == Mode::kLookAt && !m_target)
        LookAhead();
    const bool darting = dart || m_mode == Mode::kLookAround;
    if (darting)
    {
        m_nextDart -= dt;
        if (m_nextDart <= 0)
            DrawNextDart();
    }
    // Eyes added after the rest poses were taken have none and are left alone.
    for (size_t i = 0; i < eyes.size() && i < m_rest.size(); ++i)
    {
        Transform* eye = eyes[i].get();
        if (eye == nullptr)
            continue;
        // Starting from the rest pose each frame keeps the turns from adding up.
        eye->SetLocalRotation(darting ? m_rest[i] * m_dartOffset : m_rest[i]);
        if (m_mode == Mode::kLookAt)
            TurnToward(*eye, m_target->position(), 1.0f);
    }
}

}  // namespace QuorvEngine
