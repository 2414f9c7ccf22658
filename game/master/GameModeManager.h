#pragma once

#include "game/master/eGameMode.h"

// Holds the game's current and previous mode and a few play-wide flags. A plain object owned by the
// game master.
class GameModeManager
{
public:
    GameModeManager();

    eGameMode CurrentMode() const { return m_currentMode; }
    eGameMode PreviousMode() const { return m_previousMode; }

    // Whether mode-header entry scripts run when a mode node is entered; set back to true on every
    // level unload and restart.
    void SetExecuteModeHeader(bool shouldExecute) { m_executeModeHeader = shouldExecute; }
    bool ShouldExecuteModeHeader() const { return m_executeModeHeader; }

private:
    eGameMode m_currentMode = eGameMode::kNone;
    eGameMode m_previousMode = eGameMode::kNone;
    bool m_executeModeHeader = true;
};
