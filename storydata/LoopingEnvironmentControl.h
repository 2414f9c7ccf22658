#pragma once

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Scrubs the active looping environment to a normalised time.
class LoopingEnvironmentControl : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(LoopingEnvironmentControl, DataEditor::TimelineDurationEvent)

public:
    float normalizedTime() const { return m_normalizedTime; }
    void SetNormalizedTime(float value) { m_normalizedTime = value; }

private:
    float m_normalizedTime = 0.0f;
};

}  // namespace PlotloomData
