/*
 * Declares the command that hands its text key to the model as the current objective.
 */
#pragma once

#include <cstdint>
#include <string>

#include "story/FWExecutableCommand.h"

// Sets the current objective text.
class FWSetObjectiveCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWSetObjectiveCommand, FWExecutableCommand)

public:
    std::string textKey;
    int32_t objectiveIndex = 0;

    void Do(GameStateModel* model) override;
};
