// Leaving play for a menu: episode selection, scene selection, the jukebox or the title screen.

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "audio/ZenJukebox.h"
#include "engine/math/Color.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/EpisodeSelectUI.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/MainMenuUI.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionUI.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "screens/BacktalkManager.h"
#include "screens/CustomizationWindow.h"
#include "screens/FreeRoamWindow.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// The window of that name, or none when it or the window manager does not exist.
template <class T>
T* Window(std::string_view name)
{
    CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<T>(name) : nullptr;
}

// The menu part of a return, once the menu's windows are in.
void LandOnMenu(GameMaster& master, GameMaster::eReturnToMenuOptions menu, BrimorData::EpisodeObject* playedEpisode, bool windowsCameLate)
{
    GameModeManager* modes = master.m_gameModeManager.get();
    MainMenuWindow* mainMenu = Window<MainMenuWindow>(MainMenuWindow::c_windowName);
    CWindowManager* windows = CWindowManager::WindowManager();
    if (windowsCameLate && mainMenu != nullptr && windows != nullptr && !windows->IsWindowOpen(MainMenuWindow::c_windowName))
    {
        // The mode change found no window to open: it opens now, on the menu rather than the title.
        mainMenu->m_continued = true;
        if (master.m_brimorUI && modes != nullptr && modes->CurrentMode() == eGameMode::kMainMenu)
            master.m_brimorUI->ActivateMainMenu();
    }
    MainMenuUI* mainMenuUI = mainMenu != nullptr ? mainMenu->m_mainMenu.get() : nullptr;
    switch (menu)
    {
        case GameMaster::eReturnToMenuOptions::kEpisodeSelect:
            if (mainMenuUI != nullptr)
                mainMenuUI->OpenEpisodeSelect();
            break;
        case GameMaster::eReturnToMenuOptions::kSceneSelect:
            if (mainMenuUI != nullptr)
                mainMenuUI->SetupEpisodeSelect();
            if (SceneSelectionWindow* sceneSelection = Window<SceneSelectionWindow>(SceneSelectionWindow::c_windowName))
            {
                if (modes != nullptr && modes->collectableMode)
                {
                    // Back on the scene list of the scene that was being replayed.
                    if (playedEpisode != nullptr)
                        sceneSelection->SetEpisode(playedEpisode);
                    sceneSelection->ReopenSceneSelect();
                    if (SceneSelectionUI* scenes = sceneSelection->m_sceneSelect.get(); scenes != nullptr && master.m_gameDataManager)
                        scenes->SetScene(master.m_gameDataManager->currentEpisode, master.m_gameDataManager->currentScene);
                }
                else if (EpisodeSelectUI* episodes = sceneSelection->m_episodeSelect.get())
                {
                    // A menu brought in again by the return opens with its episode buttons not yet set
                    // up: the one it selects has no episode and makes none current. The played
                    // episode is given back before its scene list is asked for.
                    if (playedEpisode != nullptr)
                        sceneSelection->SetEpisode(playedEpisode);
                    episodes->CollectorModePressed();
                }
            }
            break;
        case GameMaster::eReturnToMenuOptions::kZenJukebox:
            if (mainMenuUI != nullptr)
                mainMenuUI->OpenExtras();
            if (ExtrasWindow* extras = Window<ExtrasWindow>(ExtrasWindow::c_windowName))
                extras->JukeboxPressed();
            break;
        case GameMaster::eReturnToMenuOptions::kIIS:
            if (mainMenu != nullptr)
            {
                mainMenu->m_continued = false;
                mainMenu->OpenTitle();
            }
            break;
        case GameMaster::eReturnToMenuOptions::kNone: break;
    }
}

// Waits for the main menu's window while the game stays in the main-menu mode, then lands on the menu.
QuorvEngine::Routine CR_LandOnMenuOnceIn(GameMaster::eReturnToMenuOptions menu, BrimorData::EpisodeObject* playedEpisode)
{
    for (;;)
    {
        GameMaster* master = GameMaster::Instance();
        if (master == nullptr || !master->m_gameModeManager || master->m_gameModeManager->CurrentMode() != eGameMode::kMainMenu)
            co_return;
        if (Window<MainMenuWindow>(MainMenuWindow::c_windowName) != nullptr)
        {
            LandOnMenu(*master, menu, playedEpisode, true);
            co_return;
        }
        co_await QuorvEngine::NextFrame{};
    }
}

}  // namespace

void GameMaster::ReturnToSpecificMenu(eReturnToMenuOptions menu, bool unloadCurrentScene)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("GameMaster.ReturnToSpecificMenu " + std::to_string(static_cast<int32_t>(menu)) +
                             (unloadCurrentScene ? " unload" : ""));

    // A restart still waiting would finish in the menu: re-enter a scene that is gone, switch
    // continuous play on and close the loading window of the menu's own load.
    if (IsCoroutineRunning(m_RestartWaitCoroutine))
    {
        AbandonWaitingRestart();
        m_RestartingFromCheckpoint = false;
        PlotloomClient::HideLoading();
    }

    GameModeManager* modes = m_gameModeManager.get();
    if (modes != nullptr && modes->zenJukeboxMode)
    {
        if (m_zenJukebox)
            m_zenJukebox->Stop();
        if (m_brimorUI)
            m_brimorUI->UpdateFade(0.0f, Color::black);
        modes->collectableMode = false;
        modes->zenJukeboxMode = false;
    }
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        audio->StopAllSounds(true);
        audio->startAllSounds();
    }
    CustomizationWindow::ResetCustomization();

    if (CWindowManager* windows = CWindowManager::WindowManager())
    {
        windows->ClearWindowSet();
        windows->CloseAllWindows();
    }
    if (MainMenuWindow* mainMenu = Window<MainMenuWindow>(MainMenuWindow::c_windowName))
        mainMenu->m_continued = true;
    if (FreeRoamWindow* freeRoam = Window<FreeRoamWindow>(FreeRoamWindow::c_windowName))
        freeRoam->ClearGraffitiNotification();
    if (m_backtalkManager)
        m_backtalkManager->ResetBacktalk();
    if (m_brimorUI)
        m_brimorUI->ResetWindowsForSceneCheckpoint();
    if (modes != nullptr)
        modes->isDebug = false;

    BrimorData::EpisodeObject* playedEpisode = m_gameDataManager ? m_gameDataManager->currentEpisode : nullptr;
    // The menu's windows come with the main-menu UI, which play unloaded: while it is on its way they
    // are looked for once it is in, ahead of the main menu the unload's own request would open.
    if (unloadCurrentScene && m_levelManager)
        m_levelManager->UnloadCurrentLevel(true);  // which also sets the main-menu mode
    else if (modes != nullptr)
        modes->SetMode(eGameMode::kMainMenu);

    // The menu's windows come with the main-menu UI, which play unloaded: until it is in again the
    // mode change found no menu to open, and the return lands on its menu once the windows exist.
    if (m_brimorUI && Window<MainMenuWindow>(MainMenuWindow::c_windowName) == nullptr)
        StartCoroutine(CR_LandOnMenuOnceIn(menu, playedEpisode));
    else
        LandOnMenu(*this, menu, playedEpisode, false);
    OmbrelUserManager::SetCurrentUserPresence(OmbrelUserManager::eUserPresenceEntries::GameModeString);
}

