#pragma once

#include "timeline/TimelineGamePlayState.h"

// One story clock: its current and previous story time and its play state. Markers, listeners and
// sequence ends join it with the timelines; until then a timeline only keeps its clock.
class Timeline
{
public:
    struct TimelineInfo
    {
        float CurrentTime = 0.0f;
        float PreviousTime = 0.0f;
        TimelineGamePlayState PlayState = TimelineGamePlayState::Stop;
    };

    float CurrentTime() const { return m_currentTimelineInfo.CurrentTime; }
    // The lower bound of the next tick's crossing tests: markers after it and at or before the
    // current time fire.
    void SetPreviousTime(float newPreviousTime) { m_currentTimelineInfo.PreviousTime = newPreviousTime; }

    TimelineInfo m_currentTimelineInfo;
};
