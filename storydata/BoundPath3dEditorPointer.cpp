/*
 * Registers the component without fields, so its Editor pointer is not reflected.
 */
#include "storydata/BoundPath3dEditorPointer.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(BoundPath3dEditorPointer, "PlotloomData.BoundPath3dEditorPointer", QuorvEngine::Component) {}

}  // namespace PlotloomData
