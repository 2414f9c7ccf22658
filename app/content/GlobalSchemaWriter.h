#pragma once

#include <string>

namespace BrimorContent {

// Writes the global schema file ("FablewickData.pbl") into the packaged data folder: the game's class
// numbering and property tables, from the same generated numbering the game's object reader carries.
bool WriteGlobalSchema(const std::string& packagedFolder, std::string& error);

}  // namespace BrimorContent
