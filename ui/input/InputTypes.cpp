/*
 * Registers the four input enums with the reflection registry, pairing each enumerator's spelling
 * with its value. The lists are written by hand, so an enumerator added to the header needs its
 * own Add here as well.
 */
#include "ui/input/InputTypes.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(eInputState, "eInputState")
{
    using E = eInputState;
    // These are exclusive values, not bit flags: kUp is 3, the same number as kDown | kHeld, so
    // states must be compared, never masked.
    type.Add("kNone", E::kNone).Add("kDown", E::kDown).Add("kHeld", E::kHeld).Add("kUp", E::kUp);
}

QUORV_REGISTER_ENUM(eMouseInput, "eMouseInput")
{
    using E = eMouseInput;
    // The values differ from the engine's button numbers: kRightButton is 3 here but
    // eMouseButton::kRight is 1, so a plain cast between the two enums picks the wrong button.
    type.Add("kNone", E::kNone)
        .Add("kLeftButton", E::kLeftButton)
        .Add("kMiddleButton", E::kMiddleButton)
        .Add("kRightButton", E::kRightButton)
        .Add("kPositionX", E::kPositionX)
        .Add("kPositionY", E::kPositionY);
}

QUORV_REGISTER_ENUM(eJoystickKey, "eJoystickKey")
{
    using E = eJoystickKey;
    type.Add("kNone", E::kNone)
        .Add("kStart", E::kStart)
        .Add("kSelect", E::kSelect)
        .Add("kDPadUp", E::kDPadUp)
        .Add("kDPadRight", E::kDPadRight)
        .Add("kDPadLeft", E::kDPadLeft)
        .Add("kDPadDown", E::kDPadDown)
        .Add("kR1", E::kR1)
        .Add("kR2", E::kR2)
        .Add("kR3", E::kR3)
        .Add("kL1", E::kL1)
        .Add("kL2", E::kL2)
        .Add("kL3", E::kL3)
        .Add("kAction1", E::kAction1)
        .Add("kAction2", E::kAction2)
        .Add("kAction3", E::kAction3)
        .Add("kAction4", E::kAction4)
        .Add("kPlatform", E::kPlatform)
        .Add("kLeftStickX", E::kLeftStickX)
        .Add("kLeftStickY", E::kLeftStickY)
        .Add("kRightStickX", E::kRightStickX)
        .Add("kRightStickY", E::kRightStickY);
}

QUORV_REGISTER_ENUM(eControlType, "eControlType")
{
    using E = eControlType;
    // The values carry the grouping, not the order of these calls: the pad service tests for >=
    // kPS4 (4) to tell pads from desktops.
    type.Add("kUnknown", E::kUnknown)
        .Add("kPC", E::kPC)
        .Add("kMac", E::kMac)
        .Add("kLinux", E::kLinux)
        .Add("kPS4", E::kPS4)
        .Add("kXboxOne", E::kXboxOne)
        .Add("kPS3", E::kPS3)
        .Add("kXbox360", E::kXbox360);
}
