#pragma once

#include <cstdint>

#include "ui/input/eGameInput.h"

// The bindings of the game inputs. A plain object owned by the game master. The bindings table and
// the pads come with the input service; until then the inputs the story reads answer from their
// default keys.
class InputManager
{
public:
    enum class eInputState : int32_t
    {
        kNone = 0,
        kDown = 1,
        kHeld = 2,
        kUp = 3,
    };
    enum class eControlType : int32_t
    {
        kUnknown = 0,
        kPC = 1,
        kMac = 2,
        kLinux = 3,
        kPS4 = 4,
        kXboxOne = 5,
        kPS3 = 6,
        kXbox360 = 7,
    };

    InputManager();

    // This frame's state of the input, from the sources asked for.
    static eInputState GetInputState(eGameInput input, bool checkPads, bool checkMouse, bool checkKeys);
    // The input's axis value in -1..1; 0 for an input without an axis.
    static float GetAxis(eGameInput input);
    // The kind of device the player uses.
    static eControlType GetControlType() { return s_controlType; }
    static void SetControlType(eControlType type) { s_controlType = type; }

private:
    static inline eControlType s_controlType = eControlType::kUnknown;
};
