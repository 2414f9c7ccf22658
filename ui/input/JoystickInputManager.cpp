#include "ui/input/JoystickInputManager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"
#include "ui/input/VirtualKeyboard.h"

using QuorvEngine::Input;
using QuorvEngine::KeyCode;
using QuorvEngine::UICamera;

void JoystickInputManager::Create()
{
    if (s_manager)
        return;
    s_manager = std::make_unique<JoystickInputManager>();
    s_manager->MapControls();
}

void JoystickInputManager::MapControls()
{
    m_mappings.clear();
    UICamera::ClearAxes();
    const std::vector<std::string>& names = Input::GetJoystickNames();
    m_numCurrentJoysticks = names;
    // The keyboard is always there and is no pad: its mapping comes first and carries only the two
    // keyboard movement axes on the left stick, so W/A/S/D (or whatever the movement bindings hold)
    // reach the character and menus through the same axes as a stick. It has no button codes (keys
    // reach the game through the bindings) and, being a desktop family, never names the last pad.
    m_mappings.push_back(KeyboardMapping());
    AddAxes(m_mappings.back());
    // At most the first eight pads, each with the one layout this build knows: no family is told
    // apart by its name, so every pad is read as the common desktop pad, whose buttons and axes the
    // engine numbers the same whichever pad it is (PadMapping).
    for (size_t i = 0; i < names.size() && i < c_maxMappedJoysticks; ++i)
    {
        m_mappings.push_back(PadMapping(static_cast<int32_t>(i) + 1));
        AddAxes(m_mappings.back());
    }
}

JoystickMapping JoystickInputManager::PadMapping(int32_t joystickNum)
{
    // The engine's pad buttons count from JoystickButton0 for any pad: the four face buttons bottom,
    // right, left, top, the shoulders, then back and start and the two stick presses. The game's
    // action keys go round the face from the left (action 1) over the top and the right to the
    // bottom (action 4), so confirming (the menus' select) is the bottom button and going back the
    // right one, as players of this pad expect.
    const auto button = [](int32_t n) { return static_cast<int32_t>(KeyCode::JoystickButton0) + n; };
    JoystickMapping pad;
    pad.m_joystickNum = joystickNum;
    pad.m_controlType = eControlType::kXboxOne;
    pad.m_action4 = button(0);
    pad.m_action3 = button(1);
    pad.m_action1 = button(2);
    pad.m_action2 = button(3);
    pad.m_l1 = button(4);
    pad.m_r1 = button(5);
    pad.m_select = button(6);
    pad.m_start = button(7);
    pad.m_l3 = button(8);
    pad.m_r3 = button(9);
    // The sticks are axes 1 and 2 (left) and 4 and 5 (right, the widgets' pan axes), the d-pad 6
    // and 7, the triggers 9 and 10; the d-pad and the triggers have no button of their own here.
    // Those axes belong to no one pad, and the axes of every mapping add up: only the first pad's
    // mapping reads them, or two pads would read a stick twice over.
    if (joystickNum != 1)
        return pad;
    pad.m_leftStickX = 1;
    pad.m_leftStickY = 2;
    pad.m_rightStickX = 4;
    pad.m_rightStickY = 5;
    pad.m_dpadX = 6;
    pad.m_dpadY = 7;
    pad.m_l2Axis = 9;
    pad.m_r2Axis = 10;
    return pad;
}

JoystickMapping JoystickInputManager::KeyboardMapping()
{
    JoystickMapping keyboard;
    keyboard.m_controlType = eControlType::kPC;
    keyboard.m_leftStickX = c_pcHorizAxisNum;
    keyboard.m_leftStickY = c_pcVertAxisNum;
    return keyboard;
}

void JoystickInputManager::UpdateControllers()
{
    CallRecorder::Record("JoystickInputManager.UpdateControllers");
    const std::vector<std::string>& names = Input::GetJoystickNames();
    // A longer list (a pad connected) and a name changed at some position remap. So does a shorter
    // list even when the names before its end are the same: a pad disconnected at the end must not
    // keep its mapping.
    if (names != m_numCurrentJoysticks)
        MapControls();
}

eInputState JoystickInputManager::GetButtonState(eJoystickKey key)
{
    eInputState result = eInputState::kNone;
    for (const JoystickMapping& mapping : m_mappings)
    {
        const int32_t code = GetKeyCode(mapping, key);
        if (code == 0)
            continue;
        eInputState state = eInputState::kNone;
        if (Input::GetKeyDown(code))
            state = eInputState::kDown;
        else if (Input::GetKey(code))
            state = eInputState::kHeld;
        else if (Input::GetKeyUp(code))
            state = eInputState::kUp;
        if (state != eInputState::kNone)
        {
            result = state;
            m_lastControlType = mapping.m_controlType;
        }
    }
    return result;
}

float JoystickInputManager::KeyboardAxis(bool horizontal)
{
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_inputManager)
        return 0.0f;
    const InputManager& input = *master->m_inputManager;
    VirtualKeyboard& keyboard = VirtualKeyboard::s_instance();
    auto keyValue = [&keyboard](int32_t code) {
        const KeyCode key = static_cast<KeyCode>(code);
        if (keyboard.GetKeyDown(key))
            return 0.5f;
        if (keyboard.GetKey(key))
            return 1.0f;
        if (keyboard.GetKeyUp(key))
            return 0.5f;
        return 0.0f;
    };
    float value = 0.0f;
    const eGameInput positive = horizontal ? eGameInput::kMovementXPositive : eGameInput::kMovementYPositive;
    const eGameInput negative = horizontal ? eGameInput::kMovementXNegative : eGameInput::kMovementYNegative;
    if (const auto& binding = input.GetKeyBinding(positive))
        for (int32_t code : binding->m_key)
            value += keyValue(code);
    if (const auto& binding = input.GetKeyBinding(negative))
        for (int32_t code : binding->m_key)
            value -= keyValue(code);
    return value;
}

float JoystickInputManager::GetAxis(eJoystickKey key)
{
    const bool controllerScheme = UICamera::currentScheme() == UICamera::ControlScheme::Controller;
    float sum = 0.0f;
    for (const JoystickMapping& mapping : m_mappings)
    {
        const int32_t axis = GetAxisNum(mapping, key);
        if (axis <= 0)
            continue;
        float value = 0.0f;
        if (axis == c_pcHorizAxisNum || axis == c_pcVertAxisNum)
        {
            const bool horizontal = axis == c_pcHorizAxisNum;
            const float engineAxis = Input::GetAxis(horizontal ? "Keyboard1" : "Keyboard2");
            value = controllerScheme && engineAxis != 0.0f ? engineAxis : KeyboardAxis(horizontal);
        }
        else
        {
            if (!controllerScheme)
                continue;
            // "Joystick" and the number, formatted in place: the query allocates nothing.
            std::array<char, 24> name{};
            const auto end = fmt::format_to_n(name.data(), name.size(), "Joystick{}", axis);
            value = Input::GetAxis(std::string_view(name.data(), std::min(end.size, name.size())));
        }
        if (value != 0.0f)
        {
            sum += value;
            if (mapping.m_controlType >= eControlType::kPS4)
                m_lastControlType = mapping.m_controlType;
        }
    }
    for (IThumbstick* stick : m_thumbsticks)
    {
        if (stick->GetHorizontalKey() == key)
            sum += stick->GetHoriztonalAxisValue();
        if (stick->GetVerticalKey() == key)
            sum += stick->GetVerticalAxisValue();
    }
    return std::clamp(sum, -1.0f, 1.0f);
}

int32_t JoystickInputManager::GetKeyCode(const JoystickMapping& m, eJoystickKey key)
{
    switch (key)
    {
        case eJoystickKey::kStart: return m.m_start;
        case eJoystickKey::kSelect: return m.m_select;
        case eJoystickKey::kDPadUp: return m.m_dPadUp;
        case eJoystickKey::kDPadRight: return m.m_dPadRight;
        case eJoystickKey::kDPadLeft: return m.m_dPadLeft;
        case eJoystickKey::kDPadDown: return m.m_dPadDown;
        case eJoystickKey::kR1: return m.m_r1;
        case eJoystickKey::kR2: return m.m_r2;
        case eJoystickKey::kR3: return m.m_r3;
        case eJoystickKey::kL1: return m.m_l1;
        case eJoystickKey::kL2: return m.m_l2;
        case eJoystickKey::kL3: return m.m_l3;
        case eJoystickKey::kAction1: return m.m_action1;
        case eJoystickKey::kAction2: return m.m_action2;
        case eJoystickKey::kAction3: return m.m_action3;
        case eJoystickKey::kAction4: return m.m_action4;
        case eJoystickKey::kPlatform: return m.m_platformBtn;
        default: return 0;
    }
}

int32_t JoystickInputManager::GetAxisNum(const JoystickMapping& m, eJoystickKey key)
{
    switch (key)
    {
        case eJoystickKey::kDPadUp:
        case eJoystickKey::kDPadDown: return m.m_dpadY;
        case eJoystickKey::kDPadRight:
        case eJoystickKey::kDPadLeft: return m.m_dpadX;
        case eJoystickKey::kR2: return m.m_r2Axis;
        case eJoystickKey::kL2: return m.m_l2Axis;
        case eJoystickKey::kLeftStickX: return m.m_leftStickX;
        case eJoystickKey::kLeftStickY: return m.m_leftStickY;
        case eJoystickKey::kRightStickX: return m.m_rightStickX;
        case eJoystickKey::kRightStickY: return m.m_rightStickY;
        default: return -1;
    }
}

void JoystickInputManager::AddAxes(const JoystickMapping& m)
{
    for (int32_t axis : {m.m_leftStickX, m.m_leftStickY, m.m_rightStickX, m.m_rightStickY, m.m_l2Axis, m.m_r2Axis, m.m_dpadX,
                         m.m_dpadY})
        UICamera::AddAxis(axis);
}

void JoystickInputManager::RegisterDigitalThumbstick(IThumbstick* thumbstick)
{
    if (thumbstick == nullptr || std::find(m_thumbsticks.begin(), m_thumbsticks.end(), thumbstick) != m_thumbsticks.end())
        return;
    m_thumbsticks.push_back(thumbstick);
}

void JoystickInputManager::UnregisterDigitalThumbstick(IThumbstick* thumbstick)
{
    if (thumbstick == nullptr)
        return;
    std::erase(m_thumbsticks, thumbstick);
}

void JoystickInputManager::Shutdown()
{
    m_mappings.clear();
    m_mappings.shrink_to_fit();
}
