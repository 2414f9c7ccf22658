#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Scrubs the active looping environment to a normalised time.
class LoopingEnvironmentControl : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(LoopingEnvironmentControl, DataEditor::TimelineDurationEvent)

public:
    float normalizedTime() const { return m_normalizedTime; }
    // Kept in 0..1.
    void SetNormalizedTime(float value);

    // While active, hands the normalised time to the current looping environment.
    void UpdateTime(Timeline::TimelineInfo info) override;

private:
    float m_normalizedTime = 0.0f;
};

}  // namespace PlotloomData
