#include "storydata/LoopingEnvironmentControl.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(LoopingEnvironmentControl, "PlotloomData.LoopingEnvironmentControl",
                    DataEditor::TimelineDurationEvent)
{
    type.Property("normalizedTime", &LoopingEnvironmentControl::normalizedTime,
                  &LoopingEnvironmentControl::SetNormalizedTime);
}

}  // namespace PlotloomData
