/*
 * Turns a moment on the timeline into pose weights by scaling the stored list with one strength,
 * and registers both values for reflection.
 */
#include "actors/EmotionEvent.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

void EmotionEvent::GetEmotionWeights(float time, std::span<float> weights) const
{
    if (m_weights.empty())
        return;
    if (time >= activeStartTime() && time <= activeEndTime())
    {
        // The shorter list sets the count: 3 weights and 5 slots write slots 0 to 2.
        const size_t count = std::min(m_weights.size(), weights.size());
        for (size_t i = 0; i < count; ++i)
            weights[i] = strength * m_weights[i];
        return;
    }
    std::fill(weights.begin(), weights.end(), 0.0f);
}

QUORV_REGISTER_TYPE(EmotionEvent, "PlotloomData.EmotionEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("strength", &EmotionEvent::strength);
    type.Field("m_weights", &EmotionEvent::m_weights);
}

}  // namespace PlotloomData
