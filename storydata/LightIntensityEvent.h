#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Drives the intensity of its owner's light over a span.
class LightIntensityEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(LightIntensityEvent, DataEditor::TimelineDurationEvent)

public:
    float m_intensity = 0.0f;
};

}  // namespace PlotloomData
