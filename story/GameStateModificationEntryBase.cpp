/*
 * Looks up, at the moment of each call, the model that recorded changes write into, and gives list
 * changes a fallback apply that touches no state and only logs a warning.
 */
#include "story/GameStateModificationEntryBase.h"

#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"

GameStateModel* GameStateModificationEntryBase::GetCurrentModel()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameStateManager)
        return nullptr;
    return master->m_gameStateManager->GetCurrentModel();
}

void GameStateModificationEntryListBase::ApplyToGameState()
{
    CommonTools::Output::WarningMsg("GameStateModificationEntryListBase has attempted to Apply to Gamestate but it is not implemented");
}
