/*
 * Registers the look-at event with the reflection system so that its object, offset and spring
 * magnitude can be reached by name.
 */
#include "camera/CameraLookAtEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraLookAtEvent, "PlotloomData.CameraLookAtEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("lookAtObject", &CameraLookAtEvent::lookAtObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_offset", &CameraLookAtEvent::m_offset);
    // Both names lead to the same member, so a write through either one changes the other.
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("offset", &CameraLookAtEvent::m_offset), "m_offset");
    type.Field("springMagnitude", &CameraLookAtEvent::springMagnitude);
}

}  // namespace PlotloomData
