#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

class CameraInstance;

// Hand-held sway of the story camera in position and rotation, from smooth noise over the timeline's
// time (or over an own clock that keeps running while the story is stepped).
class CameraHandheldEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraHandheldEvent, DataEditor::TimelineDurationEvent)

public:
    static constexpr float c_timeScale = 0.01f;

    bool randomizeShake = false;
    // The own clock, seconds; it only grows.
    float m_interalRandomizedTime = 0.0f;
    QuorvEngine::Vector3 m_positionOffset;
    // Euler degrees.
    QuorvEngine::Vector3 m_rotationOffset;

    // The four setters re-run the owning camera's shake and push its pose again.
    float positionShakeSpeed() const { return m_positionShakeSpeed; }
    void SetPositionShakeSpeed(float value);
    QuorvEngine::Vector3 positionShakeMagnitude() const { return m_positionShakeMagnitude; }
    void SetPositionShakeMagnitude(QuorvEngine::Vector3 value);
    float rotationShakeSpeed() const { return m_rotationShakeSpeed; }
    void SetRotationShakeSpeed(float value);
    QuorvEngine::Vector3 rotationShakeMagnitude() const { return m_rotationShakeMagnitude; }
    void SetRotationShakeMagnitude(QuorvEngine::Vector3 value);

    CameraInstance* cam() const;
    // The offsets for the current time of the event's timeline.
    void GenerateShakeOffsets();

    void UpdateTime(Timeline::TimelineInfo info) override;
    void TimeChangedNotActive(Timeline::TimelineInfo info) override;

private:
    void RerunCameraShake(const char* poseProperty);

    float m_positionShakeSpeed = 0.0f;
    QuorvEngine::Vector3 m_positionShakeMagnitude;
    float m_rotationShakeSpeed = 0.0f;
    QuorvEngine::Vector3 m_rotationShakeMagnitude;
};

}  // namespace PlotloomData
