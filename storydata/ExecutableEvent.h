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

    // Only a keyword command naming "room" runs while the story graph fast-forwards: audio rooms must
    // end up as the story left them.
    bool evaluateDuringSkip() const override;
    // Runs the command, except for one before the continuous out-point of a sequence that is looping
    // its continuous part: that one ran when the sequence first played it.
    void Started() override;
    // The command resolves its names in the event's project.
    void PostLoadLate() override;
};

}  // namespace PlotloomData
