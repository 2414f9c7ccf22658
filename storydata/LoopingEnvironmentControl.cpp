/*
 * Holds one time value and pushes it to the looping-environment manager on each timeline update
 * inside the event's span; outside the span the manager is left alone.
 */
#include "storydata/LoopingEnvironmentControl.h"

#include <algorithm>

#include "effects/LoopingEnvironmentManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LoopingEnvironmentControl, "PlotloomData.LoopingEnvironmentControl",
                    DataEditor::TimelineDurationEvent)
{
    type.Property("normalizedTime", &LoopingEnvironmentControl::normalizedTime,
                  &LoopingEnvironmentControl::SetNormalizedTime);
}

void LoopingEnvironmentControl::SetNormalizedTime(float value)
{
    // The ends are included: 1.4 becomes 1, -0.2 becomes 0, and 1 stays 1.
    m_normalizedTime = std::clamp(value, 0.0f, 1.0f);
}

void LoopingEnvironmentControl::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    if (Active(info.CurrentTime))
        LoopingEnvironmentManager::SetNTimeOnCurrent(m_normalizedTime);
}

}  // namespace PlotloomData
