/*
 * Compares a story variable with a number or a second variable read from the game state model.
 * Both sides are first resolved to integers, then thisOp picks the comparison. Only the left side
 * gets special treatment for graffiti and photo variables, through LeftValue.
 */
#include "story/FWCompareCommand.h"

#include <algorithm>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "story/GameStateModel.h"

QUORV_REGISTER_ENUM(FWCompareCommand::eCompareOp, "FWCompareCommand+eCompareOp")
{
    type
        .Add("kGT", FWCompareCommand::eCompareOp::kGT)
        .Add("kGE", FWCompareCommand::eCompareOp::kGE)
        .Add("kLT", FWCompareCommand::eCompareOp::kLT)
        .Add("kLE", FWCompareCommand::eCompareOp::kLE)
        .Add("kEQ", FWCompareCommand::eCompareOp::kEQ)
        .Add("kNE", FWCompareCommand::eCompareOp::kNE);
}

QUORV_REGISTER_TYPE(FWCompareCommand, "FWCompareCommand", FWConditionalCommand)
{
    type.Field("thisOp", &FWCompareCommand::thisOp);
    type.Field("leftVariable", &FWCompareCommand::leftVariable);
    type.Field("rightVariable", &FWCompareCommand::rightVariable);
    type.Field("rightVal", &FWCompareCommand::rightVal);
}

bool FWCompareCommand::InternalEvaluateThis(GameStateModel* model)
{
    if (model == nullptr)
        return false;
    const int32_t left = LeftValue(*model);
    // A named right variable takes precedence over the number loaded into rightVal.
    if (!rightVariable.empty())
        rightVal = model->GetVal(rightVariable);
    const int32_t right = rightVal;
    switch (thisOp)
    {
    case eCompareOp::kGT: return left > right;
    case eCompareOp::kGE: return left >= right;
    case eCompareOp::kLT: return left < right;
    case eCompareOp::kLE: return left <= right;
    case eCompareOp::kEQ: return left == right;
    case eCompareOp::kNE: return left != right;
    }
    return false;
}

// Graffiti and photo variables are left alone by checkpoints; until the float store says the player
// really did one in this playthrough, it counts as not done.
int32_t FWCompareCommand::LeftValue(const GameStateModel& model) const
{
    // Both tests must pass: a name on the ignore list that is neither graffiti nor photo is read
    // normally. The float store is asked with the upper-cased name, while GetVal gets the name as
    // written. For example, a listed photo variable without a float entry gives 0, so kEQ against
    // 0 holds whatever GetVal would return.
    if (model.IgnoreListContainsName(leftVariable) && IsCheckpointIgnoredCollectable(leftVariable))
        return model.HasFloatDictValue(QuorvEngine::ToUpperInvariant(leftVariable)) ? model.GetVal(leftVariable) : 0;
    return model.GetVal(leftVariable);
}

bool FWCompareCommand::IsCheckpointIgnoredCollectable(std::string_view name)
{
    // Both lists are searched with the lower-cased name, so a match relies on their entries being
    // lower case. The photo list needs no game master; without one, graffiti names are not
    // recognised.
    const std::string lower = QuorvEngine::ToLowerInvariant(name);
    if (std::find(GameStateModel::c_E4PHOTOS.begin(), GameStateModel::c_E4PHOTOS.end(), lower) != GameStateModel::c_E4PHOTOS.end())
        return true;
    const GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_gameDataManager)
        return false;
    const std::vector<std::string>& graffiti = master->m_gameDataManager->graffitiStrings();
    return std::find(graffiti.begin(), graffiti.end(), lower) != graffiti.end();
}
