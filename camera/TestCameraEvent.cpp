/*
 * Registers the event under its namespace-qualified name, with no added fields.
 */
#include "camera/TestCameraEvent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(TestCameraEvent, "PlotloomData.TestCameraEvent", DataEditor::TimelineDurationEvent) {}

}  // namespace PlotloomData
