/*
 * Registers the fields of the point-at timeline event for reflection.
 */
#include "actors/PointAtEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(PointAtEvent, "PlotloomData.PointAtEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("lookAtObject", &PointAtEvent::lookAtObject).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_offset", &PointAtEvent::m_offset);
    // A second entry for the same member, so a value set as "offset" or as "m_offset" lands in one
    // place. The alias mark ties it to the first name.
    ProtoBufLike::ProtoAliasAttribute::MarkOn(type.Field("offset", &PointAtEvent::m_offset), "m_offset");
    type.Field("springMagnitude", &PointAtEvent::springMagnitude);
}

}  // namespace PlotloomData
