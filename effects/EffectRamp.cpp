/*
 * Start puts the node at the lower end of its ramp and Update raises it by elapsed time, changing
 * only local y.
 */
#include "effects/EffectRamp.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(EffectRamp, "EffectRamp", QuorvEngine::Component)
{
    type.Field("m_rampTime", &EffectRamp::m_rampTime);
    type.Field("m_startY", &EffectRamp::m_startY);
    type.Field("m_endY", &EffectRamp::m_endY);
}

namespace {

void SetLocalHeight(QuorvEngine::Transform* node, float y)
{
    QuorvEngine::Vector3 position = node->localPosition();
    position.y = y;
    node->SetLocalPosition(position);
}

}  // namespace

void EffectRamp::Start() { SetLocalHeight(transform(), m_startY); }

void EffectRamp::Update()
{
    if (m_elapsedTime >= m_rampTime)
        return;
    // Capping the time makes the last write land on m_endY: from 0 to 6 over 3 seconds, 1.5
    // seconds gives 3. A ramp time of zero never gets here, so nothing divides by it.
    m_elapsedTime = std::min(m_elapsedTime + QuorvEngine::Time::deltaTime(), m_rampTime);
    SetLocalHeight(transform(), m_startY + (m_endY - m_startY) * m_elapsedTime / m_rampTime);
}
