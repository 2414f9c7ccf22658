#pragma once

#include <array>
#include <memory>

#include "engine/events/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/util/SingletonComponent.h"

// The engine's mouse-button numbers.
enum class eMouseButton : int32_t
{
    kLeft = 0,
    kRight = 1,
    kMiddle = 2,
    kNumMouseButtons = 3,
};
QUORV_DECLARE_TYPE(eMouseButton)

// What a tracked button does.
enum class eMouseMode : int32_t
{
    kPress = 0,  // pressed, not yet held long enough
    kHold = 1,   // held at least HOLD_THRESHOLD
    kUp = 2,     // released
};
QUORV_DECLARE_TYPE(eMouseMode)

// The tool-side mouse tracker: while the authoring tool drives the game, turns the tool's cursor and
// the engine's mouse buttons into per-button press and hold modes, a pointer position and per-frame
// deltas. The tool's camera navigation reads it; the input service falls back on it for mouse buttons
// and the pointer position when the engine reports none.
class MouseInputManager : public SingletonComponent<MouseInputManager>
{
    QUORV_TYPE(MouseInputManager, SingletonComponent<MouseInputManager>)

public:
    static constexpr size_t c_numButtons = static_cast<size_t>(eMouseButton::kNumMouseButtons);

    class MouseState
    {
    public:
        QuorvEngine::Vector3 m_position;
        QuorvEngine::Vector3 m_deltas;
        std::array<eMouseMode, c_numButtons> m_mouseModes{eMouseMode::kUp, eMouseMode::kUp, eMouseMode::kUp};
        std::array<float, c_numButtons> m_holdDurations{};
    };

    static inline float HOLD_THRESHOLD = 0.2f;

    MouseInputManager();
    MouseInputManager(const MouseInputManager& other);

    std::unique_ptr<MouseState> m_mouseState;

    // While set the tracker reports a centred, idle pointer.
    bool MouseInputSuspended() const { return m_mouseInputSuspended; }
    void SetMouseInputSuspended(bool suspended) { m_mouseInputSuspended = suspended; }

    // (button, new mode, previous mode), raised before the new mode is stored.
    QuorvEngine::Event<eMouseButton, eMouseMode, eMouseMode> OnMouseChanged;

    // False, the origin or zero without a tracker.
    static bool IsMouseButtonDown(eMouseButton button);
    static bool IsMouseButtonHeld(eMouseButton button);
    static QuorvEngine::Vector2 GetMousePosition();
    static QuorvEngine::Vector3 GetMouseDeltas();
    bool AnyMouseDown() const;

    // Ignores a missing state, a button out of range and an unchanged mode.
    void ChangeMouseMode(eMouseButton button, eMouseMode mode);
    // Starts a press again: the button's delta component and hold time 0, mode kPress.
    void ResetMouseMove(int32_t button);

    // The frame step's work (frame time dt).
    void UpdateMouseState(float dt);

protected:
    void Update() override;

private:
    void UpdateMouseMode(eMouseButton button, float dt);

    bool m_mouseInputSuspended = false;
};
