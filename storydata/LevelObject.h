#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/GameDataObject.h"

namespace BrimorData {

// One scene of an episode. Its localisation sheets and graffiti are its children.
class LevelObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(LevelObject, PlotloomData::GameDataObject)

public:
    enum class eLocation : int32_t
    {
        None = 0,
        Overlook = 1,
        Mill = 2,
        Junkyard = 3,
        SeldaneHouse = 4,
        Hospital = 5,
        HarnetHouse = 6,
        Campus = 7,
        DramaLab = 8,
        Stageplay = 9,
        Dorms = 10,
        Upstairs = 11,
        Attic = 12,
        Backyard = 13,
        Downstairs = 14,
    };
    QUORV_DECLARE_NESTED_TYPE(eLocation)

    std::string nameKey;
    std::string keyArt;
    std::string descriptionKey;
    eLocation location = eLocation::None;
    int32_t highFPS = 0;
};

}  // namespace BrimorData
