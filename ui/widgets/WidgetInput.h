#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UICamera.h"
#include "ui/input/InputTypes.h"
#include "ui/input/eGameInput.h"
#include "ui/windows/CWindow.h"

// What the widgets read of the input service: the pointer in screen pixels, the control scheme and
// the state of a game input. One place, so that every widget asks the same service; before the game
// master exists the pointer is the engine's and inputs read kNone.
namespace WidgetInput {

QuorvEngine::Vector2 PointerPosition();
QuorvEngine::UICamera::ControlScheme CurrentScheme();
eInputState InputState(eGameInput input, bool checkJoysticks, bool checkMouse, bool checkKeys);
// Marks the input as acted on this frame (see InputManager::TakeInput); nothing before the game master exists.
void TakeInput(eGameInput input);
// Whether a press of the input was acted on already this frame; false before the game master exists.
bool InputTaken(eGameInput input);
// Whether the key belongs to an input acted on already this frame; false before the game master exists.
bool KeyTaken(int32_t keyCode);
// Whether the key is one of the keys bound to the input; false before the game master exists.
bool BindsKey(eGameInput input, int32_t keyCode);
// Whether the window a widget sits in takes input, as the window manager decides for the windows of the
// current set (none under a modal window does): a widget outside every window always does. The window
// is found once and kept until Forget (a widget's enabling, since only then can it have moved).
class WindowGate
{
public:
    bool Open(const QuorvEngine::Component& widget);
    void Forget() { m_found = false; }

private:
    QuorvEngine::Ref<CWindow> m_window;
    bool m_found = false;
};

// The interact input from pads, mouse and keys.
inline eInputState InteractState() { return InputState(eGameInput::kInteract, true, true, true); }

}  // namespace WidgetInput
