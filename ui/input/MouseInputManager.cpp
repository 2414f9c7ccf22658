/*
 * Glides a remote cursor towards its target and turns it, together with the engine's mouse
 * buttons, into button modes, a position and per-frame deltas. MouseInfo holds the cursor in
 * static state: SetPosition starts a glide, Update advances it, and UpdateMouseState samples the
 * result. The two halves share a handshake: the tracker raises s_firstPress, SetPosition answers
 * with s_firstPressReset, and the tracker then clears both. The static getters read the
 * singleton's last sample.
 */
#include "ui/input/MouseInputManager.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeRegistry.h"
#include "ui/input/MouseInfo.h"

using QuorvEngine::Input;
using QuorvEngine::Vector2;
using QuorvEngine::Vector3;

QUORV_REGISTER_ENUM(eMouseButton, "eMouseButton")
{
    type.Add("kLeft", eMouseButton::kLeft)
        .Add("kRight", eMouseButton::kRight)
        .Add("kMiddle", eMouseButton::kMiddle)
        .Add("kNumMouseButtons", eMouseButton::kNumMouseButtons);
}

QUORV_REGISTER_ENUM(eMouseMode, "eMouseMode")
{
    type.Add("kPress", eMouseMode::kPress).Add("kHold", eMouseMode::kHold).Add("kUp", eMouseMode::kUp);
}

QUORV_REGISTER_TYPE(MouseInputManager, "MouseInputManager", QuorvEngine::Component) {}

// ------------------------------------------------------------------------------------------ MouseInfo

void MouseInfo::SetPosition(const Vector3& target)
{
    // Starting from the current point rather than the old target lets a new target arrive in
    // mid-glide without a jump.
    s_start = s_current;
    if (s_firstPress)
        s_firstPressReset = true;
    s_target = target;
    s_difference = s_target - s_start;
    s_delta = 0.0f;
}

void MouseInfo::Update(float dt)
{
    // s_delta is the fraction of the glide done, growing by 10 per second: a dt of 0.025 adds
    // 0.25, so four such frames finish it. The cap stops overshoot and holds the cursor on the
    // target afterwards.
    s_delta = s_delta + 10.0f * dt;
    if (s_delta > 1.0f)
        s_delta = 1.0f;
    s_current = s_start + s_difference * s_delta;
}

void MouseInfo::Reset()
{
    s_start = s_target = s_difference = s_current = Vector3();
    s_delta = 0.0f;
    // The flags go with the glide; a leftover s_firstPress would make the next target count as a
    // move during a press.
    s_firstPress = false;
    s_firstPressReset = false;
}

// ---------------------------------------------------------------------------------- MouseInputManager

MouseInputManager::MouseInputManager() : m_mouseState(std::make_unique<MouseState>()) {}

// A unique_ptr cannot be copied, so the copy gets a state of its own with every button up; of this
// class's own members just the suspended flag carries over.
MouseInputManager::MouseInputManager(const MouseInputManager& other)
    : SingletonComponent<MouseInputManager>(other),
      m_mouseState(std::make_unique<MouseState>()),
      m_mouseInputSuspended(other.m_mouseInputSuspended)
{
}

namespace {

bool ButtonInRange(eMouseButton button)
{
    // kNumMouseButtons is a count, not a button; letting it through would index one past the end
    // of the three-slot arrays.
    return button >= eMouseButton::kLeft && button < eMouseButton::kNumMouseButtons;
}

}  // namespace

bool MouseInputManager::IsMouseButtonDown(eMouseButton button)
{
    const MouseInputManager* tracker = Instance();
    // Down covers both kPress and kHold, whereas IsMouseButtonHeld accepts kHold alone.
    return tracker != nullptr && tracker->m_mouseState && ButtonInRange(button) &&
           tracker->m_mouseState->m_mouseModes[static_cast<size_t>(button)] != eMouseMode::kUp;
}

bool MouseInputManager::IsMouseButtonHeld(eMouseButton button)
{
    const MouseInputManager* tracker = Instance();
    return tracker != nullptr && tracker->m_mouseState && ButtonInRange(button) &&
           tracker->m_mouseState->m_mouseModes[static_cast<size_t>(button)] == eMouseMode::kHold;
}

Vector2 MouseInputManager::GetMousePosition()
{
    const MouseInputManager* tracker = Instance();
    if (tracker == nullptr || !tracker->m_mouseState)
        return Vector2();
    return Vector2(tracker->m_mouseState->m_position.x, tracker->m_mouseState->m_position.y);
}

Vector3 MouseInputManager::GetMouseDeltas()
{
    const MouseInputManager* tracker = Instance();
    if (tracker == nullptr || !tracker->m_mouseState)
        return Vector3();
    return tracker->m_mouseState->m_deltas;
}

bool MouseInputManager::AnyMouseDown() const
{
    if (!m_mouseState)
        return false;
    for (eMouseMode mode : m_mouseState->m_mouseModes)
        if (mode != eMouseMode::kUp)
            return true;
    return false;
}

void MouseInputManager::ChangeMouseMode(eMouseButton button, eMouseMode mode)
{
    if (!m_mouseState || !ButtonInRange(button))
        return;
    const size_t i = static_cast<size_t>(button);
    const eMouseMode previous = m_mouseState->m_mouseModes[i];
    if (previous == mode)
        return;
    // Since the new mode is not stored yet, a listener that calls IsMouseButtonDown still gets the
    // answer for the previous mode.
    OnMouseChanged.Invoke(button, mode, previous);
    // A listener may have dropped the state.
    if (!m_mouseState)
        return;
    m_mouseState->m_mouseModes[i] = mode;
    if (mode == eMouseMode::kHold)
        m_mouseState->m_holdDurations[i] = 0.0f;
}

void MouseInputManager::ResetMouseMove(int32_t button)
{
    if (!m_mouseState || button < 0 || button >= static_cast<int32_t>(c_numButtons))
        return;
    // The button number doubles as the delta component: 0 clears x, 1 clears y and 2 clears z.
    switch (button)
    {
        case 0: m_mouseState->m_deltas.x = 0.0f; break;
        case 1: m_mouseState->m_deltas.y = 0.0f; break;
        default: m_mouseState->m_deltas.z = 0.0f; break;
    }
    m_mouseState->m_holdDurations[static_cast<size_t>(button)] = 0.0f;
    // Written directly rather than through ChangeMouseMode, so OnMouseChanged is not raised.
    m_mouseState->m_mouseModes[static_cast<size_t>(button)] = eMouseMode::kPress;
}

void MouseInputManager::UpdateMouseMode(eMouseButton button, float dt)
{
    const size_t i = static_cast<size_t>(button);
    const eMouseMode mode = m_mouseState->m_mouseModes[i];
    if (Input::GetMouseButton(static_cast<int32_t>(button)))
    {
        if (mode == eMouseMode::kUp)
            ChangeMouseMode(button, eMouseMode::kPress);
        else if (mode == eMouseMode::kPress)
        {
            // The frame that enters kPress adds no time; counting begins on the next one. From 0
            // with a dt of 0.06 and the default threshold of 0.2, the sums run 0.06, 0.12, 0.18,
            // 0.24, so the fourth counted frame turns the press into a hold.
            m_mouseState->m_holdDurations[i] += dt;
            if (m_mouseState->m_holdDurations[i] >= HOLD_THRESHOLD)
                ChangeMouseMode(button, eMouseMode::kHold);
        }
    }
    else if (mode != eMouseMode::kUp)
        ChangeMouseMode(button, eMouseMode::kUp);
}

void MouseInputManager::UpdateMouseState(float dt)
{
    if (!m_mouseState)
        return;
    MouseState& state = *m_mouseState;
    if (m_mouseInputSuspended)
    {
        state.m_deltas = Vector3();
        state.m_position.x = static_cast<float>(QuorvEngine::Screen::width / 2);
        state.m_position.y = static_cast<float>(QuorvEngine::Screen::height / 2);
        // Modes are overwritten without raising OnMouseChanged, so listeners hear nothing of a
        // button that was down when suspension began.
        state.m_mouseModes.fill(eMouseMode::kUp);
        state.m_holdDurations.fill(0.0f);
        return;
    }

    for (eMouseButton button : {eMouseButton::kLeft, eMouseButton::kRight, eMouseButton::kMiddle})
    {
        UpdateMouseMode(button, dt);
        // UpdateMouseMode can run listeners that drop the state, which would leave the reference
        // above dangling.
        if (!m_mouseState)
            return;
    }

    // The old position must be saved before the cursor overwrites it, as the deltas are the
    // difference between the two.
    float previousX = state.m_position.x;
    float previousY = state.m_position.y;
    const Vector3 cursor = MouseInfo::Position();
    state.m_position = cursor;

    bool anyPress = false;
    for (eMouseMode mode : state.m_mouseModes)
        anyPress = anyPress || mode == eMouseMode::kPress;
    // s_firstPress outlasts the press itself: it stays set through hold and release until a target
    // change has been absorbed below. Only when it is clear and no button is in kPress does the
    // plain delta path run.
    if (anyPress)
        MouseInfo::s_firstPress = true;
    else if (!MouseInfo::s_firstPress)
    {
        // z is passed on as it is, not as a difference, because it already holds a wheel amount.
        state.m_deltas = Vector3(cursor.x - previousX, cursor.y - previousY, cursor.z);
        return;
    }

    // With a previous x of 100 and a cursor at 130, this frame reports a delta x of 0 instead of
    // 30; z still goes through. Clearing both flags limits this to one frame, though a button
    // still in kPress raises s_firstPress again on the next.
    if (MouseInfo::s_firstPressReset)
    {
        // The target moved during the first frames of the press: start from here, so the press
        // shows no jump.
        previousX = cursor.x;
        previousY = cursor.y;
        MouseInfo::s_firstPress = false;
        MouseInfo::s_firstPressReset = false;
    }
    state.m_deltas = Vector3(cursor.x - previousX, cursor.y - previousY, cursor.z);
}

void MouseInputManager::Update() { UpdateMouseState(QuorvEngine::Time::deltaTime()); }
