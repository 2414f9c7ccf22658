#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuorvEngine {

// How a cue picks what it plays: one track, a track chosen by a selector's label, or a transition
// between tracks driven by a selector.
enum class ZaltAtomCueType : uint8_t
{
    kPlain,
    kSelectorSwitch,
    kTrackTransitionBySelector,
};

// A sound-control parameter a cue reacts to.
struct ZaltAtomSonvexInfo
{
    std::string name;
    uint32_t id = 0;
};

// The 3D part of a cue: attenuation distances and sound cone.
struct ZaltAtom3dInfo
{
    float minAttenuationDistance = 0;
    float maxAttenuationDistance = 0;
    float insideConeAngle = 0;
    float outsideConeAngle = 0;
};

// What a cue sheet says of one cue. A default record (id 0, length 0) stands for a cue not found.
struct ZaltAtomCueInfo
{
    int32_t id = 0;
    std::string name;
    ZaltAtomCueType type = ZaltAtomCueType::kPlain;
    int64_t length = 0;                  // milliseconds; negative: the cue never ends by itself
    std::vector<int64_t> blockLengths;   // milliseconds per block; empty: not block-sequenced
    ZaltAtom3dInfo pos3dInfo;
    std::vector<ZaltAtomSonvexInfo> sonvexes;
};

}  // namespace QuorvEngine
