#pragma once

#include <cstdint>
#include <string>

namespace DataEditor {

// An event that plays an animation on its target (animation events): what the frame updater hands on
// to the target for one layer.
class IAnimationEvent
{
public:
    virtual ~IAnimationEvent() = default;

    virtual const std::string& GetAnimationName() const = 0;
    virtual float GetAnimationTimeScalar() const = 0;
    virtual int32_t GetAnimationTrackIndex() const = 0;
    virtual bool IsAnimationLibrary() const = 0;
    virtual float GetAnimationWeight() const = 0;
    virtual bool Active(float sceneTime) const = 0;
    virtual bool Enabled() const = 0;
};

}  // namespace DataEditor
