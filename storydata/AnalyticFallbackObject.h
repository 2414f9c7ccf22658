#pragma once

#include <memory>
#include <string>

#include "story/FWConditionalCommand.h"
#include "storydata/GameDataObject.h"

namespace BrimorData {

// A choice recorded for analytics when a scene ends without it, while its condition holds.
class AnalyticFallbackObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(AnalyticFallbackObject, PlotloomData::GameDataObject)

public:
    std::unique_ptr<FWConditionalCommand> fallbackCondition;
    std::string fallbackVariable;
    bool isMajorChoice = false;
};

}  // namespace BrimorData
