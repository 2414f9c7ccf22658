#pragma once

#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that restarts from the last checkpoint.
class RestartObject : public TriggerableObject
{
    QUORV_TYPE(RestartObject, TriggerableObject)

public:
};

}  // namespace PlotloomData
