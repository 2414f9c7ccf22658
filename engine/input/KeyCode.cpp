/*
 * Registers the key names as enum entries and looks them up both ways, from number to name and
 * from name or number to code. Both lookups read the entries added by the registration block, so a
 * name added there works in each.
 */
#include "engine/input/KeyCode.h"

#include <charconv>
#include <string>

namespace QuorvEngine {

namespace {

struct NamedKey
{
    const char* name;
    int32_t code;
};

// Keys with a name of their own; the numbered runs (digits, letters, keypad, function keys, mouse and
// pad buttons) are added in loops below.
constexpr NamedKey c_namedKeys[] = {
    {"None", 0},           {"Backspace", 8},      {"Tab", 9},             {"Clear", 12},
    {"Return", 13},        {"Pause", 19},         {"Escape", 27},         {"Space", 32},
    {"Exclaim", 33},       {"DoubleQuote", 34},   {"Hash", 35},           {"Dollar", 36},
    {"Ampersand", 38},     {"Quote", 39},         {"LeftParen", 40},      {"RightParen", 41},
    {"Asterisk", 42},      {"Plus", 43},          {"Comma", 44},          {"Minus", 45},
    {"Period", 46},        {"Slash", 47},         {"Colon", 58},          {"Semicolon", 59},
    {"Less", 60},          {"Equals", 61},        {"Greater", 62},        {"Question", 63},
    {"At", 64},            {"LeftBracket", 91},   {"Backslash", 92},      {"RightBracket", 93},
    {"Caret", 94},         {"Underscore", 95},    {"BackQuote", 96},      {"Delete", 127},
    {"KeypadPeriod", 266}, {"KeypadDivide", 267}, {"KeypadMultiply", 268}, {"KeypadMinus", 269},
    {"KeypadPlus", 270},   {"KeypadEnter", 271},  {"KeypadEquals", 272},  {"UpArrow", 273},
    {"DownArrow", 274},    {"RightArrow", 275},   {"LeftArrow", 276},     {"Insert", 277},
    {"Home", 278},         {"End", 279},          {"PageUp", 280},        {"PageDown", 281},
    {"Numlock", 300},      {"CapsLock", 301},     {"ScrollLock", 302},    {"RightShift", 303},
    {"LeftShift", 304},    {"RightControl", 305}, {"LeftControl", 306},   {"RightAlt", 307},
    {"LeftAlt", 308},      {"RightCommand", 309}, {"LeftCommand", 310},   {"LeftWindows", 311},
    {"RightWindows", 312}, {"AltGr", 313},        {"Help", 315},          {"Print", 316},
    {"SysReq", 317},       {"Break", 318},        {"Menu", 319},
};

// Names count from 0 along with the codes: prefix "Keypad" and first 256 make "Keypad4" key 260.
void AddRun(EnumBuilder<KeyCode>& type, const char* prefix, int32_t first, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        type.Add(prefix + std::to_string(i), static_cast<KeyCode>(first + i));
}

}  // namespace

QUORV_REGISTER_ENUM(KeyCode, "QuorvEngine.KeyCode")
{
    // Many of these codes have no enumerator in KeyCode. The casts are still well defined because
    // the enum has int32_t as its fixed underlying type.
    for (const NamedKey& key : c_namedKeys)
        type.Add(key.name, static_cast<KeyCode>(key.code));
    AddRun(type, "Alpha", 48, 10);
    // Letter names are upper case but the codes start at 97: i = 3 gives "D" with code 100.
    for (int32_t i = 0; i < 26; ++i)
        type.Add(std::string(1, static_cast<char>('A' + i)), static_cast<KeyCode>(97 + i));
    AddRun(type, "Keypad", 256, 10);
    // Not an AddRun, since these names start at 1: F1 is 282 and F15 is 296.
    for (int32_t i = 0; i < 15; ++i)
        type.Add("F" + std::to_string(i + 1), static_cast<KeyCode>(282 + i));
    AddRun(type, "Mouse", 323, c_mouseButtonCount);
    AddRun(type, "JoystickButton", 330, 20);
}

// The view points into the registered entry, so nothing is copied.
std::string_view KeyCodeName(int32_t code)
{
    if (!IsValidKeyCode(code))
        return {};
    const EnumEntry* entry = QuorvTypeOf(static_cast<KeyCode*>(nullptr)).FindEnumEntry(static_cast<int64_t>(code));
    return entry != nullptr ? std::string_view(entry->name) : std::string_view();
}

bool ParseKeyCode(std::string_view text, int32_t& code)
{
    // Names are tried before numbers. No key is named "8", so that text gives code 8, Backspace;
    // the digit key is "Alpha8", code 56.
    if (const EnumEntry* entry = QuorvTypeOf(static_cast<KeyCode*>(nullptr)).FindEnumEntry(text))
    {
        code = static_cast<int32_t>(entry->value);
        return true;
    }
    // Parsed into a local so that code stays untouched on failure, as with "32x" or "350".
    int32_t number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !IsValidKeyCode(number))
        return false;
    code = number;
    return true;
}

}  // namespace QuorvEngine
