#include "frontend/ExtrasWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(ExtrasWindow, "ExtrasWindow", COverlayWindow) {}


void ExtrasWindow::JukeboxPressed() { CallRecorder::Record("ExtrasWindow.JukeboxPressed"); }
