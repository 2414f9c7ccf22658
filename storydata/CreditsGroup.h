#pragma once

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A group of credits lines; the lines are its children.
class CreditsGroup : public PlotloomData::GameDataObject
{
    QUORV_TYPE(CreditsGroup, PlotloomData::GameDataObject)

public:
};

}  // namespace BrimorData
