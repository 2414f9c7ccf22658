#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ZaltAtomCueInfo.h"

namespace QuorvEngine {

// The cues of a cue sheet (".acb"), as our JSON manifest lists them:
//   { "cues": [ { "id": 1, "name": "HarbourWind", "kind": "plain" | "selectorSwitch" |
//                 "trackTransitionBySelector", "length": 10000, "blocks": [3000, 3000, 4000],
//                 "minDistance": 1, "maxDistance": 30, "insideConeAngle": 360, "outsideConeAngle": 360,
//                 "sonvexes": [ { "name": "Wind", "id": 0 } ] } ] }
struct ZaltAtomCueSheetData
{
    std::vector<ZaltAtomCueInfo> cues;

    const ZaltAtomCueInfo* Find(std::string_view name) const;
};

struct ZaltAtomGameVariableInfo
{
    std::string name;
    uint16_t id = 0;
};

// The middleware configuration (".acf"):
//   { "categories": ["Music", "VO", "SFX", "Ambient"],
//     "gameVariables": [ { "name": "Rain", "id": 0 } ],     (in index order)
//     "dspBusSettings": ["RedAroz"] }
struct ZaltAtomConfig
{
    std::vector<std::string> categories;
    std::vector<ZaltAtomGameVariableInfo> gameVariables;
    std::vector<std::string> dspBusSettings;
};

// Each reader returns false when the text is no manifest of its kind at all. A single entry that is
// unfit is left out, or its unfit value keeps the default, and every such finding is added to problems,
// so the content tool can refuse what the game would only warn about.
bool ReadCueSheetData(std::string_view text, ZaltAtomCueSheetData& out, std::vector<std::string>& problems);
bool ReadAtomConfig(std::string_view text, ZaltAtomConfig& out, std::vector<std::string>& problems);

}  // namespace QuorvEngine
