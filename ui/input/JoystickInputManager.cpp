#include "ui/input/JoystickInputManager.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(JoystickInputManager, "JoystickInputManager", QuorvEngine::Component) {}

void JoystickInputManager::Awake() { s_manager = this; }

void JoystickInputManager::OnDestroy()
{
    if (s_manager == this)
        s_manager = nullptr;
}

void JoystickInputManager::UpdateControllers() { CallRecorder::Record("JoystickInputManager.UpdateControllers"); }
