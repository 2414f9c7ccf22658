#pragma once

#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that ends the run it is met in and starts its script again one frame later.
class RestartObject : public TriggerableObject
{
    QUORV_TYPE(RestartObject, TriggerableObject)

public:
    bool Trigger() override;
    bool IsComplete() override { return true; }
};

}  // namespace PlotloomData
