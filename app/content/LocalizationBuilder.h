#pragma once

#include <string>

namespace BrimorContent {

// Builds the readable sheet sources into the packaged data folder:
//   SOURCE/<LANGUAGE CODE>/<sheet>.txt -> PACKAGED/Localization/<LANGUAGE CODE>/<sheet lower-cased>.lsb
// A language folder must be named exactly as its language code ("EN", "ES_MX"), since the game builds
// the path from that name. A missing SOURCE folder builds nothing.
bool BuildLocalization(const std::string& source, const std::string& packaged, std::string& error);

}  // namespace BrimorContent
