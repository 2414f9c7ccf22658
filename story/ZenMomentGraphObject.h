#pragma once

#include <cstdint>
#include <string>

#include "story/SequenceGraphObject.h"

namespace BrimorData::GraphObjects {

// A looping sequence the player leaves when ready.
class ZenMomentGraphObject : public PlotloomData::GraphObjects::SequenceGraphObject
{
    QUORV_TYPE(ZenMomentGraphObject, PlotloomData::GraphObjects::SequenceGraphObject)

public:
    int32_t numLoops = 0;
    float fadeTime = 0.0f;
    float maxTime = 0.0f;
    std::string m_zenMessage = "Leave";
};

}  // namespace BrimorData::GraphObjects
