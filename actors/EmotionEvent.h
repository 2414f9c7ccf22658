#pragma once

#include <span>
#include <vector>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Blends an actor's face towards a mix of emotion poses.
class EmotionEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(EmotionEvent, DataEditor::TimelineDurationEvent)

public:
    // Within the active span (both ends in) slot i takes strength x weight i for every listed weight
    // the slots hold, further slots kept; outside it every slot is 0. No weights, nothing written.
    void GetEmotionWeights(float time, std::span<float> weights) const;

    float strength = 0.0f;
    std::vector<float> m_weights;
};

}  // namespace PlotloomData
