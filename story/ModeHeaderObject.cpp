#include "story/ModeHeaderObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(ModeHeaderObject, "PlotloomData.ModeHeaderObject", EntryObject) {}

// Hint ambients come with the story graph's entry scripts; until then there is none to stop.
void ModeHeaderObject::HandleAmbientForLevelReload() { CallRecorder::Record("ModeHeaderObject.HandleAmbientForLevelReload"); }

}  // namespace PlotloomData
