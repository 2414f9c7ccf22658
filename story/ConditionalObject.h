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

    // The walk decides about a condition; the step itself is never produced or waited for.
    bool Trigger() override { return true; }
    bool IsComplete() override { return true; }
    bool IncludeInTraversal() override { return false; }
    // The condition belongs to the step's project.
    void PostLoadLate() override;
};

}  // namespace PlotloomData
