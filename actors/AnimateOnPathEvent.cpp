#include "actors/AnimateOnPathEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimateOnPathEvent, "PlotloomData.AnimateOnPathEvent", PlotloomData::AnimationEvent)
{
    type.Field("curve", &AnimateOnPathEvent::curve).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomData
