#pragma once

#include <cstdint>

#include "ui/input/InputTypes.h"

// One connected pad: the engine's key codes of its buttons and the axis numbers of its sticks,
// triggers and d-pad for its family. An axis number of 0 or below means the pad lacks that axis; 100
// and 200 stand for the keyboard's horizontal and vertical movement axes; any other n is the engine's
// axis "Joystick" followed by n.
class JoystickMapping
{
public:
    int32_t m_joystickNum = -1;
    eControlType m_controlType = eControlType::kUnknown;

    int32_t m_start = 0;
    int32_t m_select = 0;
    int32_t m_dPadUp = 0;
    int32_t m_dPadRight = 0;
    int32_t m_dPadLeft = 0;
    int32_t m_dPadDown = 0;
    int32_t m_r1 = 0;
    int32_t m_r2 = 0;
    int32_t m_r3 = 0;
    int32_t m_l1 = 0;
    int32_t m_l2 = 0;
    int32_t m_l3 = 0;
    int32_t m_action1 = 0;
    int32_t m_action2 = 0;
    int32_t m_action3 = 0;
    int32_t m_action4 = 0;
    int32_t m_platformBtn = 0;

    int32_t m_leftStickX = -1;
    int32_t m_leftStickY = -1;
    int32_t m_rightStickX = -1;
    int32_t m_rightStickY = -1;
    int32_t m_l2Axis = -1;
    int32_t m_r2Axis = -1;
    int32_t m_dpadX = -1;
    int32_t m_dpadY = -1;
};
