/*
 * Sways a node along its local x axis in a sine wave, drawing a new random amplitude whenever a
 * random delay runs out.
 */
#include "effects/PositionJitter.h"

#include <cmath>

#include "effects/AmbientTiming.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(PositionJitter, "PositionJitter", QuorvEngine::Component)
{
    type.Field("m_posMinMax", &PositionJitter::m_posMinMax);
    type.Field("m_flickerDelayMinMax", &PositionJitter::m_flickerDelayMinMax);
    type.Field("m_speed", &PositionJitter::m_speed);
}

void PositionJitter::Start()
{
    m_nextFlicker = RandomBetween(m_flickerDelayMinMax);
    m_localPos = transform()->localPosition();
}

void PositionJitter::Update()
{
    if (AmbientPaused())
        return;
    // The offset is added to the position stored in Start, so the sway cannot drift, and other
    // changes to the local position are overwritten.
    transform()->SetLocalPosition(QuorvEngine::Vector3(
        m_localPos.x + m_scale * std::sin(QuorvEngine::Time::time() * m_speed), m_localPos.y, m_localPos.z));
    m_nextFlicker -= QuorvEngine::Time::deltaTime();
    if (m_nextFlicker <= 0.0f)
    {
        // The new amplitude first shows on the next unpaused update.
        m_nextFlicker = RandomBetween(m_flickerDelayMinMax);
        m_scale = RandomBetween(m_posMinMax);
    }
}
