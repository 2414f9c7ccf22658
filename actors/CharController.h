#pragma once

#include "engine/core/Component.h"

class ActorBehaviorComponent;
class FWCharAnimSet;
namespace PlotloomData {
class ActorInstance;
}

// The player character's controller. The game master keeps the one in use enabled and the others
// disabled. Movement, animation sets and rig handling join it with the free-roam character; until
// then it answers as a controller without an animation set that neither walks nor plays extras.
class CharController : public QuorvEngine::Component
{
    QUORV_TYPE(CharController, QuorvEngine::Component)

public:
    // Raised by a free-roam camera marker: the character is relocated the next time it is enabled.
    static inline bool s_forceRelocateNextEnable = false;

    // The story actor whose rig carries this controller.
    PlotloomData::ActorInstance* m_actor = nullptr;

    // True stops the controller's animation states (keeping their speeds); false restores them.
    void Pause(bool state);
    // Moves the controller to the position of its rig, so that the follow camera can target it.
    void ExtractPositionFromRig();
    // Switch the character's navigation agent on (walking areas) or off (free-look areas).
    void ActivateNavAgent();
    void DeactivateNavAgent();
    // Shows or hides the attached object and the prop of the current animation set.
    void SetAttachObjActive(bool isActive);

    // Enabled on an active node: the character is being steered.
    bool Active() const { return isActiveAndEnabled(); }
    bool UsingExtra() const { return false; }
    bool IsWalking() const { return false; }
    // Evaluates the material swap found among the rig's descendants; the actor asks once the rig exists.
    void EvaluateMaterialSwap();
    // Takes an animation set; none gives the default one.
    void SetupAnimSet(FWCharAnimSet* animSet);
    // A behaviour the actor starts while the character is steered goes through the controller.
    void StartNewBehavior(ActorBehaviorComponent* component);
    FWCharAnimSet* CurrentAnimSet() const { return m_currentAnimSet; }

private:
    FWCharAnimSet* m_currentAnimSet = nullptr;
};
