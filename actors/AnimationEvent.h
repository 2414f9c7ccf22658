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
    Animation* animation = nullptr;
    bool isLibrary = false;

    // The clip's name, empty without an animation.
    const std::string& GetAnimationName() const override;
    // The animation's playback speed; 1 without an animation.
    float GetAnimationTimeScalar() const override;
    // The index of the event's track; 0 without one.
    int32_t GetAnimationTrackIndex() const override;
    bool IsAnimationLibrary() const override { return isLibrary; }

    // Loading fills the owning actor's animation list with the event's clip, on the event's track.
    void PostLoadLate() override;
    void PostCreate() override;
    void PropertyChanged(const std::string& propertyName) override;

private:
    void RegisterClip();
};

}  // namespace PlotloomData
