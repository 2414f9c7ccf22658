#include "actors/AnimateToSpotEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/LocatorInstance.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimateToSpotEvent, "PlotloomData.AnimateToSpotEvent", PlotloomData::AnimationEvent)
{
    type.Field("destination", &AnimateToSpotEvent::destination).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("origin", &AnimateToSpotEvent::origin).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
