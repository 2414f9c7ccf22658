/*
 * Decides whether a game-state change unlocks an achievement, comparing names first and evaluating
 * the condition only for a relevant change.
 */
#include "storydata/AchivemementObject.h"

#include <algorithm>
#include <string>

#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateVariableModel.h"

namespace BrimorData {

QUORV_REGISTER_TYPE(AchivemementObject, "BrimorData.AchivemementObject", PlotloomData::GameDataObject)
{
    type.Field("idKey", &AchivemementObject::idKey);
    type.Field("UnlockCondition", &AchivemementObject::UnlockCondition);
    type.Field("TrophyIndex", &AchivemementObject::TrophyIndex);
    type.Field("UnlockRelevantValues", &AchivemementObject::UnlockRelevantValues);
    type.Field("AchievementIndex", &AchivemementObject::AchievementIndex);
}

// Matches the changed entry's name against the listed names without regard to case, so "HasKey"
// matches "haskey". A null change, or one that is neither variable nor item, is not relevant,
// since both casts give null.
bool AchivemementObject::CheckVariableRelevance(const GameStateObjectModel* changed) const
{
    std::string_view name;
    if (const auto* variable = dynamic_cast<const GameStateVariableModel*>(changed))
        name = variable->Name();
    else if (const auto* item = dynamic_cast<const GameStateItemModel*>(changed))
        name = item->Name();
    else
        return false;
    // Compared in place: a change notice walks every record, and must not allocate for it.
    return std::any_of(UnlockRelevantValues.begin(), UnlockRelevantValues.end(),
                       [name](const std::string& relevant) { return QuorvEngine::EqualsIgnoreCase(relevant, name); });
}

bool AchivemementObject::CheckAchievementAgainstGameState(const GameStateObjectModel* changed) const
{
    // An empty list of relevant values means that no change unlocks the achievement, even if its
    // condition holds. The evaluation comes last, so unrelated changes never reach it.
    if (!UnlockCondition || UnlockRelevantValues.empty() || !CheckVariableRelevance(changed))
        return false;
    const GameMaster* master = GameMaster::Instance();
    // The condition is lent as a raw pointer and stays owned by this record. Without a state
    // manager the answer is false.
    return master != nullptr && master->m_gameStateManager && master->m_gameStateManager->EvaluateConditional(UnlockCondition.get());
}

}  // namespace BrimorData
