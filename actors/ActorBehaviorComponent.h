#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

// A behaviour an actor runs, on its own node under the actor's instance; the node's name names the
// behaviour. Its entries (animations and paths) join with the actors; for now it keeps its settings and
// the time it has run.
class ActorBehaviorComponent : public QuorvEngine::Component
{
    QUORV_TYPE(ActorBehaviorComponent, QuorvEngine::Component)

public:
    // Takes the settings and the name (onto its node); starts at once when updateOnStart is set.
    void SetProperties(int32_t weightDecay, const std::string& name, bool updateOnStart);
    // Stops: the running time goes back to 0 and the component is disabled.
    void Disable();
    // Advances the running behaviour by the step.
    void UpdateTime(float step);

    int32_t weightDecay() const { return m_weightDecay; }
    bool updateOnStart() const { return m_updateOnStart; }
    float timeInBehavior() const { return m_timeInBehavior; }

    int32_t m_weightDecay = 0;
    bool m_updateOnStart = false;

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    float m_timeInBehavior = 0.0f;
};
