#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/UICamera.h"
#include "ui/input/InputTypes.h"
#include "ui/input/eGameInput.h"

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
// The interact input from pads, mouse and keys.
inline eInputState InteractState() { return InputState(eGameInput::kInteract, true, true, true); }

}  // namespace WidgetInput
