#pragma once

#include <string>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Drives a sound-control parameter of a playing cue over a span.
class SonvexEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(SonvexEvent, DataEditor::TimelineDurationEvent)

public:
    std::string m_soundReference;
    std::string m_soundCueSheetReference;
    std::string m_sonvexName;

    float sonvexValue() const { return m_sonvexValue; }
    void SetSonvexValue(float value) { m_sonvexValue = value; }

private:
    float m_sonvexValue = 0.0f;
};

}  // namespace PlotloomData
