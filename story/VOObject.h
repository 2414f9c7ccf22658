#pragma once

#include "story/AudioObject.h"

namespace PlotloomData {

// A script step that plays a voice-over line.
class VOObject : public AudioObject
{
    QUORV_TYPE(VOObject, AudioObject)

public:
};

}  // namespace PlotloomData
