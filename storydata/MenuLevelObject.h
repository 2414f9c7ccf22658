#pragma once

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A menu scene; its lower-cased node name names the menu bundle.
class MenuLevelObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(MenuLevelObject, PlotloomData::GameDataObject)

public:
};

}  // namespace BrimorData
