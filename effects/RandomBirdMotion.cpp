/*
 * Each frame a countdown is turned into a blend weight that carries the local position from the
 * previous offset to the desired one. When it runs out, a new target and a new duration are drawn.
 * Start has to record the home position first, because Update adds each offset to it.
 */
#include "effects/RandomBirdMotion.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(RandomBirdMotion, "RandomBirdMotion", QuorvEngine::Component)
{
    type.Field("m_maxMovement", &RandomBirdMotion::m_maxMovement);
    type.Field("m_movementTimes", &RandomBirdMotion::m_movementTimes);
}

Vector3 RandomBirdMotion::DrawTarget() const
{
    return Vector3::Scale(m_maxMovement, QuorvEngine::Random::insideUnitSphere());
}

void RandomBirdMotion::ChooseTarget()
{
    // The old target becomes the new starting point, so the path has no jump when the target
    // changes.
    m_previousDelta = m_desiredDelta;
    m_desiredDelta = DrawTarget();
    m_movementTime = QuorvEngine::Random::Range(m_movementTimes.x, m_movementTimes.y);
    m_nextMoveTime = m_movementTime;
}

void RandomBirdMotion::Start()
{
    m_originalPos = transform()->localPosition();
    ChooseTarget();
    // The target drawn again, the previous offset still home: the first move starts from home.
    m_desiredDelta = DrawTarget();
}

void RandomBirdMotion::Update()
{
    m_nextMoveTime -= QuorvEngine::Time::deltaTime();
    if (m_nextMoveTime <= 0.0f)
        ChooseTarget();
    // A move of no time is already there.
    const float k = m_movementTime > 0.0f ? std::clamp(m_nextMoveTime / m_movementTime, 0.0f, 1.0f) : 0.0f;
    // k falls from 1 to 0: with a move time of 2 and 0.5 left it is 0.25, three quarters of the
    // way to the target.
    transform()->SetLocalPosition(m_originalPos + m_desiredDelta + (m_previousDelta - m_desiredDelta) * k);
}
