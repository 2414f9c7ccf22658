#pragma once

#include <string>

#include "storydata/GameDataObject.h"

namespace BrimorData {
class MenuLevelObject;
}  // namespace BrimorData

namespace BrimorData {

// An episode of the catalogue: its title, key art and the menu scenes shown before and after it
// is finished. Its levels are its descendants.
class EpisodeObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(EpisodeObject, PlotloomData::GameDataObject)

public:
    std::string nameKey;
    std::string keyArt;
    MenuLevelObject* initialMenu = nullptr;
    MenuLevelObject* finishedEpisodeMenu = nullptr;
    std::string keyArtSmall;
};

}  // namespace BrimorData
