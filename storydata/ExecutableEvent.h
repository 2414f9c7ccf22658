#pragma once

#include <memory>

#include "story/FWExecutableCommand.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Runs one story command against the game state when the timeline crosses it. The command is
// stored inside the event and owned by it.
class ExecutableEvent : public DataEditor::MarkerEvent
{
    QUORV_TYPE(ExecutableEvent, DataEditor::MarkerEvent)

public:
    std::unique_ptr<FWExecutableCommand> executable;
};

}  // namespace PlotloomData
