#include "timeline/BehaviorTimelineEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorTimelineEvent, "PlotloomCommon.BehaviorTimelineEvent", DataEditor::MarkerEvent)
{
    type.Field("behavior", &BehaviorTimelineEvent::behavior).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("noBlendPlayNow", &BehaviorTimelineEvent::noBlendPlayNow);
    type.Field("setAsDefaultIdle", &BehaviorTimelineEvent::setAsDefaultIdle);
    type.Field("doBlendOutNow", &BehaviorTimelineEvent::doBlendOutNow);
}

}  // namespace PlotloomCommon
