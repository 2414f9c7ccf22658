#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"

namespace QuorvEngine {
class Animation;
class Collider;
}  // namespace QuorvEngine

// Starts and stops a prop's animation as things enter and leave its trigger volume (a door swinging
// as the player walks through), with an optional delay between actions and automatic replays.
class AnimationTriggerControl : public QuorvEngine::Component
{
    QUORV_TYPE(AnimationTriggerControl, QuorvEngine::Component)

public:
    void Play();
    void Stop();

    QuorvEngine::Ref<QuorvEngine::Animation> m_animation;
    std::string m_animationName;
    bool m_startOnEnter = true;
    bool m_stopOnExit = false;
    bool m_autoRestartWhileInside = false;
    bool m_stopOnEnter = false;
    bool m_startOnExit = false;
    bool m_autoRestartWhileOutside = false;
    bool m_playAutomatically = false;
    float m_delayBetweenActions = 1;
    CTimer m_delayTimer;
    bool m_insideCollider = false;
    bool m_animationPlaying = false;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(QuorvEngine::Collider* other) override;
    void OnTriggerExit(QuorvEngine::Collider* other) override;

private:
    // The delay period is running and has not yet passed.
    bool Delaying() const { return m_delayTimer.Running() && !m_delayTimer.IsElapsed(); }
    void RestartDelay();
};
