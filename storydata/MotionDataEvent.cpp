/*
 * Registers the motion type names and the event type. m_motionType is not registered as a field,
 * so loading through reflection leaves it at kAbsolute.
 */
#include "storydata/MotionDataEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace EngineData {

QUORV_REGISTER_ENUM(MotionDataEvent::MotionType, "EngineData.MotionDataEvent+MotionType")
{
    type.Add("kAbsolute", MotionDataEvent::MotionType::kAbsolute).Add("kRelative", MotionDataEvent::MotionType::kRelative);
}

QUORV_REGISTER_TYPE(MotionDataEvent, "EngineData.MotionDataEvent", DataEditor::TimelineDurationEvent)
{
}

}  // namespace EngineData
