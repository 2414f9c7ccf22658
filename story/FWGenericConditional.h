#pragma once

#include <string>

#include "story/FWConditionalCommand.h"

// Holds while a story flag is set.
class FWGenericConditional : public FWConditionalCommand
{
    QUORV_TYPE(FWGenericConditional, FWConditionalCommand)

public:
    std::string flag;
};
