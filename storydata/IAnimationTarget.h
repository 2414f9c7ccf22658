#pragma once

#include <cstdint>
#include <string>

namespace DataEditor {

// Something the frame updater hands animation requests to (actors): one animation layer per call for
// the tick, then the clip states for a time.
class IAnimationTarget
{
public:
    virtual ~IAnimationTarget() = default;

    virtual void SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track,
                                  bool isLibrary) = 0;
    virtual void UpdateActiveAnimations(float time) = 0;
    virtual std::string GetUniqueID() const = 0;
};

}  // namespace DataEditor
