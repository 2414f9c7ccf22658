#pragma once

#include "story/VOObject.h"

namespace PlotloomData {

// The voice line of a mode header. Its own section stores the clip again; it is the same member.
class ModeHeaderVOObject : public VOObject
{
    QUORV_TYPE(ModeHeaderVOObject, VOObject)

public:
};

}  // namespace PlotloomData
