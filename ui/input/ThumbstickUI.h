#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Value.h"
#include "ui/input/IThumbstick.h"

namespace QuorvEngine {
class UISprite;
}

// A visible thumbstick: its knob follows the finger within a ring, and the finger's place in the ring
// feeds two pad keys at once (the knob's glide is only for the eye).
class ThumbstickUI : public QuorvEngine::Component, public IThumbstick
{
    QUORV_TYPE(ThumbstickUI, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::UISprite> m_innerCircle;
    eJoystickKey m_horiztonalJoystickKey = eJoystickKey::kLeftStickX;
    eJoystickKey m_verticalJoystickKey = eJoystickKey::kLeftStickY;
    float m_strength = 1.0f;
    float m_clampDistance = 100.0f;

    eJoystickKey GetHorizontalKey() override { return m_horiztonalJoystickKey; }
    float GetHoriztonalAxisValue() override { return m_innerTargetPosition.x / m_clampDistance * m_strength; }
    eJoystickKey GetVerticalKey() override { return m_verticalJoystickKey; }
    float GetVerticalAxisValue() override { return m_innerTargetPosition.y / m_clampDistance * m_strength; }

    // The toolkit's press notification for its own widget.
    void OnPress(const QuorvEngine::Value& pressed);
    void Press(bool pressed, int32_t touchId);

    int32_t fingerId() const { return m_fingerId; }
    float distance() const { return m_distance; }
    QuorvEngine::Vector3 innerTargetPosition() const { return m_innerTargetPosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    QuorvEngine::Vector3 m_innerTargetPosition;
    int32_t m_fingerId = -1;
    float m_distance = 0.0f;
};
