#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ActorBehaviorComponent;

// Advances the behaviours that run on their own (update on start) each frame, and hands the look-at of
// every running behaviour back to its owner late in the frame. One lives in the entry scene for the
// rest of the run.
class ActorBehaviorManager : public QuorvEngine::Component
{
    QUORV_TYPE(ActorBehaviorManager, QuorvEngine::Component)

public:
    // The registered manager, else one found in the loaded scenes, else a new "BehaviorManager" node
    // moved into the entry scene.
    static ActorBehaviorManager* Instance();
    void AddBehavior(ActorBehaviorComponent* behavior);
    void RemoveBehavior(ActorBehaviorComponent* behavior);

    // Insertion-ordered, free of duplicates.
    std::vector<QuorvEngine::Ref<ActorBehaviorComponent>> m_ActiveBehaviors;
    static inline ActorBehaviorManager* s_instance = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // A behaviour may leave the set while it is walked (it disabled itself); the walk goes over this copy.
    std::vector<QuorvEngine::Ref<ActorBehaviorComponent>> m_walk;
};
