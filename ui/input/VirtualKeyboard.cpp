/*
 * Keeps the state of on-screen keys in three bit sets indexed by slot (held, just pressed and just
 * released) and answers key queries from them. KeyPressed and KeyReleased write the sets. Queries
 * by slot see only these keys, while queries by KeyCode and the modifier tests also ask the
 * engine's Input, so either source can satisfy them. KeyCodeToInt and IntToKeyCode translate
 * between the two numberings and have to stay in step with each other.
 */
#include "ui/input/VirtualKeyboard.h"

#include "engine/input/Input.h"

using QuorvEngine::Input;
using QuorvEngine::KeyCode;

VirtualKeyboard::VirtualKeyboard()
{
    // The first keyboard built becomes the shared one; later ones leave it in place.
    if (instance == nullptr)
        instance = this;
}

VirtualKeyboard::~VirtualKeyboard()
{
    // Only the shared keyboard clears the pointer, so destroying another one does not take it
    // away.
    if (instance == this)
        instance = nullptr;
}

// Builds and owns a keyboard only when none has registered itself yet.
VirtualKeyboard& VirtualKeyboard::s_instance()
{
    if (instance == nullptr)
    {
        s_made = std::make_unique<VirtualKeyboard>();
        instance = s_made.get();
    }
    return *instance;
}

void VirtualKeyboard::ResetForTests()
{
    // A keyboard owned elsewhere is merely forgotten here, not destroyed; only the one made by
    // s_instance is freed.
    instance = nullptr;
    s_made.reset();
}

void VirtualKeyboard::KeyPressed(int32_t slot)
{
    if (!InRange(slot))
        return;
    const size_t i = static_cast<size_t>(slot);
    // A repeated press of a held key does not count as a new one. The mark stays until a release
    // or a clear removes it.
    if (!m_pressedKeys[i])
        m_justPressedKeys.set(i);
    m_pressedKeys.set(i);
    m_justReleasedKeys.reset(i);
}

void VirtualKeyboard::KeyReleased(int32_t slot)
{
    if (!InRange(slot))
        return;
    const size_t i = static_cast<size_t>(slot);
    m_pressedKeys.reset(i);
    // A press and release that both come before a reader looks leave only the release to be seen.
    // The release is marked even if the key was not down.
    m_justPressedKeys.reset(i);
    m_justReleasedKeys.set(i);
}

void VirtualKeyboard::ClearKeys()
{
    m_pressedKeys.reset();
    m_justPressedKeys.reset();
    m_justReleasedKeys.reset();
}

// Keeps the state of the slots set in the mask and drops the rest. With the mask from
// GetModifierOnArray, held modifiers survive.
void VirtualKeyboard::ClearKeysExcept(const KeyArray& mask)
{
    m_pressedKeys &= mask;
    m_justPressedKeys &= mask;
    m_justReleasedKeys &= mask;
}

bool VirtualKeyboard::GetKeyDown(int32_t slot) const { return InRange(slot) && m_justPressedKeys[static_cast<size_t>(slot)]; }

bool VirtualKeyboard::GetKey(int32_t slot) const { return InRange(slot) && m_pressedKeys[static_cast<size_t>(slot)]; }

bool VirtualKeyboard::GetKeyUp(int32_t slot)
{
    if (!InRange(slot) || !m_justReleasedKeys[static_cast<size_t>(slot)])
        return false;
    // Of several readers in one frame only the first sees the release.
    m_justReleasedKeys.reset(static_cast<size_t>(slot));
    return true;
}

bool VirtualKeyboard::GetKeyDown(KeyCode key) const { return GetKeyDown(KeyCodeToInt(key)) || Input::GetKeyDown(key); }

bool VirtualKeyboard::GetKey(KeyCode key) const { return GetKey(KeyCodeToInt(key)) || Input::GetKey(key); }

// A release on the on-screen key is used up by the first reader and hides Input for that call. A
// release reported by Input is not used up here.
bool VirtualKeyboard::GetKeyUp(KeyCode key) { return GetKeyUp(KeyCodeToInt(key)) || Input::GetKeyUp(key); }

VirtualKeyboard::KeyArray VirtualKeyboard::GetModifierOnArray()
{
    KeyArray mask;
    // Relies on the modifier slots running without gaps from the first shift code to the second
    // alt code; a slot placed between them would be kept too.
    for (int32_t slot = c_shiftCode1; slot <= c_altCode2; ++slot)
        mask.set(static_cast<size_t>(slot));
    return mask;
}

// The four tests are joined by "or", so the order of left and right does not affect the result.
bool VirtualKeyboard::ModifierPressed(int32_t slot1, int32_t slot2, KeyCode right, KeyCode left) const
{
    return GetKey(slot1) || GetKey(slot2) || Input::GetKey(right) || Input::GetKey(left);
}

bool VirtualKeyboard::AltPressed() const { return ModifierPressed(c_altCode1, c_altCode2, KeyCode::RightAlt, KeyCode::LeftAlt); }

bool VirtualKeyboard::CtrlPressed() const
{
    return ModifierPressed(c_ctrlCode1, c_ctrlCode2, KeyCode::RightControl, KeyCode::LeftControl);
}

bool VirtualKeyboard::ShiftPressed() const
{
    return ModifierPressed(c_shiftCode1, c_shiftCode2, KeyCode::RightShift, KeyCode::LeftShift);
}

int32_t VirtualKeyboard::KeyCodeToInt(KeyCode key)
{
    const int32_t code = static_cast<int32_t>(key);
    if (code == static_cast<int32_t>(KeyCode::Space))
        return c_space;
    if (code == static_cast<int32_t>(KeyCode::BackQuote))
        return c_tildeCode;
    // Letters take their capital's character code as slot, so KeyCode::C gives 'C', which is 67.
    // This needs the KeyCode letters to be consecutive.
    if (code >= static_cast<int32_t>(KeyCode::A) && code <= static_cast<int32_t>(KeyCode::Z))
        return code - static_cast<int32_t>(KeyCode::A) + 'A';
    // F3 becomes c_f1 + 2.
    if (code >= static_cast<int32_t>(KeyCode::F1) && code <= static_cast<int32_t>(KeyCode::F12))
        return code - static_cast<int32_t>(KeyCode::F1) + c_f1;
    switch (key)
    {
        case KeyCode::RightShift: return c_shiftCode2;
        case KeyCode::LeftShift: return c_shiftCode1;
        case KeyCode::RightControl: return c_ctrlCode2;
        case KeyCode::LeftControl: return c_ctrlCode1;
        case KeyCode::RightAlt: return c_altCode2;
        case KeyCode::LeftAlt: return c_altCode1;
        // Other keys have no slot. The range check has to refuse -1 before it is used as an index,
        // and the KeyCode queries then rest on Input alone.
        default: return -1;
    }
}

KeyCode VirtualKeyboard::IntToKeyCode(int32_t slot)
{
    if (slot == c_space)
        return KeyCode::Space;
    if (slot == c_tildeCode)
        return KeyCode::BackQuote;
    if (slot >= 'A' && slot <= 'Z')
        return static_cast<KeyCode>(slot - 'A' + static_cast<int32_t>(KeyCode::A));
    // The end is exclusive, so these are the same twelve keys as above: c_f1 + 11 is F12 and c_f1
    // + 12 is not a function key.
    if (slot >= c_f1 && slot < c_f1 + 12)
        return static_cast<KeyCode>(slot - c_f1 + static_cast<int32_t>(KeyCode::F1));
    switch (slot)
    {
        case c_shiftCode2: return KeyCode::RightShift;
        case c_shiftCode1: return KeyCode::LeftShift;
        case c_ctrlCode2: return KeyCode::RightControl;
        case c_ctrlCode1: return KeyCode::LeftControl;
        case c_altCode2: return KeyCode::RightAlt;
        case c_altCode1: return KeyCode::LeftAlt;
        // A slot without a counterpart gives None instead of failing.
        default: return KeyCode::None;
    }
}
