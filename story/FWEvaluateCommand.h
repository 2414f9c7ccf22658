#pragma once

#include <string>
#include <vector>

#include "story/FWExecutableCommand.h"

// A command that raises a list of story flags.
class FWEvaluateCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWEvaluateCommand, FWExecutableCommand)

public:
    std::vector<std::string> flags;
};
