/*
 * Polls the engine's keys and joystick axes in Update and logs what changed, while a subscription
 * to the UI's scheme-change event logs each switch of control scheme. Start stores the current
 * axis values as a baseline and subscribes; Update compares against that baseline and refreshes
 * it; OnDestroy ends the subscription.
 */
#include "ui/input/InputTester.h"

#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "ui/input/InputManager.h"

using QuorvEngine::Input;
using QuorvEngine::UICamera;

QUORV_REGISTER_TYPE(InputTester, "InputTester", QuorvEngine::Component)
{
    type.Field("m_checkKeys", &InputTester::m_checkKeys);
    type.Field("m_checkAxes", &InputTester::m_checkAxes);
}

namespace {

float JoystickAxis(int32_t number) { return Input::GetAxis(fmt::format("Joystick{}", number)); }

}  // namespace

void InputTester::Start()
{
    // Reading the axes before the first Update keeps an axis that rests off zero from being logged
    // as movement. Axis n lives in slot n - 1, so axis 10 uses slot 9.
    for (int32_t n = 1; n <= c_numAxes; ++n)
        m_lastAxisValue[static_cast<size_t>(n - 1)] = JoystickAxis(n);
    UICamera::onSchemeChange.SubscribeOnce(this, &InputTester::InputTypeChanged);
    for (const std::string& name : Input::GetJoystickNames())
        CommonTools::Output::Msg("Controller found: " + name);
}

void InputTester::Update()
{
    if (m_checkKeys)
        for (int32_t code = 0; code <= QuorvEngine::c_maxKeyCode; ++code)
            if (Input::GetKeyDown(code))
                CommonTools::Output::Msg(fmt::format("{} key down", QuorvEngine::KeyCodeName(code)));
    if (m_checkAxes)
        for (int32_t n = 1; n <= c_numAxes; ++n)
        {
            const float value = JoystickAxis(n);
            float& last = m_lastAxisValue[static_cast<size_t>(n - 1)];
            // The comparison is exact, so the slightest jitter logs a line and a stick held
            // perfectly still logs nothing. While m_checkAxes is off the stored values are not
            // refreshed, so turning it on logs the difference built up since.
            if (value != last)
            {
                last = value;
                CommonTools::Output::Msg(fmt::format("Joystick Axis {}: {}", n, value));
            }
        }
}

void InputTester::InputTypeChanged()
{
    std::string line = "Input type switched to " + QuorvEngine::EnumValueName(UICamera::currentScheme());
    const GameMaster* master = GameMaster::Instance();
    // The scheme is logged even when no game master or input manager exists yet; just the control
    // type is left out.
    if (master != nullptr && master->m_inputManager)
        line += " - " + QuorvEngine::EnumValueName(master->m_inputManager->GetControlType());
    CommonTools::Output::Msg(line);
}

// The event is static and can outlive this component, so the same object and method pair given in
// Start has to be removed here.
void InputTester::OnDestroy() { UICamera::onSchemeChange.Unsubscribe(this, &InputTester::InputTypeChanged); }
