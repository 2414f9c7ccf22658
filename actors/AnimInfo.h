#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "actors/AnimationType.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Ref.h"


namespace PlotloomData {

class Animation;

// One animation state a character's story actor drives: the weight and time it wants this update, and
// the record behind it. Names are unique within one actor's list.
class AnimInfo
{
public:
    AnimInfo(std::string name, QuorvEngine::AnimationState* state) : m_name(std::move(name)), m_state(state) {}

    float m_weight = 0.0f;
    std::string m_name;
    float m_time = 0.0f;
    QuorvEngine::Ref<QuorvEngine::AnimationState> m_state;
    int32_t m_trackIndex = 0;
    Animation* m_stAnim = nullptr;
    AnimationType m_animType = AnimationType::kBody;
    // The clip comes from a shared animation library rather than the character's own template.
    bool m_isLibrary = false;
};

}  // namespace PlotloomData
