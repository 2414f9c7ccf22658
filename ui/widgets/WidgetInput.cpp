/*
 * Forwards the widgets' input questions to the game master's input manager. Service looks the
 * manager up anew on each call, so nothing here holds on to it, and each function has its own
 * answer for when there is none. WindowGate is separate: it asks the window around a widget and
 * keeps the window it found.
 */
#include "ui/widgets/WidgetInput.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "game/master/GameMaster.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/windows/CWindow.h"

namespace {
// Null when there is no game master or it has no input manager yet, so callers must check.
InputManager* Service()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_inputManager.get() : nullptr;
}
}  // namespace

QuorvEngine::Vector2 WidgetInput::PointerPosition()
{
    InputManager* input = Service();
    const QuorvEngine::Vector3 pointer = input != nullptr ? input->GetMousePosition() : QuorvEngine::Input::mousePosition();
    return QuorvEngine::Vector2(pointer.x, pointer.y);
}

QuorvEngine::UICamera::ControlScheme WidgetInput::CurrentScheme() { return BrimorUI::CurrentScheme(); }

eInputState WidgetInput::InputState(eGameInput input, bool checkJoysticks, bool checkMouse, bool checkKeys)
{
    const InputManager* service = Service();
    return service != nullptr ? service->GetInputState(input, checkJoysticks, checkMouse, checkKeys) : eInputState::kNone;
}

void WidgetInput::TakeInput(eGameInput input)
{
    if (InputManager* service = Service())
        service->TakeInput(input);
}

bool WidgetInput::InputTaken(eGameInput input)
{
    const InputManager* service = Service();
    return service != nullptr && service->InputTaken(input);
}

bool WidgetInput::KeyTaken(int32_t keyCode)
{
    const InputManager* service = Service();
    return service != nullptr && service->KeyTaken(keyCode);
}

bool WidgetInput::BindsKey(eGameInput input, int32_t keyCode)
{
    const InputManager* service = Service();
    if (service == nullptr)
        return false;
    const std::shared_ptr<KeyBinding>& binding = service->GetKeyBinding(input);
    // The binding itself may be null, which counts as the key not being bound.
    return binding && std::find(binding->m_key.begin(), binding->m_key.end(), keyCode) != binding->m_key.end();
}

bool WidgetInput::WindowGate::Open(const QuorvEngine::Component& widget)
{
    // m_found records that the search ran, not that it found a window, so a widget outside every
    // window does not search again on each call.
    if (!m_found)
    {
        m_window = widget.entity()->GetComponentInParent<CWindow>();
        m_found = true;
    }
    const CWindow* window = m_window.get();
    return window == nullptr || window->AcceptingInput();
}
