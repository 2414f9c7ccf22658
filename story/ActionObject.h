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

    // Hands the text to the nearest entry script, which routes it to its screen.
    bool Trigger() override;
    bool IsComplete() override { return true; }
};

}  // namespace PlotloomData
