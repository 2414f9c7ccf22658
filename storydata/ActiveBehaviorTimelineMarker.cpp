/*
 * Registers the marker's two pointers with reflection, each marked as an edit pointer. Both start
 * null, so a marker with nothing assigned names neither a sequence nor a camera.
 */
#include "storydata/ActiveBehaviorTimelineMarker.h"

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "story/Sequence.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActiveBehaviorTimelineMarker, "PlotloomData.ActiveBehaviorTimelineMarker", DataEditor::MarkerEvent)
{
    type.Field("sequence", &ActiveBehaviorTimelineMarker::sequence).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("cam", &ActiveBehaviorTimelineMarker::cam).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
