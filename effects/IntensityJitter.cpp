/*
 * Counts a delay down on each unpaused frame and, when it runs out, draws a new delay, one
 * intensity and one colour that the listed lights share. Start draws the first delay; without it
 * the countdown would begin at 0 and the lights would change on the first update.
 */
#include "effects/IntensityJitter.h"

#include "effects/AmbientTiming.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

using QuorvEngine::Random;

QUORV_REGISTER_TYPE(IntensityJitter, "IntensityJitter", QuorvEngine::Component)
{
    type.Field("m_intensityMinMax", &IntensityJitter::m_intensityMinMax);
    type.Field("m_flickerDelayMinMax", &IntensityJitter::m_flickerDelayMinMax);
    type.Array("m_lights", &IntensityJitter::m_lights);
    type.Array("m_colors", &IntensityJitter::m_colors);
}

void IntensityJitter::Start() { m_nextFlicker = RandomBetween(m_flickerDelayMinMax); }

void IntensityJitter::Update()
{
    if (AmbientPaused())
        return;
    m_nextFlicker -= QuorvEngine::Time::deltaTime();
    if (m_nextFlicker > 0.0f)
        return;
    // The overshoot is dropped, so a frame flickers at most once: 0.02 left minus a 0.05 frame
    // gives -0.03, which is not carried over.
    m_nextFlicker = RandomBetween(m_flickerDelayMinMax);
    m_intensity = RandomBetween(m_intensityMinMax);
    const QuorvEngine::Color* color = nullptr;
    // With no colours listed the pointer stays null and the lights keep their own.
    if (!m_colors.empty())
        color = &m_colors[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(m_colors.size())))];
    for (const QuorvEngine::Ref<QuorvEngine::Light>& ref : m_lights)
        if (QuorvEngine::Light* light = ref.get())
        {
            light->intensity = m_intensity;
            if (color != nullptr)
                light->SetColor(*color);
        }
}
