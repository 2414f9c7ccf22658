#pragma once

#include <string>

#include "storydata/TimelineDurationEvent.h"

namespace PlotloomData {

// An authoring note on the timeline.
class NoteEvent : public DataEditor::TimelineDurationEvent
{
    QUORV_TYPE(NoteEvent, DataEditor::TimelineDurationEvent)

public:
    std::string noteText;
};

}  // namespace PlotloomData
