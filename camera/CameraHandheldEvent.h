#pragma once

#include "engine/math/Vector3.h"
#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// Hand-held wobble of the story camera in position and rotation.
class CameraHandheldEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(CameraHandheldEvent, DataEditor::TimelineDurationEvent)

public:
    bool randomizeShake = false;

    float positionShakeSpeed() const { return m_positionShakeSpeed; }
    void SetPositionShakeSpeed(float value) { m_positionShakeSpeed = value; }
    QuorvEngine::Vector3 positionShakeMagnitude() const { return m_positionShakeMagnitude; }
    void SetPositionShakeMagnitude(QuorvEngine::Vector3 value) { m_positionShakeMagnitude = value; }
    float rotationShakeSpeed() const { return m_rotationShakeSpeed; }
    void SetRotationShakeSpeed(float value) { m_rotationShakeSpeed = value; }
    QuorvEngine::Vector3 rotationShakeMagnitude() const { return m_rotationShakeMagnitude; }
    void SetRotationShakeMagnitude(QuorvEngine::Vector3 value) { m_rotationShakeMagnitude = value; }

private:
    float m_positionShakeSpeed = 0.0f;
    QuorvEngine::Vector3 m_positionShakeMagnitude;
    float m_rotationShakeSpeed = 0.0f;
    QuorvEngine::Vector3 m_rotationShakeMagnitude;
};

}  // namespace PlotloomData
