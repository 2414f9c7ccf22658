/*
 * Declares a game data record of four strings that adds no behaviour of its own to its base.
 */
#pragma once

#include <string>

#include "storydata/GameDataObject.h"

namespace BrimorData {

// A jukebox song.
class SongObject : public PlotloomData::GameDataObject
{
    QUORV_TYPE(SongObject, PlotloomData::GameDataObject)

public:
    std::string cueName;
    std::string sheetName;
    std::string songName;
    std::string artist;
};

}  // namespace BrimorData
