/*
 * Reports the free-roam window's interact flag, but gives false unless that window exists and is
 * active and enabled.
 */
#include "screens/FreeRoamWindow.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

bool BrimorUI::InteractActive()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    if (windows == nullptr)
        return false;
    auto* hud = windows->GetWindow<FreeRoamWindow>(FreeRoamWindow::c_windowName);
    return hud != nullptr && hud->isActiveAndEnabled() && hud->m_interactActive;
}
