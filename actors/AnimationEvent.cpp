/*
 * Supplies the clip name, speed, track and frame for an animation played over a span of the story
 * timeline. Loading, creation and property edits lead to RegisterClip, which hands the event to
 * its owning actor. The stride and distance helpers serve derived events that fit the playback
 * speed to a distance.
 */
#include "actors/AnimationEvent.h"

#include "actors/ActorInstance.h"
#include "actors/Animation.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "foundation/output/Output.h"
#include "timeline/AnimCurveData.h"
#include "timeline/RootMotionData.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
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
    // A static empty string, because the method returns a reference that must outlive the call.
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

// Does nothing until the owner is an ActorInstance and both animation and track are set. An event
// that is created incomplete is registered later, through PropertyChanged, when the last of the
// two is assigned.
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

bool AnimationEvent::GetAnimationStride(Axis axis, float& stride, const char*& error) const
{
    // Set before the checks, so stride is defined on failure too. The error text is written only
    // when the result is false.
    stride = 0.0f;
    if (animation == nullptr)
        return true;
    EngineData::RootMotionData* motion = animation->rootMotionData.get();
    if (motion == nullptr)
    {
        error = "animation or animation.rootMotionData is null";
        return false;
    }
    DataEditor::AnimCurveData* curve = axis == Axis::AXIS_X ? motion->transX.get() : axis == Axis::AXIS_Y ? motion->transY.get() : motion->transZ.get();
    if (curve == nullptr)
        return true;
    QuorvEngine::AnimationClip* clip = animation->clip();
    // The curve's value at the end of the clip is taken as the whole travel. While no clip is
    // loaded the curve is read at time 0. A value of 150 centimetres gives a stride of 1.5 metres.
    const float value = curve->EvaluateCurve(clip != nullptr ? clip->length : 0.0f);
    if (!std::isfinite(value))
    {
        error = "value from curve is NaN or infinity";
        return false;
    }
    stride = value * c_strideScalar;
    return true;
}

bool AnimationEvent::ScalarForDistance(float distance, float& scalar) const
{
    float stride = 0.0f;
    const char* error = nullptr;
    // Only forward travel along Z counts towards the distance.
    if (!GetAnimationStride(Axis::AXIS_Z, stride, error))
    {
        if (!m_strideErrorLogged)
            CommonTools::Output::ErrorMsg(error);
        m_strideErrorLogged = true;
        return false;
    }
    QuorvEngine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr;
    if (stride == 0.0f || clip == nullptr || clip->length <= 0.0f || duration <= 0.0f)
        return false;
    // Plays needed, divided by plays that fit at normal speed. For a distance of 6, a stride of
    // 1.5, a clip of 1 second and a duration of 2 seconds, 4 plays are needed and 2 fit, so the
    // scalar is 2.
    const float result = distance / stride / (duration / clip->length);
    if (!std::isfinite(result))
        return false;
    scalar = result;
    return true;
}

int32_t AnimationEvent::FrameAt(float time) const
{
    float frame;
    // The end is tested first, with a millisecond of tolerance, because fmod would turn a full
    // duration back into frame 0. With start 2 and duration 1.5, time 2.75 gives 22.5, rounded to
    // frame 22, and the end gives frame 45.
    if (time >= endTime() - 0.001f)
        frame = duration * 30.0f;
    else if (time <= startTime + 0.001f || duration <= 0.0f)
        frame = 0.0f;
    else
        frame = std::fmod(time - startTime, duration) * 30.0f;
    // The default rounding mode rounds halves to even.
    return static_cast<int32_t>(std::nearbyint(frame));
}

int32_t AnimationEvent::CurrentFrame() const
{
    // Without a timeline for the event's mode, the time counts as 0.
    const ::Timeline* timeline = TimelineManager::GetTimeline(mode);
    return FrameAt(timeline != nullptr ? timeline->CurrentTime() : 0.0f);
}

}  // namespace PlotloomData
