#include "storydata/FollowPathEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(FollowPathEvent, "PlotloomData.FollowPathEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("pathToFollow", &FollowPathEvent::pathToFollow).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("rotateToTangent", &FollowPathEvent::rotateToTangent);
}

}  // namespace PlotloomData
