#include "screens/FreeRoamWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(FreeRoamWindow, "FreeRoamWindow", COverlayWindow) {}


void FreeRoamWindow::ClearGraffitiNotification() { CallRecorder::Record("FreeRoamWindow.ClearGraffitiNotification"); }

void FreeRoamWindow::RemoveAllTriggers() { CallRecorder::Record("FreeRoamWindow.RemoveAllTriggers"); }
