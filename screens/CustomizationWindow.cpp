#include "screens/CustomizationWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(CustomizationWindow, "CustomizationWindow", COverlayWindow) {}


void CustomizationWindow::ResetCustomization() { CallRecorder::Record("CustomizationWindow.ResetCustomization"); }

void CustomizationWindow::DoChangeOutfit() { CallRecorder::Record("CustomizationWindow.DoChangeOutfit"); }

void CustomizationWindow::UnhideUI()
{
    m_hideUI = false;
    CallRecorder::Record("CustomizationWindow.UnhideUI");
}
