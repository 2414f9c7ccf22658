/*
 * Turns one finger's drag into a two-axis look value that the pad manager reads like a stick.
 * OnDragStart claims the finger, and Update turns its movement since the last frame into the axis
 * value while building up a velocity. Once OnDragEnd lets the finger go, Update feeds that
 * velocity out instead until it has run down. A finger id of -1 means that no drag is held and
 * selects the glide branch.
 */
#include "ui/input/ThumbstickAreaUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/widgets/FallthroughUI.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ThumbstickAreaUI, "ThumbstickAreaUI", QuorvEngine::Component)
{
    type.Field("m_horiztonalJoystickKey", &ThumbstickAreaUI::m_horiztonalJoystickKey);
    type.Field("m_verticalJoystickKey", &ThumbstickAreaUI::m_verticalJoystickKey);
    type.Field("m_maxVelocityMagnitude", &ThumbstickAreaUI::m_maxVelocityMagnitude);
    type.Field("m_fallbackDpi", &ThumbstickAreaUI::m_fallbackDpi);
}

namespace {

Vector3 Flat(Vector2 v) { return Vector3(v.x, v.y, 0.0f); }

// The two axes are divided separately, and z is always zeroed.
Vector3 DivideXY(Vector3 v, float width, float height) { return Vector3(v.x / width, v.y / height, 0.0f); }

}  // namespace

void ThumbstickAreaUI::Awake()
{
    // A screen that reports no density would make the inch sizes infinite and the output zero.
    const float dpi = Screen::dpi > 0.0f ? Screen::dpi : m_fallbackDpi;
    m_screenWidthInch = static_cast<float>(Screen::width) / dpi;
    m_screenHeightInch = static_cast<float>(Screen::height) / dpi;
}

void ThumbstickAreaUI::OnEnable()
{
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->RegisterDigitalThumbstick(this);
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->RegisterFallthroughTarget(this);
}

void ThumbstickAreaUI::OnDisable()
{
    if (JoystickInputManager* pads = JoystickInputManager::Singleton())
        pads->UnregisterDigitalThumbstick(this);
    if (FallthroughUI* fallthrough = FallthroughUI::Instance())
        fallthrough->UnregisterFallthroughTarget(this);
    // After being switched on again, the area needs a new drag start before it follows a finger.
    m_fingerId = -1;
}

void ThumbstickAreaUI::OnDragStart()
{
    m_deltaThisFrame = Vector3();
    m_startPositionInInches = Vector3();
    m_velocity = Vector3();
    m_fingerId = UICamera::currentTouchID();
    // An id that is negative or not below the touch count is refused, and the area stays without a
    // finger.
    if (m_fingerId >= 0 && m_fingerId < Input::touchCount())
        m_startPositionInInches = Flat(Input::GetTouch(m_fingerId).position);
    else
        m_fingerId = -1;
    // The first Update measures its movement from here; a position left over from an earlier drag
    // would show up as a jump.
    m_previousPosition = m_startPositionInInches;
}

void ThumbstickAreaUI::OnDragEnd()
{
    m_deltaThisFrame = Vector3();
    m_startPositionInInches = Vector3();
    // The velocity stays, so the look turns on for a moment after the finger lifts.
    if (UICamera::currentTouchID() == m_fingerId)
        m_fingerId = -1;
}

void ThumbstickAreaUI::Update()
{
    const float dt = Time::deltaTime();
    m_deltaThisFrame = Vector3();
    if (m_fingerId < 0)
    {
        if (m_velocity.sqrMagnitude() > 1e-10f)
        {
            // Velocity may be far above 1 while the output is held to length 1, so the look turns
            // at full rate for most of the glide and slows only at its end.
            m_deltaThisFrame = Vector3::ClampMagnitude(m_velocity, 1.0f);
            // The glide loses twice the maximum per second: at the default 200 that is 400 a
            // second, so even a full velocity is gone in half a second.
            m_velocity = Vector3::MoveTowards(m_velocity, Vector3(), 2.0f * m_maxVelocityMagnitude * dt);
        }
        return;
    }
    Vector3 position;
    for (const Touch& touch : Input::touches())
        if (touch.fingerId == m_fingerId)
            position = Flat(touch.position);
    const float k = std::clamp(2.0f * (DivideXY(position, m_screenWidthInch, m_screenHeightInch) - m_startPositionInInches).magnitude(), 0.1f, 1.0f);
    const Vector3 raw = DivideXY(position - m_previousPosition, m_screenWidthInch, m_screenHeightInch) * k;
    m_previousPosition = position;
    // The output is limited, but the velocity below is built from the unlimited movement, so a
    // fast flick still earns a longer glide.
    m_deltaThisFrame = Vector3::ClampMagnitude(raw, 1.0f);
    m_velocity = Vector3::ClampMagnitude(m_velocity + raw * 5.0f, m_maxVelocityMagnitude);
    // While the finger is down, the velocity drains from its maximum to zero in 0.4 seconds. A
    // finger that rests that long before lifting leaves no glide.
    m_velocity = Vector3::MoveTowards(m_velocity, Vector3(), m_maxVelocityMagnitude * dt / 0.4f);
}
