/*
 * Drives an on-screen stick from one finger. Press records which finger holds it, and Update turns
 * that finger's position into a target inside the ring and moves the knob towards it. The axis
 * values come from the target, so they answer at once while the knob lags behind. m_distance
 * doubles as the sign that work remains: zero with no finger down lets Update return early.
 */
#include "ui/input/ThumbstickUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ThumbstickUI, "ThumbstickUI", QuorvEngine::Component)
{
    type.Field("m_innerCircle", &ThumbstickUI::m_innerCircle);
    type.Field("m_horiztonalJoystickKey", &ThumbstickUI::m_horiztonalJoystickKey);
    type.Field("m_verticalJoystickKey", &ThumbstickUI::m_verticalJoystickKey);
    type.Field("m_strength", &ThumbstickUI::m_strength);
    type.Field("m_clampDistance", &ThumbstickUI::m_clampDistance);
    type.Message("OnPress", &ThumbstickUI::OnPress);
}

void ThumbstickUI::OnEnable()
{
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->RegisterDigitalThumbstick(this);
}

// Clearing the target brings both axes to zero at once, and the knob jumps home because no Update
// will glide it there.
void ThumbstickUI::OnDisable()
{
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->UnregisterDigitalThumbstick(this);
    m_innerTargetPosition = Vector3();
    if (m_innerCircle)
        m_innerCircle->transform()->SetLocalPosition(Vector3());
    m_fingerId = -1;
    m_distance = 0.0f;
}

void ThumbstickUI::OnPress(const Value& pressed) { Press(pressed.AsBool(), UICamera::currentTouchID()); }

void ThumbstickUI::Press(bool pressed, int32_t touchId)
{
    if (pressed)
    {
        // A later press takes the stick over from the finger that held it.
        m_fingerId = touchId;
    }
    else if (touchId == m_fingerId)
    {
        m_fingerId = -1;
        m_innerTargetPosition = Vector3();
        m_distance = 1.0f;  // the knob glides home
    }
}

void ThumbstickUI::Update()
{
    const Transform* parent = m_innerCircle ? m_innerCircle->transform()->parent() : nullptr;
    if (m_fingerId >= 0)
    {
        const UICamera* camera = UICamera::current();
        for (const Touch& touch : Input::touches())
        {
            if (touch.fingerId != m_fingerId)
                continue;
            Vector3 target = camera != nullptr && parent != nullptr ? camera->ScreenToParentPixels(touch.position, parent)
                                                                    : Vector3(touch.position.x, touch.position.y, 0.0f);
            target.z = 0.0f;
            // The limit keeps the direction: with a clamp distance of 100, a finger at (300, 400)
            // gives (60, 80), and so axis values of 0.6 and 0.8 at strength 1.
            if (target.magnitude() > m_clampDistance)
                target = target.normalized() * m_clampDistance;
            m_innerTargetPosition = target;
        }
        m_distance = 1.0f;
    }
    else if (m_distance == 0.0f)
    {
        return;
    }
    // The target is already set by now, so the axes work without a knob as well.
    if (!m_innerCircle)
        return;
    Transform* knob = m_innerCircle->transform();
    m_distance = Vector3::Distance(knob->localPosition(), m_innerTargetPosition);
    // The speed falls as the knob gets nearer. At 100 units the power gives 1000, which is capped
    // to 500 units a second; at 25 units it is 125.
    const float step = std::min(std::pow(m_distance, 1.5f), 500.0f) * Time::deltaTime();
    knob->SetLocalPosition(Vector3::MoveTowards(knob->localPosition(), m_innerTargetPosition, step));
    // Under five units counts as arrived and ends the glide. While a finger is down, the value is
    // set to 1 again on the next frame, so the knob keeps following.
    if (m_distance < 5.0f)
        m_distance = 0.0f;
}
