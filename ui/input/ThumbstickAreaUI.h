#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "ui/input/IFallthroughTarget.h"
#include "ui/input/IThumbstick.h"

// A screen area where dragging a finger gives look input, with a short inertia after the finger
// lifts. It feeds two pad keys, so the camera reads it through the ordinary axes.
class ThumbstickAreaUI : public QuorvEngine::Component, public IThumbstick, public IFallthroughTarget
{
    QUORV_TYPE(ThumbstickAreaUI, QuorvEngine::Component)

public:
    eJoystickKey m_horiztonalJoystickKey = eJoystickKey::kRightStickX;
    eJoystickKey m_verticalJoystickKey = eJoystickKey::kRightStickY;
    float m_maxVelocityMagnitude = 200.0f;
    // The pixel density taken when the screen reports none, so that the area still answers.
    float m_fallbackDpi = 160.0f;

    eJoystickKey GetHorizontalKey() override { return m_horiztonalJoystickKey; }
    float GetHoriztonalAxisValue() override { return m_deltaThisFrame.x; }
    eJoystickKey GetVerticalKey() override { return m_verticalJoystickKey; }
    float GetVerticalAxisValue() override { return m_deltaThisFrame.y; }

    void OnClick() override {}
    void OnDoubleClick() override {}
    void OnPress() override {}
    void OnDragStart() override;
    void OnDragEnd() override;

    int32_t fingerId() const { return m_fingerId; }
    QuorvEngine::Vector3 velocity() const { return m_velocity; }
    float screenWidthInch() const { return m_screenWidthInch; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int32_t m_fingerId = -1;
    QuorvEngine::Vector3 m_startPositionInInches;
    QuorvEngine::Vector3 m_previousPosition;
    QuorvEngine::Vector3 m_deltaThisFrame;
    QuorvEngine::Vector3 m_velocity;
    float m_screenWidthInch = 0.0f;
    float m_screenHeightInch = 0.0f;
};
