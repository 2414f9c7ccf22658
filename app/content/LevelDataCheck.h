#pragma once

#include <functional>
#include <string>

namespace BrimorContent {

// The story data each level bundle's folder under the packaged sources lists in its "stManifest.txt",
// checked as the game will read it: each JSON-form entry must be valid JSON, every "$type" must name a
// class the game knows, and every pointer must find its object among the level's own entries or the
// game's data that stays loaded (the ".et.txt" files under "Data"). The first fault found goes to error
// with the file and the place (offset, line and column) or the id that is missing. A bundle without a
// manifest is no level and passes; entries the folder does not hold are left to the game.
bool CheckLevels(const std::string& streamingAssetsSource, std::string& error);

// Reads the story data a level bundle's folder lists into the registry, as the game reads it, hands
// it to use, and takes it out of the registry again. False with the error when the data cannot be read
// whole or use answers false; a folder without a manifest holds no level and use is not called.
bool WithLevelData(const std::string& bundleFolder, const std::function<bool(std::string& error)>& use, std::string& error);

}  // namespace BrimorContent
