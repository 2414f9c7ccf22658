#include "screens/InventoryWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(InventoryWindow, "InventoryWindow", COverlayWindow) {}


void InventoryWindow::RefreshItemTextures() { CallRecorder::Record("InventoryWindow.RefreshItemTextures"); }

void InventoryWindow::UpdateTextures() { CallRecorder::Record("InventoryWindow.UpdateTextures"); }
