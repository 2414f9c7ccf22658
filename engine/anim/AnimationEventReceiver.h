#pragma once

#include <cstdint>
#include <string_view>

namespace QuorvEngine {

// A component that takes the animation events of clips playing on its entity: the function an event
// names and its number. Components that want them derive from this beside Component.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view functionName, int32_t intParameter) = 0;
};

}  // namespace QuorvEngine
