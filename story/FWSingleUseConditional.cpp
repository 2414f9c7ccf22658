/*
 * Makes a condition that holds until a named game-state flag is set: evaluation reads the flag
 * from the model passed in, while consuming writes it to the game master's current model.
 */
#include "story/FWSingleUseConditional.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"

QUORV_REGISTER_TYPE(FWSingleUseConditional, "FWSingleUseConditional", FWConditionalCommand)
{
    type.Field("flag", &FWSingleUseConditional::flag);
}

bool FWSingleUseConditional::InternalEvaluateThis(GameStateModel* model)
{
    if (model == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in FWSingleUseConditional->Evaluate(), GameStateModel was null when passed");
        return false;
    }
    return !model->GetFlag(flag);
}

void FWSingleUseConditional::Consume()
{
    const GameMaster* master = GameMaster::Instance();
    // Without a game master, state manager or current model, the flag stays as it was.
    if (master == nullptr || !master->m_gameStateManager)
        return;
    if (GameStateModel* model = master->m_gameStateManager->GetCurrentModel())
        model->SetFlag(flag, true);
}
