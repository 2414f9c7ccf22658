/*
 * Registers the transition's fade colour and fade value with the reflection system, under the
 * names of the members themselves.
 */
#include "camera/CameraTransitionEvent.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraTransitionEvent, "PlotloomData.CameraTransitionEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("fadeColor", &CameraTransitionEvent::fadeColor);
    type.Field("fadeValue", &CameraTransitionEvent::fadeValue);
}

}  // namespace PlotloomData
