#pragma once

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A collectable graffiti of a level; the node name is its story variable.
class LevelGraffitiVarObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(LevelGraffitiVarObject, PlotloomData::GameDataObject)

public:
};

}  // namespace BrimorData
