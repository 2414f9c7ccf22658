#pragma once

#include <cstdint>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// A shake of the story camera: overall strength, frequency and the strength along each axis.
class CameraShakeEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraShakeEvent, DataEditor::TimelineDurationEvent)

public:
    float xMagnitude = 0.0f;
    float zMagnitude = 0.0f;
    float yMagnitude = 0.0f;

    float magnitude() const { return m_magnitude; }
    void SetMagnitude(float value) { m_magnitude = value; }
    int32_t timesPerSecond() const { return m_timesPerSecond; }
    void SetTimesPerSecond(int32_t value) { m_timesPerSecond = value; }

private:
    float m_magnitude = 0.0f;
    int32_t m_timesPerSecond = 0;
};

}  // namespace PlotloomData
