/*
 * Start draws the first delay, and Update counts it down, then draws the next delay and a new
 * size.
 */
#include "effects/FireChange.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Random;

QUORV_REGISTER_TYPE(FireChange, "FireChange", QuorvEngine::Component)
{
    type.Field("m_radiusMinMax", &FireChange::m_radiusMinMax);
    type.Field("m_flickerDelayMinMax", &FireChange::m_flickerDelayMinMax);
}

void FireChange::Start() { m_nextFlicker = Random::Range(m_flickerDelayMinMax.x, m_flickerDelayMinMax.y); }

void FireChange::Update()
{
    m_nextFlicker -= QuorvEngine::Time::deltaTime();
    if (m_nextFlicker > 0.0f)
        return;
    // The new delay replaces the overshoot: a timer at 0.02 after a 0.05 second frame reaches
    // -0.03, which is dropped. A long frame therefore gives one change at most.
    m_nextFlicker = Random::Range(m_flickerDelayMinMax.x, m_flickerDelayMinMax.y);
    const float s = Random::Range(m_radiusMinMax.x, m_radiusMinMax.y);
    m_scale = QuorvEngine::Vector3(s, s, s);
    transform()->SetLocalScale(m_scale);
}
