#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

class CameraInstance;

// A shake of the story camera: a random sequence of offsets, a number per second, blended between
// neighbouring samples. The samples are drawn again whenever their parameters change.
class CameraShakeEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraShakeEvent, DataEditor::TimelineDurationEvent)

public:
    float xMagnitude = 0.0f;
    float zMagnitude = 0.0f;
    float yMagnitude = 0.0f;
    // The offset for the current time; zero while the event is inactive.
    QuorvEngine::Vector3 currentShake;

    float magnitude() const { return m_magnitude; }
    // Both setters re-run the owning camera's shake.
    void SetMagnitude(float value);
    int32_t timesPerSecond() const { return m_timesPerSecond; }
    void SetTimesPerSecond(int32_t value);

    // The owner when it is a story camera, else none.
    CameraInstance* cam() const;
    // The offset for the current time of the event's timeline.
    void GenerateShakeOffsets();
    void GenerateSequence();
    const std::vector<QuorvEngine::Vector3>& sequence() const { return m_sequence; }

    void UpdateTime(Timeline::TimelineInfo info) override;
    // The tick of an inactive event: the offset goes back to zero.
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;

private:
    void RerunCameraShake();

    float m_magnitude = 0.0f;
    int32_t m_timesPerSecond = 0;
    std::vector<QuorvEngine::Vector3> m_sequence;
    bool m_sequenceGenerated = false;
    float m_sequenceDuration = 0.0f;
    float m_sequenceXMag = 0.0f;
    float m_sequenceZMag = 0.0f;
    float m_sequenceYMag = 0.0f;
    float m_sequenceTimesPerSecond = 0.0f;
};

}  // namespace PlotloomData
