#pragma once

#include <cstdint>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {

// The engine's key-code numbers. Stored key bindings hold these numbers, so they are fixed: never
// renumber. Every number from 0 to c_maxKeyCode is a valid key (some have no name); the mouse buttons
// 0 to 6 are also keys, Mouse0 to Mouse6.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    BackQuote = 96,
    A = 97,
    D = 100,
    Q = 113,
    S = 115,
    W = 119,
    X = 120,
    Z = 122,
    Delete = 127,
    Keypad0 = 256,
    Keypad9 = 265,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F12 = 293,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse6 = 329,
    JoystickButton0 = 330,
    JoystickButton19 = 349,
};
QUORV_DECLARE_TYPE(KeyCode)

constexpr int32_t c_maxKeyCode = 349;
constexpr int32_t c_keyCodeCount = c_maxKeyCode + 1;
constexpr int32_t c_mouseButtonCount = 7;

constexpr bool IsValidKeyCode(int32_t code) { return code >= 0 && code <= c_maxKeyCode; }

// The key of mouse button 0..6 (Mouse0 to Mouse6); -1, which no key has, for any other button.
constexpr int32_t MouseButtonKey(int32_t button)
{
    return button >= 0 && button < c_mouseButtonCount ? static_cast<int32_t>(KeyCode::Mouse0) + button : -1;
}

// The key's name as the input tester and the key-binding screen show it ("Space", "A", "Keypad4");
// empty for a number outside the key range or a key without a name. Allocates nothing.
std::string_view KeyCodeName(int32_t code);

// A key by name (exactly as KeyCodeName gives it) or by number; false for anything else.
bool ParseKeyCode(std::string_view text, int32_t& code);

}  // namespace QuorvEngine
