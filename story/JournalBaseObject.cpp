/*
 * Decides which steps of a journal entry's script may run, and keeps the entry's flags on the
 * current game-state model, which is looked up again on every call.
 */
#include "story/JournalBaseObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/ActionObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(JournalBaseObject, "PlotloomData.JournalBaseObject", EntryObject) {}

namespace {

GameStateModel* CurrentModel()
{
    const GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
}

}  // namespace

bool JournalBaseObject::TriggerInTraversal(TriggerableObject* step)
{
    if (!m_actionObjectsOnly)
        return true;
    // In a replay limited to action steps, a step that is not an ActionObject is refused.
    return QuorvEngine::AsRegistered<ActionObject>(step) != nullptr;
}

bool JournalBaseObject::GetModelFlag(const std::string& flag)
{
    const GameStateModel* model = CurrentModel();
    // A missing model reads like an unset flag, so the base ShouldShow and Seen give false.
    return model != nullptr && model->GetFlag(flag);
}

void JournalBaseObject::SetModelFlag(const std::string& flag, bool value)
{
    if (GameStateModel* model = CurrentModel())
        model->SetFlag(flag, value);
}

}  // namespace PlotloomData
