/*
 * Registers the step's behaviour and target as references to other objects, and triggers by asking
 * the target to change over. The step does not wait for the behaviour to run its course.
 */
#include "story/BehaviorObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(BehaviorObject, "PlotloomData.BehaviorObject", TriggerableObject)
{
    type.Field("behavior", &BehaviorObject::behavior).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("target", &BehaviorObject::target).Mark(std::string(DataEditor::EditPointer::c_name));
}

bool BehaviorObject::Trigger() { return target != nullptr && target->AttemptChangeToBehavior(behavior, 0.0f, false); }

}  // namespace PlotloomData
