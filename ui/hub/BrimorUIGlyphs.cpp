/*
 * Turns a game input, a key or a pad button into the glyph that stands for it: a still sprite
 * name, a prefix for a sprite animation, or a bracketed token for running text. An input is
 * resolved through its binding in the input service, whose key, mouse and pad lists are tried
 * entry by entry until one has a glyph. Prefixes and tokens follow the current control scheme,
 * while still sprites come from the pad list alone. The lookups keep no state, and empty text
 * means "no glyph" throughout, which is what moves a search on to its next entry. The widget
 * setters at the end apply the result and avoid building strings when nothing has changed.
 */
#include "ui/hub/BrimorUI.h"

#include <array>

#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "foundation/util/CUtilFunctions.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"

using QuorvEngine::KeyCode;

namespace {

// The binding of the input, or none; none too before the input service exists.
const KeyBinding* Binding(eGameInput input)
{
    // Both the game master and its input service can be absent early on, so each lookup by game
    // input treats a null binding as "no glyph" and returns empty text.
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_inputManager)
        return nullptr;
    // The raw pointer is borrowed from the input service. Callers read it within the same call and
    // none of them stores it.
    return master->m_inputManager->GetKeyBinding(input).get();
}

// The family picks between pad makes. With kUnknown only glyphs that do not depend on the make are
// found, such as the four action arrows.
eControlType PadFamily()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_inputManager ? master->m_inputManager->GetControlType() : eControlType::kUnknown;
}

// Values of KeyCode as integers. The letters run without gaps from 97 to 122, which lets the code
// turn a letter into a table index or a character by subtracting c_keyA.
constexpr int32_t c_keyA = 97, c_keyD = 100, c_keyS = 115, c_keyW = 119, c_keyZ = 122;
constexpr int32_t c_mouse0 = 323;

// Both ends are inclusive, so 48 to 57 covers exactly the ten entries of a digit table.
bool InRange(int32_t code, int32_t first, int32_t last) { return code >= first && code <= last; }

// The digit must lie in 0 to 9, because it is added to the character '0'. Callers check the range
// first.
std::string Digit(const char* before, int32_t digit, const char* after)
{
    return std::string(before) + static_cast<char>('0' + digit) + after;
}

// The first non-empty answer of rule over the list, or the empty text.
template <class T, class Rule>
auto FirstOf(const std::vector<T>& list, Rule&& rule) -> decltype(rule(list.front()))
{
    // List order is priority. An entry without a glyph is skipped rather than ending the search:
    // for pad buttons kR1 then kAction2, the still sprite lookup finds nothing for kR1 and answers
    // "mobile_arrow_up_01". An empty list gives an empty answer, since the list.front() in the
    // return type is never evaluated.
    for (const T& entry : list)
    {
        auto answer = rule(entry);
        if (!answer.empty())
            return answer;
    }
    return {};
}

}  // namespace

BrimorUI::ControlScheme BrimorUI::CurrentScheme()
{
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_inputManager)
        return master->m_inputManager->CurrentScheme();
    // The glyph lookups here need a binding before they ask for the scheme, so they get this far
    // only with the input service present. This fallback serves callers that ask earlier.
    return QuorvEngine::UICamera::currentScheme();
}

// ------------------------------------------------------------------------------------------ sprites

namespace {

// The sprite names are the art's, so every answer is a name of static storage: telling a sprite which
// glyph to show (each verb button of a menu that shows) makes no text.
constexpr std::string_view c_buttonDigits[] = {"Button_0", "Button_1", "Button_2", "Button_3", "Button_4",
                                               "Button_5", "Button_6", "Button_7", "Button_8", "Button_9"};
// All 26 letters must stay in place even though A, D, S and W are answered before the table is
// read, because the index is simply the code minus 97: code 101 gives entry 4, "Button_E".
constexpr std::string_view c_buttonLetters[] = {"Button_A", "Button_B", "Button_C", "Button_D", "Button_E", "Button_F", "Button_G",
                                                "Button_H", "Button_I", "Button_J", "Button_K", "Button_L", "Button_M", "Button_N",
                                                "Button_O", "Button_P", "Button_Q", "Button_R", "Button_S", "Button_T", "Button_U",
                                                "Button_V", "Button_W", "Button_X", "Button_Y", "Button_Z"};
// R1, R2, R, L1, L2, L of each PlayStation pad.
constexpr std::string_view c_psButtons[2][6] = {
    {"Bouton_ps3_R1", "Bouton_ps3_R2", "Bouton_ps3_R", "Bouton_ps3_L1", "Bouton_ps3_L2", "Bouton_ps3_L"},
    {"Bouton_ps4_R1", "Bouton_ps4_R2", "Bouton_ps4_R", "Bouton_ps4_L1", "Bouton_ps4_L2", "Bouton_ps4_L"}};

// Ranges are tested first and single codes after. The views point at string literals and static
// tables, so they stay valid for the whole run and can be returned and compared without a copy.
std::string_view SpriteName(KeyCode key)
{
    const int32_t code = static_cast<int32_t>(key);
    if (InRange(code, 48, 57))
        return c_buttonDigits[static_cast<size_t>(code - 48)];
    // A second run of ten codes shares the digit sprites: 50 and 258 both give "Button_2".
    if (InRange(code, 256, 265))
        return c_buttonDigits[static_cast<size_t>(code - 256)];
    if (InRange(code, c_keyA, c_keyZ))
    {
        // These four letters have icons of their own and must be caught before the general letter
        // table.
        switch (code)
        {
            case c_keyA: return "BTN_Icon_A_01";
            case c_keyD: return "BTN_Icon_D_01";
            case c_keyS: return "BTN_Icon_S_01";
            case c_keyW: return "BTN_Icon_W_01";
            default: return c_buttonLetters[static_cast<size_t>(code - c_keyA)];
        }
    }
    switch (code)
    {
        case 9: return "Button_Tab";
        case 13:
        case 271: return "Button_Enter";
        case 32: return "Button_Spacebar";
        case 39: return "Button_Quote";
        case 44: return "Button_Comma";
        case 45:
        case 269: return "Button_Minus";
        case 46:
        case 266: return "Button_Period";
        // The art names the slash key's sprite "Back_Slash" and the backslash key's "Slash".
        case 47:
        case 267: return "Button_Back_Slash";
        case 59: return "Button_Semicolon";
        case 61: return "Button_Equals";
        case 91: return "Button_Left_Bracket";
        case 92: return "Button_Slash";
        case 93: return "Button_Right_Bracket";
        case 96: return "Button_Back_Quote";
        case 127: return "Button_Delete";
        case 273: return "Button_Arrow_Up";
        case 274: return "Button_Arrow_Down";
        case 275: return "Button_Arrow_Right";
        case 276: return "Button_Arrow_Left";
        case 277: return "Button_Insert";
        case 278: return "Button_Home";
        case 279: return "Button_End";
        case 280: return "Button_PgUp";
        case 281: return "Button_PgDn";
        case 303: return "Button_Shift_Right";
        case 304: return "Button_Shift_Left";
        case 305: return "Button_Ctrl_Right";
        case 306: return "Button_Ctrl_Left";
        case 307: return "Button_Alt_Right";
        case 308: return "Button_Alt_Left";
        case 323: return "Mouse_Left_Click_04";
        case 324: return "Mouse_Right_Click_01";
        case 325: return "Button_Scroll_Wheel";
        case 326: return "Mouse_Button_3";
        case 327: return "Mouse_Button_4";
        case 328: return "Mouse_Button_5";
        default: return {};
    }
}

// Entries of a binding's mouse list have no sprite. Mouse buttons get one only when they are bound
// as key codes, 323 to 328.
std::string_view SpriteName(eMouseInput /*mouse*/) { return {}; }

// Only the four action buttons have a still sprite, and it is the same for every pad family, so
// shoulder buttons, sticks and the rest come back empty.
std::string_view SpriteName(eJoystickKey key, eControlType /*family*/)
{
    switch (key)
    {
        case eJoystickKey::kAction1: return "mobile_arrow_left_01";
        case eJoystickKey::kAction2: return "mobile_arrow_up_01";
        case eJoystickKey::kAction3: return "mobile_arrow_right_01";
        case eJoystickKey::kAction4: return "mobile_arrow_down_01";
        default: return {};
    }
}

// Keys and mouse buttons are not consulted, so an input bound only to the keyboard has no still
// sprite here even under the Mouse scheme.
std::string_view SpriteName(eGameInput input)
{
    const KeyBinding* binding = Binding(input);
    if (binding == nullptr)
        return {};
    const eControlType family = PadFamily();
    return FirstOf(binding->m_joystick, [family](eJoystickKey key) { return SpriteName(key, family); });
}

// ------------------------------------------------------------------------------- animation prefixes

std::string_view SpritePrefix(KeyCode key)
{
    // The movement keys give a prefix that stops before the frame number, so "mobile_arrow_left_"
    // is the start of "mobile_arrow_left_01".
    switch (static_cast<int32_t>(key))
    {
        case c_keyA: return "mobile_arrow_left_";
        case c_keyD: return "mobile_arrow_right_";
        case c_keyS: return "mobile_arrow_down_";
        case c_keyW: return "mobile_arrow_up_";
        // Any other key animates its one sprite.
        default: return SpriteName(key);
    }
}

std::string_view SpritePrefix(eMouseInput /*mouse*/) { return {}; }

std::string_view SpritePrefix(eJoystickKey key, eControlType family)
{
    using J = eJoystickKey;
    // The action arrows are answered before the family is looked at, which is why they also work
    // under Touch, where the family is passed as kUnknown.
    switch (key)
    {
        case J::kAction1: return "mobile_arrow_left_0";
        case J::kAction2: return "mobile_arrow_up_0";
        case J::kAction3: return "mobile_arrow_right_0";
        case J::kAction4: return "mobile_arrow_down_0";
        default: break;
    }
    if (family == eControlType::kPS3 || family == eControlType::kPS4)
    {
        // Selects the row of c_psButtons: 0 for PS3, 1 for PS4. The stick click and both of its
        // axes share one sprite, so kLeftStickX on a PS4 pad reads [1][5], "Bouton_ps4_L".
        const size_t pad = family == eControlType::kPS3 ? 0 : 1;
        switch (key)
        {
            case J::kR1: return c_psButtons[pad][0];
            case J::kR2: return c_psButtons[pad][1];
            case J::kR3:
            case J::kRightStickX:
            case J::kRightStickY: return c_psButtons[pad][2];
            case J::kL1: return c_psButtons[pad][3];
            case J::kL2: return c_psButtons[pad][4];
            case J::kL3:
            case J::kLeftStickX:
            case J::kLeftStickY: return c_psButtons[pad][5];
            default: break;
        }
    }
    // Only this family has sprites for Start and Select; kXbox360 does not match and falls
    // through.
    if (family == eControlType::kXboxOne)
    {
        if (key == J::kStart)
            return "Bouton_One_Start";
        if (key == J::kSelect)
            return "Bouton_One_Select";
    }
    // The four keys SpriteName knows have already returned above, so a key that gets here ends
    // with an empty prefix and FirstOf tries the next one.
    return SpriteName(key, family);
}

std::string_view SpritePrefix(eGameInput input)
{
    const KeyBinding* binding = Binding(input);
    if (binding == nullptr)
        return {};
    switch (BrimorUI::CurrentScheme())
    {
        case BrimorUI::ControlScheme::Mouse:
        {
            // Keyboard entries win over mouse entries. With keys 101 and 97 bound, the answer is
            // "Button_E", as the first key already has a glyph.
            const std::string_view prefix = FirstOf(binding->m_key, [](int32_t code) { return SpritePrefix(static_cast<KeyCode>(code)); });
            if (!prefix.empty())
                return prefix;
            return FirstOf(binding->m_mouse, [](eMouseInput mouse) { return SpritePrefix(mouse); });
        }
        case BrimorUI::ControlScheme::Controller:
        {
            const eControlType family = PadFamily();
            return FirstOf(binding->m_joystick, [family](eJoystickKey key) { return SpritePrefix(key, family); });
        }
        case BrimorUI::ControlScheme::Touch:
            // The touch scheme borrows the pad list but passes no real family, so only the action
            // arrows can come out.
            return FirstOf(binding->m_joystick, [](eJoystickKey key) { return SpritePrefix(key, eControlType::kUnknown); });
    }
    return {};
}

}  // namespace

// These public forms copy the static name into a string the caller owns. The widget setters below
// use the views directly to avoid that copy.
std::string BrimorUI::GetSpriteName(eGameInput input) { return std::string(SpriteName(input)); }
std::string BrimorUI::GetSpriteName(KeyCode key) { return std::string(SpriteName(key)); }
std::string BrimorUI::GetSpriteName(eMouseInput mouse) { return std::string(SpriteName(mouse)); }
std::string BrimorUI::GetSpriteName(eJoystickKey key, eControlType family) { return std::string(SpriteName(key, family)); }
std::string BrimorUI::GetSpritePrefix(eGameInput input) { return std::string(SpritePrefix(input)); }
std::string BrimorUI::GetSpritePrefix(KeyCode key) { return std::string(SpritePrefix(key)); }
std::string BrimorUI::GetSpritePrefix(eMouseInput mouse) { return std::string(SpritePrefix(mouse)); }
std::string BrimorUI::GetSpritePrefix(eJoystickKey key, eControlType family) { return std::string(SpritePrefix(key, family)); }

// ------------------------------------------------------------------------------------- inline tokens

std::string BrimorUI::GetInlineString(KeyCode key)
{
    const int32_t code = static_cast<int32_t>(key);
    if (InRange(code, 48, 57))
        return Digit("[", code - 48, "]");
    if (InRange(code, 256, 265))
        return Digit("[", code - 256, "]");
    // The letter is shown in upper case: code 101 gives 101 - 97 + 'A', which is "[E]". Unlike the
    // sprites, A, D, S and W need no special case.
    if (InRange(code, c_keyA, c_keyZ))
        return std::string("[") + static_cast<char>(code - c_keyA + 'A') + "]";
    if (InRange(code, c_mouse0, c_mouse0 + 5))
    {
        // One entry for each code from 323 to 328, so the range test above must keep the same
        // length as this array.
        static constexpr std::array<const char*, 6> c_mouse = {"[MOUSEL]", "[MOUSER]", "[SCROLL]", "[MOUSE3]", "[MOUSE4]", "[MOUSE5]"};
        return c_mouse[static_cast<size_t>(code - c_mouse0)];
    }
    switch (code)
    {
        case 9: return "[TAB]";
        case 13:
        case 271: return "[ENTER]";
        case 32: return "[SPACE]";
        case 39: return "[QUOTE]";
        case 44: return "[,]";
        case 45:
        case 269: return "[MINUS]";
        case 46:
        case 266: return "[.]";
        case 47:
        case 267: return "[/]";
        case 59: return "[;]";
        case 61: return "[=]";
        case 91: return "[LBRKT]";
        case 92: return "[B/]";
        case 93: return "[RBRKT]";
        case 96: return "[`]";
        case 127: return "[DEL]";
        case 273: return "[BAU]";
        case 274: return "[BAD]";
        case 275: return "[BAR]";
        case 276: return "[BAL]";
        case 277: return "[INS]";
        case 278: return "[HOME]";
        case 279: return "[END]";
        case 280: return "[PGUP]";
        case 281: return "[PGDN]";
        case 303: return "[RSHIFT]";
        case 304: return "[LSHIFT]";
        case 305: return "[RCTRL]";
        case 306: return "[LCTRL]";
        case 307: return "[RALT]";
        case 308: return "[LALT]";
        default: return std::string();
    }
}

std::string BrimorUI::GetInlineString(eMouseInput mouse)
{
    switch (mouse)
    {
        case eMouseInput::kLeftButton: return "[MOUSEL]";
        case eMouseInput::kMiddleButton: return "[SCROLL]";
        case eMouseInput::kRightButton: return "[MOUSER]";
        // Any other mouse value still gets a token, so the first entry of a mouse list always
        // settles the search.
        default: return "[MOUSE]";
    }
}

std::string BrimorUI::GetInlineString(eJoystickKey key, eControlType family)
{
    using J = eJoystickKey;
    // The token is put together from a family prefix and a button suffix. The suffix stays null
    // for a key the switch does not name, and that becomes empty text so the search can go on.
    const char* suffix = nullptr;
    switch (key)
    {
        case J::kNone: return std::string();
        // The platform button's token is the same on every pad.
        case J::kPlatform: return "PLAT]";
        case J::kStart: suffix = "ST]"; break;
        case J::kSelect: suffix = "SEL]"; break;
        case J::kDPadUp: suffix = "DPU]"; break;
        case J::kDPadRight: suffix = "DPR]"; break;
        case J::kDPadLeft: suffix = "DPL]"; break;
        case J::kDPadDown: suffix = "DPD]"; break;
        case J::kR1: suffix = "R1]"; break;
        case J::kR2: suffix = "R2]"; break;
        case J::kR3:
        case J::kRightStickX:
        case J::kRightStickY: suffix = "R]"; break;
        case J::kL1: suffix = "L1]"; break;
        case J::kL2: suffix = "L2]"; break;
        case J::kL3:
        case J::kLeftStickX:
        case J::kLeftStickY: suffix = "L]"; break;
        case J::kAction1: suffix = "AL]"; break;
        case J::kAction2: suffix = "AU]"; break;
        case J::kAction3: suffix = "AR]"; break;
        case J::kAction4: suffix = "AD]"; break;
    }
    if (suffix == nullptr)
        return std::string();
    // Both generations of a make share one prefix, unlike the PlayStation sprites, which differ by
    // pad. kR1 gives "[XR1]" on either Xbox pad and "[PR1]" on either PlayStation pad.
    const char* prefix = "";
    if (family == eControlType::kXboxOne || family == eControlType::kXbox360)
        prefix = "[X";
    else if (family == eControlType::kPS4 || family == eControlType::kPS3)
        prefix = "[P";
    return std::string(prefix) + suffix;
}

std::string BrimorUI::GetInlineString(eGameInput input)
{
    const KeyBinding* binding = Binding(input);
    if (binding == nullptr)
        return std::string();
    switch (CurrentScheme())
    {
        case ControlScheme::Controller:
        {
            const eControlType family = PadFamily();
            return FirstOf(binding->m_joystick, [family](eJoystickKey key) { return GetInlineString(key, family); });
        }
        case ControlScheme::Mouse:
        {
            // Keys come before mouse buttons, as with the prefixes. An input with no keys and
            // kRightButton in its mouse list gives "[MOUSER]".
            std::string token = FirstOf(binding->m_key, [](int32_t code) { return GetInlineString(static_cast<KeyCode>(code)); });
            if (!token.empty())
                return token;
            return FirstOf(binding->m_mouse, [](eMouseInput mouse) { return GetInlineString(mouse); });
        }
        // Touch has no text tokens, so it ends in empty text, although the prefix lookup does
        // answer for it.
        case ControlScheme::Touch: break;
    }
    return std::string();
}

// ---------------------------------------------------------------------------------- glyph widgets

bool BrimorUI::CanAnimate(eGameInput input)
{
    const KeyBinding* binding = Binding(input);
    // The empty test must come first, since front() on an empty vector is undefined.
    if (binding == nullptr || binding->m_key.empty())
        return false;
    // Only the first key counts and the control scheme is not asked: keys 101 then 97 give false
    // even though A is bound.
    const int32_t first = binding->m_key.front();
    return first == c_keyA || first == c_keyD || first == c_keyS || first == c_keyW || first == c_mouse0;
}

void BrimorUI::SetSprite(QuorvEngine::UISprite* sprite, eGameInput input, bool resizeSprite)
{
    // This is the pad glyph whatever the scheme, so it does not change when the player moves
    // between pad and keyboard.
    const std::string_view name = SpriteName(input);
    // A sprite already showing the glyph is only shown and sized again: handing the name over would
    // make it a text (the verb buttons set their glyphs each time the menu shows).
    if (sprite != nullptr && !name.empty() && name == sprite->spriteName())
    {
        // A matching name says nothing about visibility, so the entity is switched on here as
        // well. An empty name is kept out of this branch, otherwise a sprite with no name would
        // match and be shown.
        sprite->entity()->SetActive(true);
        if (resizeSprite)
            sprite->MakePixelPerfect();
        return;
    }
    CUtilFunctions::SetSprite(sprite, name, resizeSprite);
}

// The prefix follows the current scheme, so calling this again after a scheme change can give
// another one. An empty prefix is stored like any other and then read back from the animation,
// which switches it off.
void BrimorUI::SetSpriteAnimation(QuorvEngine::UISpriteAnimation* animation, eGameInput input)
{
    if (animation == nullptr)
        return;
    // Only a new prefix is handed over as a text: the verb buttons set their glyphs each time they show.
    if (const std::string_view prefix = SpritePrefix(input); prefix != animation->namePrefix())
        animation->SetNamePrefix(std::string(prefix));
    // A prefix found again does not switch the animation back on: whoever shows it does.
    if (animation->namePrefix().empty())
        animation->SetEnabled(false);
}

void BrimorUI::SetAnimatedSprite(QuorvEngine::UISprite* sprite, QuorvEngine::UISpriteAnimation* animation, eGameInput input,
                                 bool resizeSprite)
{
    // The two halves resolve the input separately: the sprite from the pad list, the animation
    // from the list of the current scheme. With key 97 and kAction1 bound, the Mouse scheme gives
    // the sprite "mobile_arrow_left_01" and the prefix "mobile_arrow_left_".
    SetSprite(sprite, input, resizeSprite);
    SetSpriteAnimation(animation, input);
}
