/*
 * Switches the game mode and announces it: SetMode updates the stored modes, then invokes one of
 * two events, whose keyed callbacks the Register methods add.
 */
#include "game/master/GameModeManager.h"

#include <utility>

#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_ENUM(eGameMode, "eGameMode")
{
    type.Add("kDialog", eGameMode::kDialog)
        .Add("kCustomization", eGameMode::kCustomization)
        .Add("kFreeRoam", eGameMode::kFreeRoam)
        .Add("kCutscene", eGameMode::kCutscene)
        .Add("kPosterView", eGameMode::kPosterView)
        .Add("kMainMenu", eGameMode::kMainMenu)
        .Add("kLoading", eGameMode::kLoading)
        .Add("kVideo", eGameMode::kVideo)
        .Add("kNone", eGameMode::kNone);
}

GameModeManager::GameModeManager() { CallRecorder::Record("new GameModeManager"); }

bool GameModeManager::SetMode(eGameMode mode)
{
    blockInput = false;
    // Runs before the comparison, so a re-entry loses the older mode: kFreeRoam to kDialog to
    // kDialog leaves kDialog as previous too.
    m_previousMode = m_currentMode;
    if (mode == m_currentMode)
    {
        OnModeReEnter.Invoke(m_currentMode);
        return false;
    }
    // Stored before the event fires, so a listener that asks CurrentMode() already gets the new
    // mode.
    m_currentMode = mode;
    OnModeChange.Invoke(m_currentMode, m_previousMode);
    return true;
}

void GameModeManager::RegisterOnModeChanged(const void* key, ModeChangedCallback callback)
{
    // A second callback under a key already listed is dropped and the first stays; unregister the
    // key first to replace it.
    if (key != nullptr && callback && !OnModeChange.Contains(key))
        OnModeChange.Subscribe(key, std::move(callback));
}

void GameModeManager::RegisterOnModeReEnter(const void* key, ModeReEnterCallback callback)
{
    if (key != nullptr && callback && !OnModeReEnter.Contains(key))
        OnModeReEnter.Subscribe(key, std::move(callback));
}
