#include "timeline/BehaviorEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/DataObjectHooks.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObject.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorEvent, "PlotloomCommon.BehaviorEvent", DataEditor::EditableDataObjectTreed)
{
    type.Field("behavior", &BehaviorEvent::behavior).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("target", &BehaviorEvent::target).Mark(std::string(DataEditor::EditPointer::c_name));
}

namespace {

// Every behaviour event under the node that names both a behaviour and a target sets that behaviour up
// on its target.
void SetupBehaviorEvents(DataEditor::EditableDataObjectTreed& node, std::vector<BehaviorEvent*>& events)
{
    node.GetChildrenOfType(events);
    for (BehaviorEvent* event : events)
        if (event->behavior != nullptr && event->target != nullptr)
            event->target->SetupActorBehaviorComponent(event->behavior, true);
}

// The data-object core reaches the behaviour events through its hook, installed when the game starts.
[[maybe_unused]] const bool s_hookInstalled = [] {
    DataEditor::DataObjectHooks::SetSetupBehaviorEvents(&SetupBehaviorEvents);
    return true;
}();

}  // namespace

}  // namespace PlotloomCommon
