#pragma once

#include <string>

namespace BrimorContent {

// Checks every middleware manifest in the packaged folder: cue sheets (".acb", each with its ".awb"
// beside it), configurations (".acf") and movies (".usm"). The game would read an unfit entry with
// defaults and only warn; the build refuses it instead, naming the file and the first finding.
bool CheckMiddlewareManifests(const std::string& packaged, std::string& error);

}  // namespace BrimorContent
