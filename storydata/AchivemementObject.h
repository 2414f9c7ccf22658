#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "story/FWConditionalCommand.h"
#include "storydata/GameDataObject.h"

class GameStateObjectModel;

namespace BrimorData {

// An achievement and the condition that unlocks it.
class AchivemementObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(AchivemementObject, PlotloomData::GameDataObject)

public:
    std::string idKey;
    std::unique_ptr<FWConditionalCommand> UnlockCondition;
    int32_t TrophyIndex = 0;
    std::vector<std::string> UnlockRelevantValues;
    int32_t AchievementIndex = 0;

    // Whether a change of that variable or item can unlock this achievement.
    bool CheckVariableRelevance(const GameStateObjectModel* changed) const;
    // A relevant change, and the unlock condition holds against the current game state.
    bool CheckAchievementAgainstGameState(const GameStateObjectModel* changed) const;
};

}  // namespace BrimorData
