#pragma once

#include <string>

#include "story/FWConditionalCommand.h"

// Holds until its flag has been consumed once.
class FWSingleUseConditional : public FWConditionalCommand
{
    QUORV_TYPE(FWSingleUseConditional, FWConditionalCommand)

public:
    std::string flag;
};
