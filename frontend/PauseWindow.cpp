#include "frontend/PauseWindow.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(PauseWindow, "PauseWindow", CModalWindow)
{
    type.Field("m_options", &PauseWindow::m_options);
    type.Field("m_buttons", &PauseWindow::m_buttons);
}

void PauseWindow::ShowMenu()
{
    CallRecorder::Record("PauseWindow.ShowMenu");
    if (ButtonMenu* buttons = m_buttons.get())
    {
        buttons->entity()->SetActive(true);
        buttons->RefreshButtons();
        buttons->SetEnabled(true);
    }
    if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->IsWindowOpen("DarkSettingsWindow"))
        windows->CloseWindow("DarkSettingsWindow");
    if (BottomRightButtons* options = m_options.get())
        options->Show();
}
