#pragma once

#include <cstdint>

#include "engine/reflect/TypeBuilder.h"

// The state of one input in the current frame.
enum class eInputState : int32_t
{
    kNone = 0,
    kDown = 1,  // went down this frame
    kHeld = 2,  // down and held
    kUp = 3,    // released this frame
};
QUORV_DECLARE_TYPE(eInputState)

// The mouse part of a binding. The buttons stand for the engine's mouse buttons 0 (left), 2 (middle)
// and 1 (right).
enum class eMouseInput : int32_t
{
    kNone = 0,
    kLeftButton = 1,
    kMiddleButton = 2,
    kRightButton = 3,
    kPositionX = 4,
    kPositionY = 5,
};
QUORV_DECLARE_TYPE(eMouseInput)

// An abstract pad key, resolved per pad by the pad service. kLeftStickX to kRightStickY are stick
// axes; the d-pad, L2 and R2 are buttons that also have an axis form.
enum class eJoystickKey : int32_t
{
    kNone = 0,
    kStart = 1,
    kSelect = 2,
    kDPadUp = 3,
    kDPadRight = 4,
    kDPadLeft = 5,
    kDPadDown = 6,
    kR1 = 7,
    kR2 = 8,
    kR3 = 9,
    kL1 = 10,
    kL2 = 11,
    kL3 = 12,
    kAction1 = 13,
    kAction2 = 14,
    kAction3 = 15,
    kAction4 = 16,
    kPlatform = 17,
    kLeftStickX = 18,
    kLeftStickY = 19,
    kRightStickX = 20,
    kRightStickY = 21,
};
QUORV_DECLARE_TYPE(eJoystickKey)

// The platform or pad family: 1 to 3 are desktops, 4 to 7 console pads.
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
QUORV_DECLARE_TYPE(eControlType)

constexpr bool IsDesktopControlType(eControlType type) { return type >= eControlType::kPC && type <= eControlType::kLinux; }
constexpr bool IsConsoleControlType(eControlType type) { return type >= eControlType::kPS4 && type <= eControlType::kXbox360; }
