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
};

}  // namespace PlotloomData
