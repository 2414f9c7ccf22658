#pragma once

#include <cstdint>
#include <string>

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A wardrobe outfit: the value of the outfit variable it stands for and its character bundle.
class OutfitObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(OutfitObject, PlotloomData::GameDataObject)

public:
    std::string nameKey;
    std::string keyArt;
    int32_t variableValue = 0;
    std::string bundleName;
    bool dlc = false;
    std::string optionalVarName;
};

}  // namespace BrimorData
