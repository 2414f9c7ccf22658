#pragma once

#include "story/TriggerableObject.h"

namespace PlotloomData {
class Sequence;
}  // namespace PlotloomData

// A script step that plays or stops a behaviour sequence. The stored data names the tree node
// as its parent section, not the script step.
class BehaviorTimelineCommand : public PlotloomData::TriggerableObject
{
    QUORV_TYPE(BehaviorTimelineCommand, PlotloomData::TriggerableObject)

public:
    PlotloomData::Sequence* sequence = nullptr;
};
