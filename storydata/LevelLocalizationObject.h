#pragma once

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A localisation sheet a level needs; the sheet name is the node name.
class LevelLocalizationObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(LevelLocalizationObject, PlotloomData::GameDataObject)

public:
};

}  // namespace BrimorData
