#include "frontend/MainMenuWindow.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MainMenuWindow, "MainMenuWindow", CWindow) {}


void MainMenuWindow::OpenTitle() { CallRecorder::Record("MainMenuWindow.OpenTitle"); }

void MainMenuWindow::UpdateProfileName()
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("MainMenuWindow.UpdateProfileName " + s_profileLabelText);
}
