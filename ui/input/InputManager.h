#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/UICamera.h"
#include "ui/input/InputTypes.h"
#include "ui/input/KeyBinding.h"
#include "ui/input/eGameInput.h"

// The input service: turns keys, mouse buttons, pad buttons and sticks, touch thumbsticks and
// simulated key presses into the game's logical inputs. Everyone polls it in their own frame step;
// it has no step of its own. A plain object owned by the game master for the whole run.
//
// A binding's devices are consulted pads first, then the mouse, then keys, and within a device kind
// the earlier entry wins whatever the states, so an earlier key that is merely held hides a later one
// that went down. No query allocates.
class InputManager
{
public:
    using ControlScheme = QuorvEngine::UICamera::ControlScheme;

    // The default bindings, then the pad service.
    InputManager();
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // Makes the pad service when there is none.
    void Init();
    // Replaces every binding by a new object holding its default (bindings fetched earlier stay
    // with their holders, detached).
    void RestoreDefaults();
    void LoadKeyBindings() { RestoreDefaults(); }
    // Stored bindings are the settings layer's business.
    void SaveKeyBindings() {}
    void Shutdown();
    // Binds the debug inputs to F1 to F7 and the UI chord to F11 with F12; they keep their keys across
    // RestoreDefaults from then on. Only a run with debug options (or the tool viewer) asks for them.
    void BindDebugInputs();
    bool DebugInputsBound() const { return m_debugInputsBound; }

    // The live binding; none for an unbound input.
    const std::shared_ptr<KeyBinding>& GetKeyBinding(eGameInput input) const;
    // Replaces the binding of an input that has one; an unbound input stays unbound.
    void SetNewKeyBinding(eGameInput input, std::shared_ptr<KeyBinding> binding);
    // No conflict between bindings is tracked.
    bool MappingAlreadyUsed(eGameInput /*input*/) const { return false; }

    bool InputBlocked() const { return m_inputBlocked; }
    // While blocked every state and axis query answers kNone or 0, and the UI root's camera is off,
    // so widgets take no pointer events either.
    void BlockInput(bool block);

    ControlScheme CurrentScheme() const;
    eControlType GetControlType() const;
    // Steps the platform override kUnknown, kPC, kPS4, kXboxOne, kPC... and raises the toolkit's
    // scheme-change notice so that glyphs refresh at once.
    void Debug_CyclePlatform();
    eControlType overrideType() const { return m_overrideType; }

    eInputState GetInputState(eGameInput input, bool checkJoysticks = true, bool checkMouse = true, bool checkKeys = true) const;
    eInputState GetInputState(const KeyBinding& binding, bool checkJoysticks = true, bool checkMouse = true,
                              bool checkKeys = true) const;
    eInputState GetMouseState(eMouseInput input) const;
    // A physical key, else a simulated one. Any number outside the engine's keys answers kNone.
    eInputState GetKeyState(int32_t keyCode) const;

    float GetAxis(eGameInput input) const;
    // The sum of the pad service's axes of the binding's pad keys and of the pointer's movement this frame
    // for its pointer axes; keys add nothing.
    float GetAxis(const KeyBinding& binding) const;
    QuorvEngine::Vector3 GetAxisVector3(eGameInput x, eGameInput y, eGameInput z) const;
    // The axis value plus the value for the input's state (the bare axis at kNone).
    float GetAxisAndKeyValue(eGameInput input, float downValue, float heldValue, float upValue) const;
    // kHeld while the axis reads non-zero, else the input's state.
    eInputState GetAxisAndKeyState(eGameInput input) const;

    // A press one party has acted on: for the rest of the frame, any input sharing one of its pad
    // buttons, keys or mouse buttons counts as taken, so one press never acts twice (Escape closing a
    // window must not also open the pause menu; the journal key opening the map must not close it).
    // Every state query says so too: a key, pad button or mouse button of a taken input that went down
    // this frame reads as held from then on, so a reader that never asks InputTaken (a screen whose
    // input came back when the press closed the popup over it) does not act on the press again.
    // Up to four inputs a frame are kept; a fifth is not recorded.
    void TakeInput(eGameInput input);
    bool InputTaken(eGameInput input) const;
    // Whether the key belongs to an input taken this frame.
    bool KeyTaken(int32_t keyCode) const;

    // The pointer in pixels. While the engine reports it resting at the origin, the tool's mouse
    // tracker (when there is one) drives it.
    QuorvEngine::Vector3 GetMousePosition();

private:
    // Whether an input taken this frame lists the entry among its bindings' entries of that device.
    template <class T>
    bool EntryTaken(std::vector<T> KeyBinding::*entries, T entry) const;

    QuorvEngine::Vector3 m_lastMousePosition = QuorvEngine::Vector3(-1.0f, -1.0f, -1.0f);
    eControlType m_overrideType = eControlType::kUnknown;
    bool m_inputBlocked = false;
    bool m_debugInputsBound = false;
    int64_t m_takenFrame = -1;
    int32_t m_takenCount = 0;
    std::array<eGameInput, 4> m_taken{};
    std::unordered_map<eGameInput, std::shared_ptr<KeyBinding>> m_keyBindings;
};
