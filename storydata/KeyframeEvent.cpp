#include "storydata/KeyframeEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

QUORV_REGISTER_TYPE(KeyframeEvent, "DataEditor.KeyframeEvent", EngineData::MotionDataEvent)
{
}

}  // namespace DataEditor
