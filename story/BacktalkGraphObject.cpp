/*
 * On entry, makes this node the backtalk manager's current one and then switches the game to
 * dialog mode. A missing manager only skips its own step, and entry succeeds regardless.
 */
#include "story/BacktalkGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/BacktalkManager.h"

namespace BrimorData::GraphObjects {

QUORV_REGISTER_TYPE(BacktalkGraphObject, "BrimorData.GraphObjects.BacktalkGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

bool BacktalkGraphObject::OnEnter()
{
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_backtalkManager)
        master->m_backtalkManager->SetCurrentBTNode(this);
    if (master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kDialog);
    return true;
}

}  // namespace BrimorData::GraphObjects
