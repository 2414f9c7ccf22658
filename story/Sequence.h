#pragma once

#include "storydata/ModeObject.h"

namespace PlotloomData {

// A cutscene mode: the timeline stretch that a sequence node plays.
class Sequence : public DataEditor::ModeObject
{
    QUORV_TYPE(Sequence, DataEditor::ModeObject)

public:
    bool cantSkip = false;
};

}  // namespace PlotloomData
