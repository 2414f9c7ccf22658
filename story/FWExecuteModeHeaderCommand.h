#pragma once

#include "story/FWEvaluateCommand.h"

// A command that requests the current mode's header script.
class FWExecuteModeHeaderCommand : public FWEvaluateCommand
{
    QUORV_TYPE(FWExecuteModeHeaderCommand, FWEvaluateCommand)

protected:
    // Without keywords, the mode header is requested.
    void DoWithoutFlags() override { RequestModeHeader(); }
};
