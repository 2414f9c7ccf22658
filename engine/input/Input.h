#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// Whether the input method may compose text (a system input window for languages typed in several
// strokes). Auto leaves it to the platform, which composes while a text field has focus.
enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};
QUORV_DECLARE_TYPE(IMECompositionMode)

// The engine's input facility: keys, mouse buttons and pointer, touches, pads and named axes, typed
// text and input-method composition. Nothing is read from real devices: the state changes only through
// the input script (script()), whose due events apply at the start of each frame, right after time
// advances and before any frame step. "Went down" and "released" marks last exactly that frame.
// Every read allocates nothing and answers "not pressed", 0 or empty for what it does not know.
class Input
{
public:
    // Keys by key-code number (KeyCode.h); any number outside 0..349 is never pressed.
    static bool GetKeyDown(int32_t key);
    static bool GetKey(int32_t key);
    static bool GetKeyUp(int32_t key);
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(static_cast<int32_t>(key)); }
    static bool GetKey(KeyCode key) { return GetKey(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(static_cast<int32_t>(key)); }
    // Some key or mouse button went down this frame / is down (or went down and up within this frame).
    static bool anyKeyDown();
    static bool anyKey();

    // Mouse buttons 0 (left), 1 (right), 2 (middle) to 6: the same state as the keys Mouse0 to Mouse6.
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // The pointer in screen pixels (x, y, 0).
    static Vector3 mousePosition() { return Vector3(s_mousePosition.x, s_mousePosition.y, 0.0f); }
    // How far the pointer moved this frame, in pixels (x, y, 0).
    static Vector3 mouseDelta() { return mousePosition() - Vector3(s_frameStartMousePosition.x, s_frameStartMousePosition.y, 0.0f); }

    static int32_t touchCount() { return static_cast<int32_t>(s_touches.size()); }
    // The touch at that position of the list; a touch with finger id -1 for a position not present.
    static const Touch& GetTouch(int32_t index);
    static const std::vector<Touch>& touches() { return s_touches; }

    // Names of the connected pads, in connection order.
    static const std::vector<std::string>& GetJoystickNames() { return s_joystickNames; }
    // A named axis ("Keyboard1", "Keyboard2", "Joystick" followed by a number) in -1..1; 0 for an axis
    // never set. The axes take their values as scripted: sensitivity 1, no dead zone.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }
    static bool IsValidAxisName(std::string_view axisName);

    // Characters typed this frame (UTF-8; "\b" is a backspace, "\n" a return).
    static const std::string& inputString() { return s_inputString; }
    // Input-method composition: the game sets the mode and where the composition window goes (screen
    // pixels, y from the top); the text being composed stays until the input method changes it.
    static inline IMECompositionMode imeCompositionMode = IMECompositionMode::Auto;
    static inline Vector2 compositionCursorPos;
    static const std::string& compositionString() { return s_compositionString; }

    // Device state scripted for coming frames.
    static InputScript& script() { return s_script; }
    // Told of every scripted event as it applies (the headless game logs them); empty for none. The
    // listener only looks: it must not queue events itself.
    static void SetAppliedListener(std::function<void(const InputEvent&)> listener);

    // Engine::Step calls this once per frame, after time advances: ends the marks of the last frame,
    // then applies every scripted event that is due by this frame or game time.
    static void BeginFrame(int32_t frame, double unscaledTime);

    // No keys, touches, pads, axes, text or script; the on-screen keyboard closed.
    static void Reset();

private:
    static void Apply(const InputEvent& event);
    static void PressKey(int32_t key);
    static void ReleaseKey(int32_t key);
    static Touch* FindTouch(int32_t fingerId);
    static void ApplyTouch(const InputEvent& event);
    static void SetAxis(const std::string& axisName, float value);

    struct NamedAxis
    {
        std::string name;
        float value = 0.0f;
    };

    static std::bitset<c_keyCodeCount> s_down;
    static std::bitset<c_keyCodeCount> s_held;
    static std::bitset<c_keyCodeCount> s_up;
    static Vector2 s_mousePosition;
    static Vector2 s_frameStartMousePosition;
    static std::vector<Touch> s_touches;
    static std::vector<std::string> s_joystickNames;
    static std::vector<NamedAxis> s_axes;
    static std::string s_inputString;
    static std::string s_compositionString;
    static InputScript s_script;
    static std::function<void(const InputEvent&)> s_applied;
};

}  // namespace QuorvEngine
