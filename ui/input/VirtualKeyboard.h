#pragma once

#include <bitset>
#include <cstdint>
#include <memory>

#include "engine/input/KeyCode.h"

// A table of simulated key states, fed by simulated presses (the UI hub's one-frame key press) and by
// the authoring tool, and merged with the physical keys whenever it is asked about a key code. Slots
// follow the Windows virtual-key codes, but for Space, which is slot 20. It has no frame step: a
// just-pressed mark lasts until the key is released, and a just-released mark until its first reader
// takes it.
class VirtualKeyboard
{
public:
    static constexpr int32_t c_keyArrayLength = 256;
    using KeyArray = std::bitset<c_keyArrayLength>;

    static constexpr int32_t c_space = 20;
    static constexpr int32_t c_f1 = 112;
    static constexpr int32_t c_shiftCode1 = 160;
    static constexpr int32_t c_shiftCode2 = 161;
    static constexpr int32_t c_ctrlCode1 = 162;
    static constexpr int32_t c_ctrlCode2 = 163;
    static constexpr int32_t c_altCode1 = 164;
    static constexpr int32_t c_altCode2 = 165;
    static constexpr int32_t c_tildeCode = 192;

    // Becomes the instance when there is none: the first one made wins.
    VirtualKeyboard();
    ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    // The instance, made on first use.
    static VirtualKeyboard& s_instance();
    // Replaces the instance (the caller keeps the one it passes alive while it is the instance).
    static void SetInstance(VirtualKeyboard* keyboard) { instance = keyboard; }

    // A slot without a key (-1) or outside the table is ignored.
    void KeyPressed(int32_t slot);
    void KeyReleased(int32_t slot);
    void KeyCodePressed(QuorvEngine::KeyCode key) { KeyPressed(KeyCodeToInt(key)); }
    void KeyCodeReleased(QuorvEngine::KeyCode key) { KeyReleased(KeyCodeToInt(key)); }
    void ClearKeys();
    // Keeps, in each of the three sets, only the slots set in the mask.
    void ClearKeysExcept(const KeyArray& mask);

    // By slot: false outside 0..255. GetKeyUp takes the mark.
    bool GetKeyDown(int32_t slot) const;
    bool GetKey(int32_t slot) const;
    bool GetKeyUp(int32_t slot);
    // By key code: the slot's answer, or else the engine's physical key.
    bool GetKeyDown(QuorvEngine::KeyCode key) const;
    bool GetKey(QuorvEngine::KeyCode key) const;
    bool GetKeyUp(QuorvEngine::KeyCode key);

    // A mask of the six modifier slots 160 to 165.
    static KeyArray GetModifierOnArray();
    bool AltPressed() const;
    bool CtrlPressed() const;
    bool ShiftPressed() const;

    // Engine key code to slot: -1 for a key without a slot. Slot to key code: 0 (no key) for a slot
    // without a key.
    static int32_t KeyCodeToInt(QuorvEngine::KeyCode key);
    static QuorvEngine::KeyCode IntToKeyCode(int32_t slot);

    // Drops the instance made on first use (tests and a fresh run).
    static void ResetForTests();

private:
    static bool InRange(int32_t slot) { return slot >= 0 && slot < c_keyArrayLength; }
    bool ModifierPressed(int32_t slot1, int32_t slot2, QuorvEngine::KeyCode right, QuorvEngine::KeyCode left) const;

    KeyArray m_pressedKeys;
    KeyArray m_justPressedKeys;
    KeyArray m_justReleasedKeys;

    static inline VirtualKeyboard* instance = nullptr;
    static inline std::unique_ptr<VirtualKeyboard> s_made;
};
