#pragma once

#include <memory>

#include "story/FWExecutableCommand.h"
#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that runs one story command.
class ExecutableObject : public TriggerableObject
{
    QUORV_TYPE(ExecutableObject, TriggerableObject)

public:
    std::unique_ptr<FWExecutableCommand> executable;

    // Runs the command against the current game state.
    bool Trigger() override;
    bool IsComplete() override { return true; }
    // The command belongs to the step's project.
    void PostLoadLate() override;
};

}  // namespace PlotloomData
