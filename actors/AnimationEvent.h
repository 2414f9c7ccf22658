#pragma once

#include "storydata/IAnimationEvent.h"
#include "storydata/MotionDataEvent.h"

namespace PlotloomData {

class Animation;

// Plays an animation on its actor over a span; its blend is the duration event's.
class AnimationEvent : public EngineData::MotionDataEvent, public DataEditor::IAnimationEvent
{
    QUORV_TYPE(AnimationEvent, EngineData::MotionDataEvent)

public:
    // Root-motion curves hold centimetres; strides are read in metres.
    static constexpr float c_strideScalar = 0.01f;

    enum class Axis : int32_t
    {
        AXIS_X = 0,
        AXIS_Y = 1,
        AXIS_Z = 2,
    };

    Animation* animation = nullptr;
    bool isLibrary = false;

    // The clip's name, empty without an animation.
    const std::string& GetAnimationName() const override;
    // The animation's playback speed; 1 without an animation.
    float GetAnimationTimeScalar() const override;
    // The index of the event's track; 0 without one.
    int32_t GetAnimationTrackIndex() const override;
    bool IsAnimationLibrary() const override { return isLibrary; }
    // The event's cross-fade.
    float GetAnimationWeight() const override { return m_crossFade; }
    bool Active(float sceneTime) const override { return TimelineDurationEvent::Active(sceneTime); }
    bool Enabled() const override { return enabled(); }

    // The root's travel along the axis over one play of the clip, in metres: 0 without an animation or
    // without that axis's curve. Without root-motion data, or for a value that is not finite, false with
    // the reason in error.
    bool GetAnimationStride(Axis axis, float& stride, const char*& error) const;
    // The frame of the story's 30 per second the event stands at on its timeline, halves to even.
    int32_t CurrentFrame() const;
    // The frame for a time: the whole span past the end, 0 up to the start, else within one duration.
    int32_t FrameAt(float time) const;

    // Loading fills the owning actor's animation list with the event's clip, on the event's track.
    void PostLoadLate() override;
    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;

protected:
    // Shared by the stretched variants: playing the clip scalar times as fast covers the distance over
    // the event. False (scalar kept) without a clip, a stride or a span; a stride failure is logged once.
    bool ScalarForDistance(float distance, float& scalar) const;

private:
    void RegisterClip();
    mutable bool m_strideErrorLogged = false;
};

}  // namespace PlotloomData
