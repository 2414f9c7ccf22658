#pragma once

#include "ui/input/InputTypes.h"

// A touch control that presents itself as a pad stick: its two values feed the pad axes of the keys
// it names, so touch input reaches the character and the camera through the same axes as a real stick.
class IThumbstick
{
public:
    virtual ~IThumbstick() = default;
    virtual eJoystickKey GetHorizontalKey() = 0;
    virtual float GetHoriztonalAxisValue() = 0;
    virtual eJoystickKey GetVerticalKey() = 0;
    virtual float GetVerticalAxisValue() = 0;
};
