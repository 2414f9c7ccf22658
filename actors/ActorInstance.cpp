#include "actors/ActorInstance.h"

#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "foundation/util/CallRecorder.h"
#include "story/DialogObject.h"
#include "storydata/DialogEvent.h"
#include "timeline/TimelineManager.h"
#include "timeline/FWActorBehaviorComponent.h"
#include "timeline/KeyedProperty.h"

#include <algorithm>

#include <fmt/format.h>

namespace PlotloomData {

QUORV_REGISTER_TYPE(ActorInstance, "PlotloomData.ActorInstance", DataEditor::SceneObject)
{
    type.Field("actor", &ActorInstance::actor).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("neutralAnimation", &ActorInstance::neutralAnimation)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("m_speechNeutralPoseStrength", &ActorInstance::m_speechNeutralPoseStrength);
    type.Property("blinkMinTime", &ActorInstance::blinkMinTime, &ActorInstance::SetBlinkMinTime);
    type.Property("blinkMaxTime", &ActorInstance::blinkMaxTime, &ActorInstance::SetBlinkMaxTime);
    type.Property("eyeNervousness", &ActorInstance::eyeNervousness, &ActorInstance::SetEyeNervousness);
    type.Property("enableDart", &ActorInstance::enableDart, &ActorInstance::SetEnableDart);
    type.Property("enableBlink", &ActorInstance::enableBlink, &ActorInstance::SetEnableBlink);
    type.Field("m_isMainCharacter", &ActorInstance::m_isMainCharacter);
    type.Field("idleBehaviorComponent", &ActorInstance::idleBehaviorComponent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("idleUpdateOnStartOverride", &ActorInstance::idleUpdateOnStartOverride);
    type.Field("defaultDialogBehaviorComponent", &ActorInstance::defaultDialogBehaviorComponent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
    // The stored field, for the readers; the data formats go through the property.
    type.Field("m_currentLookAtEvent", &ActorInstance::m_currentLookAtEvent).NonPublicSetter();
    type.Property("currentLookAtEvent", &ActorInstance::currentLookAtEvent, &ActorInstance::SetCurrentLookAtEvent)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

void ActorInstance::GetValueFromAvailableBlend(float blend, DataEditor::Keyframe::KeyedProperty* kp,
                                               DataEditor::Keyframe::KPValue& value)
{
    if (kp != nullptr && (kp->m_propertyName == "lookAt" || kp->m_propertyName == "emotionWeight"))
        return;
    SceneObject::GetValueFromAvailableBlend(blend, kp, value);
}

void ActorInstance::SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track,
                                     bool isLibrary)
{
    auto layer = std::find_if(m_animationLayers.begin(), m_animationLayers.end(),
                              [track](const AnimationLayer& held) { return held.track == track; });
    if (layer == m_animationLayers.end())
        layer = m_animationLayers.insert(m_animationLayers.end(), AnimationLayer{});
    layer->name = name;
    layer->relativeTime = relativeTime;
    layer->weight = weight;
    layer->track = track;
    layer->isLibrary = isLibrary;
}

void ActorInstance::HandleDialogObject(DialogObject* dialogObject, float time)
{
    if (CallRecorder::IsRecording() && dialogObject != nullptr)
        CallRecorder::Record(fmt::format("ActorInstance.HandleDialogObject {} {} {:.3f}", nodeName, dialogObject->nodeName, time));
}

void ActorInstance::ResetAnimTransform() { CallRecorder::Record("ActorInstance.ResetAnimTransform " + nodeName); }

void ActorInstance::AddNonActiveDialogEvent(DialogEvent* dialogEvent)
{
    if (dialogEvent == nullptr)
        return;
    Timeline* timeline = TimelineManager::GetTimeline(dialogEvent->mode);
    if (timeline == nullptr || dialogEvent->activeEndTime() >= timeline->CurrentTime())
        return;
    if (m_nonActiveDialogEvent == nullptr || dialogEvent->activeEndTime() > m_nonActiveDialogEvent->activeEndTime())
        m_nonActiveDialogEvent = dialogEvent;
}

}  // namespace PlotloomData
