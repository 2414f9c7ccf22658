#pragma once

#include <string>

#include "story/FWConditionalCommand.h"

// Holds until its flag has been consumed once.
class FWSingleUseConditional : public FWConditionalCommand
{
    QUORV_TYPE(FWSingleUseConditional, FWConditionalCommand)

public:
    std::string flag;

    // Holds while its flag is not set.
    bool InternalEvaluateThis(GameStateModel* model) override;
    // Sets the flag on the current model, so the condition holds no more.
    void Consume() override;
};
