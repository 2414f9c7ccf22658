/*
 * Turns one segment of a fire line into flames, embers and smoke, all timed on the controller's
 * m_fireTime. Start finds the line and the controller up the hierarchy; FlameStep then paces the
 * flames, first along an advancing front and later scattered over the segment. Each flame goes
 * through SpawnFlame, which emits it, tells the line that it burns and may queue a puff of smoke.
 * Update releases the queued puffs when they fall due and schedules embers on a timer of their
 * own. No flame or ember comes until m_next and a positive m_length are set.
 */
#include "effects/FirePoint.h"

#include <cmath>
#include <string>

#include "effects/FireController.h"
#include "effects/FireLine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Random;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(FirePoint, "FirePoint", QuorvEngine::Component)
{
    type.Field("m_refTransform", &FirePoint::m_refTransform);
    type.Field("m_startTime", &FirePoint::m_startTime);
    type.Field("m_emitSmoke", &FirePoint::m_emitSmoke);
}

namespace {

// Flames stop just short of the next corner, which burns its own segment.
constexpr float c_maxFraction = 0.98f;
// Embers come at irregular intervals around the segment's flame interval.
constexpr float c_emberFactorMin = 0.4f;
constexpr float c_emberFactorMax = 1.2f;

Vector3 SegmentPoint(const Vector3& from, const Vector3& to, float fraction) { return from + (to - from) * fraction; }

}  // namespace

// m_refTransform counts only when the controller has no local root; with one, the corner's own
// local position wins.
Vector3 FirePoint::Position(const FireController& controller) const
{
    if (controller.m_localRoot)
        return transform()->localPosition();
    if (const QuorvEngine::Entity* ref = m_refTransform.get())
        return ref->transform()->position();
    return transform()->position();
}

// Expects the line on the parent and the controller on the grandparent. If either lookup fails, a
// reference stays unset and Update does nothing.
void FirePoint::Start()
{
    m_smokeTimes.fill(-1.0f);
    QuorvEngine::Transform* parent = transform()->parent();
    FireLine* line = parent != nullptr ? parent->entity()->GetComponent<FireLine>() : nullptr;
    if (line == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error, fire line " + entity()->name() +
                                     " didn't have a FireController as a parent");
        return;
    }
    m_fireLine = line;
    QuorvEngine::Transform* grandparent = parent->parent();
    FireController* controller =
        grandparent != nullptr ? grandparent->entity()->GetComponent<FireController>() : nullptr;
    if (controller == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error, fire point " + entity()->name() +
                                     " didn't have a FireController as a parent parent");
        return;
    }
    m_fireController = controller;
    m_nextEmitTime = 0.0f;
}

void FirePoint::ResetBurn()
{
    m_smokeTimes.fill(-1.0f);
    m_spawnedLine = false;
    m_nextEmitTime = 0.0f;
    m_nextEmitEmberTime = -1.0f;
    m_nextPos = -1.0f;
    m_growStep = 0.0f;
}

void FirePoint::OnDisable() { ResetBurn(); }

void FirePoint::FlameStep(FireController& controller, FireLine& line)
{
    const FirePoint* next = m_next.get();
    // A segment of no length has nothing to burn (and would divide by zero below).
    if (next == nullptr || controller.m_emissionRate <= 0.0f || m_length <= 0.0f ||
        controller.m_fireTime < m_nextEmitTime)
        return;
    // Without linear growth the front phase is skipped and the whole segment burns from the first
    // flame.
    if (!controller.m_growLinearly)
        m_spawnedLine = true;
    const Vector3 from = Position(controller);
    const Vector3 to = next->Position(controller);
    if (m_spawnedLine)
    {
        SpawnFlame(controller, line, from, to, Random::Range(0.0f, c_maxFraction));
        // The rate is per unit of length, so long segments burn as densely as short ones: length 2
        // at rate 5 gives a flame every 0.1 seconds.
        m_nextEmitTime = controller.m_fireTime + 1.0f / (m_length * controller.m_emissionRate);
        return;
    }
    // Growth takes four steps per unit of length. Length 2 makes 8 steps, so at m_growStep 2 the
    // front is at 0.25 and w lies between 0 and 0.25.
    const float steps = 4.0f * m_length;
    float front = m_growStep / steps;
    float w = Random::Range(0.0f, front);
    // The next corner catches fire first, so the fire runs back towards this one: a front of 0.25
    // becomes 0.75, and w lies between 0.75 and 1.
    if (m_startTime > next->m_startTime)
    {
        front = 1.0f - front;
        w = 1.0f - w;
    }
    m_nextPos = front;
    SpawnFlame(controller, line, from, to, w);
    m_growStep += 1.0f;
    if (m_growStep > steps)
        m_spawnedLine = true;
    else
        SpawnFlame(controller, line, from, to, front);
    // Spreads the growth over the gap between the two start times: 0 and 4 seconds over 8 steps
    // wait 0.5 seconds each. Equal start times give no wait, so growth can advance on every call.
    m_nextEmitTime = controller.m_fireTime + std::fabs(next->m_startTime - m_startTime) / steps;
}

void FirePoint::SpawnFlame(FireController& controller, FireLine& line, const Vector3& from, const Vector3& to,
                           float fraction)
{
    const Vector3 point = SegmentPoint(from, to, fraction);
    controller.EmitFlame(point, line.m_flameScale);
    line.StartBurn();
    // Flames shrunk below half size still burn but give off neither rising flames nor smoke.
    if (line.m_flameScale < 0.5f || !controller.m_smokeSystem || !m_emitSmoke)
        return;
    if (controller.m_risingFlameSystem && Random::value() >= 0.5f)
        controller.EmitRisingFlame(SegmentPoint(from, to, Random::Range(0.0f, c_maxFraction)) +
                                   Vector3::up * controller.m_risingFlameHeight);
    // A negative time marks a free slot. The first one takes this flame's puff; when all are
    // pending, the flame simply gets no smoke.
    for (int32_t i = 0; i < C_MAX_PENDING_SMOKE; ++i)
        if (m_smokeTimes[i] < 0.0f)
        {
            m_smokeTimes[i] = controller.m_fireTime + controller.m_smokeDelay;
            m_smokePositions[i] = point + Vector3::up * controller.m_smokeHeight;
            return;
        }
}

void FirePoint::Update()
{
    FireController* controller = m_fireController.get();
    const FireLine* line = m_fireLine.get();
    if (controller == nullptr || line == nullptr)
        return;
    const float clock = controller->m_fireTime;
    const FirePoint* next = m_next.get();
    if (next != nullptr && controller->m_emissionRate > 0.0f && m_length > 0.0f)
    {
        const float interval = 1.0f / (m_length * controller->m_emissionRate);
        // A negative time means that no ember is scheduled yet. The first is set one interval
        // after the corner's own start; later ones vary, so an interval of 0.1 seconds becomes
        // 0.04 to 0.12.
        if (m_nextEmitEmberTime < 0.0f)
        {
            if (clock > line->m_startTime + m_startTime)
                m_nextEmitEmberTime = clock + interval;
        }
        else if (m_nextEmitEmberTime < clock && m_emitSmoke)
        {
            controller->EmitEmber(
                SegmentPoint(Position(*controller), next->Position(*controller), Random::Range(0.0f, c_maxFraction)) +
                Vector3::up * controller->m_emberHeight);
            m_nextEmitEmberTime = clock + interval * Random::Range(c_emberFactorMin, c_emberFactorMax);
        }
    }
    // Kept outside the segment check above, so puffs already queued still rise after the emission
    // rate drops to zero.
    for (int32_t i = 0; i < C_MAX_PENDING_SMOKE; ++i)
        if (m_smokeTimes[i] > 0.0f && m_smokeTimes[i] < clock)
        {
            controller->EmitSmoke(m_smokePositions[i]);
            m_smokeTimes[i] = -1.0f;
        }
}
