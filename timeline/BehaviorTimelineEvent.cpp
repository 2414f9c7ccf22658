/*
 * Hands a behaviour to the marker's owner in two stages: SetupBehaviorComponents prepares it on
 * the owner, and Started later switches to it or stores it as the actor's idle behaviour. Both do
 * nothing beyond the base call when the owner is not a scene object.
 */
#include "timeline/BehaviorTimelineEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "actors/ActorInstance.h"
#include "story/Sequence.h"
#include "storydata/SceneObject.h"
#include "timeline/FWActorBehaviorComponent.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(BehaviorTimelineEvent, "PlotloomCommon.BehaviorTimelineEvent", DataEditor::MarkerEvent)
{
    type.Field("behavior", &BehaviorTimelineEvent::behavior).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("noBlendPlayNow", &BehaviorTimelineEvent::noBlendPlayNow);
    type.Field("setAsDefaultIdle", &BehaviorTimelineEvent::setAsDefaultIdle);
    type.Field("doBlendOutNow", &BehaviorTimelineEvent::doBlendOutNow);
}

void BehaviorTimelineEvent::SetupBehaviorComponents()
{
    MarkerEvent::SetupBehaviorComponents();
    if (DataEditor::SceneObject* owner = ownerAsSceneObject(); owner != nullptr && behavior != nullptr)
        owner->SetupActorBehaviorComponent(behavior, true);
}

void BehaviorTimelineEvent::Started()
{
    MarkerEvent::Started();
    DataEditor::SceneObject* owner = ownerAsSceneObject();
    if (owner == nullptr)
        return;
    // An actor that only takes a new idle behaviour stops here; either of the other two flags also
    // makes it switch at once. An owner that is not an actor falls through to the switch.
    if (setAsDefaultIdle)
        if (auto* actor = QuorvEngine::AsRegistered<PlotloomData::ActorInstance>(owner))
        {
            actor->idleBehaviorComponent = behavior;
            if (!doBlendOutNow && !noBlendPlayNow)
                return;
        }
    // The blend-out time is what remains of the sequence: an end at 20 and an event at 17 give 3.
    // It stays 0 outside a sequence or with noBlendPlayNow.
    float blendOutTime = 0.0f;
    if (const auto* sequence = QuorvEngine::AsRegistered<PlotloomData::Sequence>(mode); sequence != nullptr && !noBlendPlayNow)
        blendOutTime = sequence->sequenceEndTime - activeStartTime();
    owner->AttemptChangeToBehavior(behavior, blendOutTime, noBlendPlayNow);
}

}  // namespace PlotloomCommon
