#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Scales the scene's one adjustable light over a span: its intensity is the light's initial intensity
// times the (keyed) factor, and a factor of 0 switches the light off.
class LightIntensityEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(LightIntensityEvent, DataEditor::TimelineDurationEvent)

public:
    float m_intensity = 0.0f;

    // Hands the factor to the scene's light-intensity component, when there is one.
    void AdjustIntensity() const;

    void Started() override;
    // Every tick, so keyed intensities follow the timeline.
    void TimeChanged(Timeline::TimelineInfo info) override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace PlotloomData
