#include "storydata/ExecutableEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ExecutableEvent, "PlotloomData.ExecutableEvent", DataEditor::MarkerEvent)
{
    type.Field("executable", &ExecutableEvent::executable);
}

}  // namespace PlotloomData
