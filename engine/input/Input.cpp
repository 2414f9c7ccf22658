/*
 * Turns scripted input events into state that other code polls during a frame. BeginFrame clears
 * what lasted one frame, then has the script hand its due events to Apply, which routes each by
 * kind to keys, pointer, touches, axes, pads, text or the on-screen keyboard. Held keys, the
 * pointer, axes, pad names and composition text carry over from frame to frame until an event or
 * Reset changes them. An event that does not fit the current state is logged and changes nothing
 * here. All of the state is static and unlocked, so reads and BeginFrame must not run at the same
 * time on different threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

// The three key sets are indexed by key code, and mouse buttons share them through MouseButtonKey.
std::bitset<c_keyCodeCount> Input::s_down;
std::bitset<c_keyCodeCount> Input::s_held;
std::bitset<c_keyCodeCount> Input::s_up;
Vector2 Input::s_mousePosition;
Vector2 Input::s_frameStartMousePosition;
std::vector<Touch> Input::s_touches;
std::vector<std::string> Input::s_joystickNames;
std::vector<Input::NamedAxis> Input::s_axes;
std::string Input::s_inputString;
std::string Input::s_compositionString;
InputScript Input::s_script;
std::function<void(const InputEvent&)> Input::s_applied;

QUORV_REGISTER_ENUM(TouchPhase, "QuorvEngine.TouchPhase")
{
    type.Add("Began", TouchPhase::Began)
        .Add("Moved", TouchPhase::Moved)
        .Add("Stationary", TouchPhase::Stationary)
        .Add("Ended", TouchPhase::Ended)
        .Add("Canceled", TouchPhase::Canceled);
}

QUORV_REGISTER_ENUM(IMECompositionMode, "QuorvEngine.IMECompositionMode")
{
    type.Add("Auto", IMECompositionMode::Auto).Add("On", IMECompositionMode::On).Add("Off", IMECompositionMode::Off);
}

// ---------------------------------------------------------------------------------------------- reads

bool Input::GetKeyDown(int32_t key) { return IsValidKeyCode(key) && s_down[static_cast<size_t>(key)]; }
// The range check must come first: cast to size_t, a code of -1 would become a huge index, and
// bitset's operator[] does no bounds check.
bool Input::GetKey(int32_t key) { return IsValidKeyCode(key) && s_held[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(int32_t key) { return IsValidKeyCode(key) && s_up[static_cast<size_t>(key)]; }
bool Input::anyKeyDown() { return s_down.any(); }
bool Input::anyKey() { return s_held.any() || s_down.any(); }

bool Input::GetMouseButtonDown(int32_t button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButton(int32_t button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int32_t button) { return GetKeyUp(MouseButtonKey(button)); }

// The reference points into s_touches, so it holds only until the list next changes, at the latest
// in the next BeginFrame; copy the touch to keep it longer.
const Touch& Input::GetTouch(int32_t index)
{
    static const Touch s_none;
    if (index < 0 || index >= touchCount())
        return s_none;
    return s_touches[static_cast<size_t>(index)];
}

float Input::GetAxis(std::string_view axisName)
{
    for (const NamedAxis& axis : s_axes)
        if (axis.name == axisName)
            return axis.value;
    return 0.0f;
}

bool Input::IsValidAxisName(std::string_view axisName)
{
    if (axisName == "Keyboard1" || axisName == "Keyboard2")
        return true;
    constexpr std::string_view c_joystick = "Joystick";
    // Requiring more than the bare prefix also guarantees that digits[0] below exists.
    if (axisName.size() <= c_joystick.size() || axisName.substr(0, c_joystick.size()) != c_joystick)
        return false;
    std::string_view digits = axisName.substr(c_joystick.size());
    int32_t number = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be one plain number from 1 up. "Joystick12" passes; "Joystick1x" stops
    // the parse early, "Joystick0" and "Joystick-1" are below 1, and an int32_t overflow sets ec.
    // "Joystick01" parses as 1 but is refused, so each number has a single spelling.
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size() && number >= 1 && digits[0] != '0';
}

// Replaces any earlier listener; there is one at a time.
void Input::SetAppliedListener(std::function<void(const InputEvent&)> listener) { s_applied = std::move(listener); }

// ---------------------------------------------------------------------------------------------- frame

void Input::BeginFrame(int32_t frame, double unscaledTime)
{
    // The marks are cleared before the script runs, or this frame's own presses would be wiped.
    // s_held is left alone, since a key stays down until its release event.
    s_down.reset();
    s_up.reset();
    s_inputString.clear();
    // Saved before the events apply, so mouseDelta spans this frame's moves: x going from 10 to 14
    // reads 4, and 0 in the next frame if nothing moves.
    s_frameStartMousePosition = s_mousePosition;
    // A touch that ended last frame is gone; the others stand still until the script moves them.
    std::erase_if(s_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& touch : s_touches)
        touch.phase = TouchPhase::Stationary;
    TouchScreenKeyboard::BeginFrame(frame);
    if (s_script.pendingCount() != 0)
        s_script.TakeDue(frame, unscaledTime, [](const InputEvent& event) { Apply(event); });
}

void Input::PressKey(int32_t key)
{
    if (!IsValidKeyCode(key))
    {
        Debug::LogWarning("Input: no key has the code " + std::to_string(key) + "; the press is ignored");
        return;
    }
    // Refusing a repeated press keeps s_down a mark of a real up-to-down change. Press, release
    // and press within one frame is accepted, and leaves the key down, up and held together.
    if (s_held[static_cast<size_t>(key)])
    {
        Debug::LogWarning("Input: key " + std::to_string(key) + " is already down; the press is ignored");
        return;
    }
    s_held.set(static_cast<size_t>(key));
    s_down.set(static_cast<size_t>(key));
}

void Input::ReleaseKey(int32_t key)
{
    // A key pressed and released within one frame reads down and up in that frame, and not held.
    if (!IsValidKeyCode(key) || !s_held[static_cast<size_t>(key)])
    {
        Debug::LogWarning("Input: key " + std::to_string(key) + " is not down; the release is ignored");
        return;
    }
    s_held.reset(static_cast<size_t>(key));
    s_up.set(static_cast<size_t>(key));
}

// Finished touches stay listed until the next BeginFrame but are skipped here, so a finger may
// lift and touch again within one frame; the list then holds two entries with its id. The pointer
// is valid only until s_touches changes.
Touch* Input::FindTouch(int32_t fingerId)
{
    for (Touch& touch : s_touches)
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
            return &touch;
    return nullptr;
}

void Input::ApplyTouch(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    // Only these two kinds use x and y; an ended or cancelled touch keeps its last position.
    bool placed = event.kind == Kind::kTouchBegan || event.kind == Kind::kTouchMoved;
    if (placed && (!std::isfinite(event.x) || !std::isfinite(event.y)))
    {
        Debug::LogWarning("Input: touch " + std::to_string(event.code) + " has no finite position; ignored");
        return;
    }
    Touch* touch = FindTouch(event.code);
    if (event.kind == Kind::kTouchBegan)
    {
        // Negative ids are refused because -1 marks the empty touch that GetTouch returns.
        if (touch != nullptr || event.code < 0)
        {
            Debug::LogWarning("Input: finger " + std::to_string(event.code) + " cannot begin a touch; ignored");
            return;
        }
        s_touches.push_back(Touch{event.code, Vector2(event.x, event.y), TouchPhase::Began, std::max(event.taps, 1)});
        return;
    }
    if (touch == nullptr)
    {
        Debug::LogWarning("Input: finger " + std::to_string(event.code) + " is not on the screen; ignored");
        return;
    }
    if (event.kind == Kind::kTouchMoved)
    {
        touch->position = Vector2(event.x, event.y);
        // A touch that began this frame still reads Began: its first frame must not be lost.
        if (touch->phase != TouchPhase::Began)
            touch->phase = TouchPhase::Moved;
    }
    else
        touch->phase = event.kind == Kind::kTouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
}

void Input::SetAxis(const std::string& axisName, float value)
{
    // Checked before the clamp, which would let NaN through and turn infinity into a full
    // deflection.
    if (!IsValidAxisName(axisName) || !std::isfinite(value))
    {
        Debug::LogWarning("Input: axis \"" + axisName + "\" cannot take that value; ignored");
        return;
    }
    value = std::clamp(value, -1.0f, 1.0f);
    for (NamedAxis& axis : s_axes)
        if (axis.name == axisName)
        {
            axis.value = value;
            return;
        }
    s_axes.push_back(NamedAxis{axisName, value});
}

void Input::Apply(const InputEvent& event)
{
    using Kind = InputEvent::Kind;
    switch (event.kind)
    {
        case Kind::kKeyPress: PressKey(event.code); break;
        case Kind::kKeyRelease: ReleaseKey(event.code); break;
        case Kind::kMouseMove:
            if (std::isfinite(event.x) && std::isfinite(event.y))
                s_mousePosition = Vector2(event.x, event.y);
            else
                Debug::LogWarning("Input: the pointer has no finite position; ignored");
            break;
        case Kind::kTouchBegan:
        case Kind::kTouchMoved:
        case Kind::kTouchEnded:
        case Kind::kTouchCancelled: ApplyTouch(event); break;
        case Kind::kAxis: SetAxis(event.text, event.x); break;
        // Names are not made unique: two pads with the same name take two entries, and a
        // disconnect removes the earlier one.
        case Kind::kPadConnect: s_joystickNames.push_back(event.text); break;
        case Kind::kPadDisconnect:
        {
            auto it = std::find(s_joystickNames.begin(), s_joystickNames.end(), event.text);
            if (it != s_joystickNames.end())
                s_joystickNames.erase(it);
            else
                Debug::LogWarning("Input: no pad named \"" + event.text + "\" is connected; ignored");
            break;
        }
        // Typed text accumulates, so "a" then "b" in one frame reads "ab", whereas composition
        // text is replaced whole.
        case Kind::kText: s_inputString += event.text; break;
        case Kind::kComposition: s_compositionString = event.text; break;
        case Kind::kKeyboardText:
        case Kind::kKeyboardDone:
        case Kind::kKeyboardCancel:
        {
            bool taken = event.kind == Kind::kKeyboardText ? TouchScreenKeyboard::TypeText(event.text)
                                                            : TouchScreenKeyboard::Finish(event.kind == Kind::kKeyboardCancel);
            if (!taken)
                Debug::LogWarning("Input: no on-screen keyboard is active; \"" + event.Describe() + "\" is ignored");
            break;
        }
    }
    // Runs after the change, so the listener reads the new state. It is also told of events that
    // were refused with a warning.
    if (s_applied)
        s_applied(event);
}

// Also drops the applied listener, which has to be set again afterwards, and restores the two
// public composition settings.
void Input::Reset()
{
    s_down.reset();
    s_held.reset();
    s_up.reset();
    s_mousePosition = Vector2();
    s_frameStartMousePosition = Vector2();
    s_touches.clear();
    s_joystickNames.clear();
    s_axes.clear();
    s_inputString.clear();
    s_compositionString.clear();
    s_script.Clear();
    s_applied = nullptr;
    imeCompositionMode = IMECompositionMode::Auto;
    compositionCursorPos = Vector2();
    TouchScreenKeyboard::Reset();
}

}  // namespace QuorvEngine
