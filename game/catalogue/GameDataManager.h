#pragma once

#include <vector>

#include "game/content/DLCManagerBase.h"

// The game's catalogue of episodes, levels, outfits, achievements, songs and videos. A plain object
// created by the game master and initialised at its start. Reading the catalogue script and applying
// save data come with the catalogue itself.
class GameDataManager
{
public:
    GameDataManager();

    // Reads the catalogue. Called once by the game master.
    void Initialize();
    // Registers newly installed packages; false (keep offering them) until both the catalogue and
    // save data are in.
    bool OnDLCInstalled(const std::vector<DLCManagerBase::DLCPackageInfo*>& packages);

};
