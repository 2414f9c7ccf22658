#include "screens/MobileHUDWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MobileHUDWindow, "MobileHUDWindow", COverlayWindow) {}

void MobileHUDWindow::GameModeChanged(eGameMode mode)
{
    m_mode = mode;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("MobileHUDWindow.GameModeChanged " + QuorvEngine::EnumValueName(mode));
}

void MobileHUDWindow::ResetButtonSlideBar() { CallRecorder::Record("MobileHUDWindow.ResetButtonSlideBar"); }
