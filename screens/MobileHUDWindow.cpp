#include "screens/MobileHUDWindow.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "ui/widgets/FreeroamControlsUI.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MobileHUDWindow, "MobileHUDWindow", COverlayWindow)
{
    type.Field("m_freeroamControls", &MobileHUDWindow::m_freeroamControls);
}

namespace {

void ShowControls(FreeroamControlsUI* controls, bool shown)
{
    if (controls != nullptr && controls->entity()->activeSelf() != shown)
        controls->entity()->SetActive(shown);
}

}  // namespace

void MobileHUDWindow::GameModeChanged(eGameMode mode)
{
    m_mode = mode;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("MobileHUDWindow.GameModeChanged " + QuorvEngine::EnumValueName(mode));
    switch (mode)
    {
    case eGameMode::kDialog:
    case eGameMode::kCutscene: ShowControls(m_freeroamControls.get(), false); break;
    case eGameMode::kCustomization:
    case eGameMode::kPosterView:
    case eGameMode::kFreeRoam: ShowControls(m_freeroamControls.get(), true); break;
    default: break;
    }
}

void MobileHUDWindow::Update()
{
    const GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kFreeRoam)
        ShowControls(m_freeroamControls.get(), true);
}

void MobileHUDWindow::ResetButtonSlideBar() { CallRecorder::Record("MobileHUDWindow.ResetButtonSlideBar"); }
