#pragma once

#include <cstdint>
#include <vector>

#include "ui/input/InputTypes.h"
#include "ui/input/eGameInput.h"

// One logical input's binding: pad keys, keys (engine key-code numbers, as the key-binding
// preferences store them) and mouse inputs, each in the order they are consulted. The input service
// hands out the live object; the settings layer rewrites its key list in place.
class KeyBinding
{
public:
    KeyBinding() = default;
    KeyBinding(std::vector<eJoystickKey> joystick, std::vector<int32_t> keys, std::vector<eMouseInput> mouse)
        : m_joystick(std::move(joystick)), m_key(std::move(keys)), m_mouse(std::move(mouse))
    {
    }

    eGameInput m_input = eGameInput::kNone;
    std::vector<eJoystickKey> m_joystick;
    std::vector<int32_t> m_key;
    std::vector<eMouseInput> m_mouse;
};
