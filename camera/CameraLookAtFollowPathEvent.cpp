#include "camera/CameraLookAtFollowPathEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraLookAtFollowPathEvent, "PlotloomData.CameraLookAtFollowPathEvent",
                    DataEditor::TimelineDurationEvent)
{
    type.Field("pathToFollow", &CameraLookAtFollowPathEvent::pathToFollow)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
