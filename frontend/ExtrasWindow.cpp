#include "frontend/ExtrasWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ExtrasWindow, "ExtrasWindow", QuorvEngine::Component) {}

void ExtrasWindow::Awake() { CWindowManager::RegisterWindow(c_windowName, this); }

void ExtrasWindow::JukeboxPressed() { CallRecorder::Record("ExtrasWindow.JukeboxPressed"); }
