#pragma once

#include <string>

#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step that shows an action text.
class ActionObject : public TriggerableObject
{
    QUORV_TYPE(ActionObject, TriggerableObject)

public:
    std::string actionText;
    std::string localizationKey;
};

}  // namespace PlotloomData
