#include "actors/AnimationEvent.h"

#include "actors/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimationEvent, "PlotloomData.AnimationEvent", EngineData::MotionDataEvent)
{
    type.Field("animation", &AnimationEvent::animation).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("isLibrary", &AnimationEvent::isLibrary);
}

}  // namespace PlotloomData
