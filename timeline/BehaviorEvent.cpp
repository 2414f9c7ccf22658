#include "timeline/BehaviorEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorEvent, "PlotloomCommon.BehaviorEvent", DataEditor::EditableDataObjectTreed)
{
    type.Field("behavior", &BehaviorEvent::behavior).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("target", &BehaviorEvent::target).Mark(std::string(DataEditor::EditPointer::c_name));
}

}  // namespace PlotloomCommon
