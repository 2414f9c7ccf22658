#pragma once

#include "storydata/ModeObject.h"

namespace PlotloomData {

// A cutscene mode: the timeline stretch that a sequence node plays.
class Sequence : public DataEditor::ModeObject
{
    QUORV_TYPE(Sequence, DataEditor::ModeObject)

public:
    bool cantSkip = false;
    // The story time at which the sequence starts, in seconds; set when the scene's timelines are laid
    // out, which comes with the timelines.
    float sequenceStartTime = 0.0f;
};

}  // namespace PlotloomData
