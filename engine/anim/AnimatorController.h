#pragma once

#include <simdjson.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {

class AssetBundle;

// The states an animator moves between: each plays one clip at a speed, looping or holding its end.
class AnimatorController final : public Object
{
    QUORV_TYPE(AnimatorController, Object)

public:
    struct State
    {
        std::string name;
        Ref<AnimationClip> clip;  // none when the clip named is missing
        float speed = 1;
        bool loop = true;
    };
    std::vector<State> states;
    std::string defaultState;  // the first state when empty

    // The controller read from its ".controller.json" form, its clips named as assets of the bundle (or
    // the built-in resources when none); null with an engine log line when the text is not one. A
    // missing clip is reported and leaves its state without one.
    static std::unique_ptr<AnimatorController> Read(simdjson::dom::element root, std::string_view file, AssetBundle* bundle);
};

}  // namespace QuorvEngine
