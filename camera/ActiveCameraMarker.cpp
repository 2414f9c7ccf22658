/*
 * Registers the marker, its two fields and its listener modes for reflection, so each can be found
 * by name.
 */
#include "camera/ActiveCameraMarker.h"

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(ActiveCameraMarker::ListenerMode, "PlotloomData.ActiveCameraMarker+ListenerMode")
{
    using E = ActiveCameraMarker::ListenerMode;
    type
        .Add("Camera", E::Camera)
        .Add("Character", E::Character);
}

QUORV_REGISTER_TYPE(ActiveCameraMarker, "PlotloomData.ActiveCameraMarker", DataEditor::MarkerEvent)
{
    // A plain pointer that the marker does not own; of the two fields, only this one carries the
    // edit mark.
    type.Field("cam", &ActiveCameraMarker::cam).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_listenerType", &ActiveCameraMarker::m_listenerType);
}

}  // namespace PlotloomData
