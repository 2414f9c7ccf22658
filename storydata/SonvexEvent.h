#pragma once

#include <string>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Drives a sound-control parameter of a playing cue over a span, settling on its last keyed value at
// the end.
class SonvexEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(SonvexEvent, DataEditor::TimelineDurationEvent)

public:
    std::string m_soundReference;
    std::string m_soundCueSheetReference;
    std::string m_sonvexName;
    // The value applied last.
    float m_lastFrameSonvexValue = 1.0f;

    float sonvexValue() const { return m_sonvexValue; }
    // Clamped to 0..1; kept only with a sound-control name.
    void SetSonvexValue(float value);

    void UpdateTime(Timeline::TimelineInfo info) override;
    void Ended() override;

private:
    void Apply(float value);

    float m_sonvexValue = 0.0f;
};

}  // namespace PlotloomData
