#pragma once

#include <memory>

#include "story/FWConditionalCommand.h"
#include "story/TriggerableObject.h"

namespace PlotloomData {

// A script step whose children are walked only while its condition holds.
class ConditionalObject : public TriggerableObject
{
    QUORV_TYPE(ConditionalObject, TriggerableObject)

public:
    std::unique_ptr<FWConditionalCommand> conditional;
    bool m_active = true;
};

}  // namespace PlotloomData
