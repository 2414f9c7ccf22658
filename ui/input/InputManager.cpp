#include "ui/input/InputManager.h"

#include "engine/input/Input.h"
#include "foundation/util/CallRecorder.h"

InputManager::InputManager() { CallRecorder::Record("new InputManager"); }

namespace {

using eInputState = InputManager::eInputState;

eInputState KeyState(QuorvEngine::KeyCode key)
{
    if (QuorvEngine::Input::GetKeyDown(key))
        return eInputState::kDown;
    if (QuorvEngine::Input::GetKeyUp(key))
        return eInputState::kUp;
    if (QuorvEngine::Input::GetKey(key))
        return eInputState::kHeld;
    return eInputState::kNone;
}

// Any key or button, or a new finger on the screen; never "up".
eInputState AnyState(bool checkMouse, bool checkKeys)
{
    bool newTouch = false;
    for (const QuorvEngine::Touch& touch : QuorvEngine::Input::touches())
        newTouch = newTouch || touch.phase == QuorvEngine::TouchPhase::Began;
    if (newTouch || ((checkKeys || checkMouse) && QuorvEngine::Input::anyKeyDown()))
        return eInputState::kDown;
    if (QuorvEngine::Input::touchCount() > 0 || ((checkKeys || checkMouse) && QuorvEngine::Input::anyKey()))
        return eInputState::kHeld;
    return eInputState::kNone;
}

}  // namespace

InputManager::eInputState InputManager::GetInputState(eGameInput input, bool /*checkPads*/, bool checkMouse, bool checkKeys)
{
    switch (input)
    {
    case eGameInput::kAny: return AnyState(checkMouse, checkKeys);
    case eGameInput::kZenMomentBack: return checkKeys ? KeyState(QuorvEngine::KeyCode::Space) : eInputState::kNone;
    default: return eInputState::kNone;
    }
}

float InputManager::GetAxis(eGameInput /*input*/) { return 0.0f; }
