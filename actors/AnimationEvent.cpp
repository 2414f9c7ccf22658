#include "actors/AnimationEvent.h"

#include "actors/ActorInstance.h"
#include "actors/Animation.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/SceneObjectEventTrack.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(AnimationEvent, "PlotloomData.AnimationEvent", EngineData::MotionDataEvent)
{
    type.Field("animation", &AnimationEvent::animation).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("isLibrary", &AnimationEvent::isLibrary);
}

}  // namespace PlotloomData

namespace PlotloomData {

const std::string& AnimationEvent::GetAnimationName() const
{
    static const std::string s_none;
    return animation != nullptr ? animation->clipName : s_none;
}

float AnimationEvent::GetAnimationTimeScalar() const
{
    return animation != nullptr ? animation->m_animSpeed : 1.0f;
}

int32_t AnimationEvent::GetAnimationTrackIndex() const
{
    return track != nullptr ? track->index : 0;
}

}  // namespace PlotloomData

namespace PlotloomData {

void AnimationEvent::RegisterClip()
{
    auto* actor = QuorvEngine::AsRegistered<ActorInstance>(owner());
    if (actor != nullptr && animation != nullptr && track != nullptr)
        actor->AddClip(this);
}

void AnimationEvent::PostLoadLate()
{
    MotionDataEvent::PostLoadLate();
    RegisterClip();
}

void AnimationEvent::PostCreate()
{
    MotionDataEvent::PostCreate();
    RegisterClip();
}

void AnimationEvent::PropertyChanged(const std::string& propertyName)
{
    MotionDataEvent::PropertyChanged(propertyName);
    if (propertyName == "animation" || propertyName == "track")
        RegisterClip();
}

}  // namespace PlotloomData
