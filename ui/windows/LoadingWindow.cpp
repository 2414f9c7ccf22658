#include "ui/windows/LoadingWindow.h"

#include "audio/ZaltAudioManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/GraphManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(LoadingWindow, "LoadingWindow", CModalWindow) {}

void LoadingWindow::OnOpen()
{
    CModalWindow::OnOpen();
    GameMaster* master = GameMaster::Instance();
    if (!s_disallowPausing && master != nullptr)
        master->PauseGame(true, GameMaster::ePauseCause::kLoading, false);
}

void LoadingWindow::_Close()
{
    CModalWindow::_Close();
    GameMaster* master = GameMaster::Instance();
    // Loading is over: whatever paused the game meanwhile is released with it.
    if (!s_disallowPausing && master != nullptr)
        master->PauseGame(false, GameMaster::ePauseCause::kNone, false);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->RestartAmbienceAtTime(GraphManager::m_totalTraversalTime);
    // Setting the mode again tells the re-enter listeners that play goes on in it.
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(master->m_gameModeManager->CurrentMode());
}

void LoadingWindow::AddHint(std::string_view key, BrimorData::HintObject* hint)
{
    if (key.empty() || hint == nullptr)
        return;
    auto found = m_hints.find(key);
    if (found == m_hints.end())
        found = m_hints.emplace(std::string(key), std::vector<BrimorData::HintObject*>{}).first;
    found->second.push_back(hint);
}
