#include "actors/AnimationEvent.h"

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
