/*
 * Switches a group of show lights together and starts their fades only when the requested state
 * differs from the current one.
 */
#include "effects/LightShowLightSet.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(LightShowLightSet, "LightShowLightSet", QuorvEngine::Component)
{
    type.Field("m_lights", &LightShowLightSet::m_lights);
}

void LightShowLightSet::SetEnabled(bool enabled)
{
    // Repeats must stop here, since TurnOn and TurnOff mirror the remaining time on each call made
    // during a fade.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    for (const QuorvEngine::Ref<LightShowLight>& light : m_lights)
        if (LightShowLight* alive = light.get())
        {
            if (enabled)
                alive->TurnOn();
            else
                alive->TurnOff();
        }
}
