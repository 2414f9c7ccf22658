#include "storydata/MotionDataEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_TYPE(MotionDataEvent, "EngineData.MotionDataEvent", DataEditor::TimelineDurationEvent)
{
}

}  // namespace EngineData
