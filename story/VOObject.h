#pragma once

#include "story/AudioObject.h"

namespace PlotloomData {

// A script step that plays a voice-over line.
class VOObject : public AudioObject
{
    QUORV_TYPE(VOObject, AudioObject)

public:
    // A page, poster or message voice-over plays from the episode's poster sheet; otherwise a clip
    // named "..._M" is a monologue and any other a dialogue line.
    std::string GetSheet() override;
};

}  // namespace PlotloomData
