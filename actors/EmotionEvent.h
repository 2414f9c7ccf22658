#pragma once

#include <vector>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Blends an actor's face towards a mix of emotion poses.
class EmotionEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(EmotionEvent, DataEditor::TimelineDurationEvent)

public:
    float strength = 0.0f;
    std::vector<float> m_weights;
};

}  // namespace PlotloomData
