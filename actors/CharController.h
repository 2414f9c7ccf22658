#pragma once

#include "engine/core/Component.h"

// The player character's controller. The game master keeps the one in use enabled and the others
// disabled; movement, animation and rig handling join it with the actors.
class CharController : public QuorvEngine::Component
{
    QUORV_TYPE(CharController, QuorvEngine::Component)

public:
    // Raised by a free-roam camera marker: the character is relocated the next time it is enabled.
    static inline bool s_forceRelocateNextEnable = false;

    // True stops the controller's animation states (keeping their speeds); false restores them.
    void Pause(bool state);
    // Moves the controller to the position of its rig, so that the follow camera can target it.
    void ExtractPositionFromRig();
    // Switch the character's navigation agent on (walking areas) or off (free-look areas).
    void ActivateNavAgent();
    void DeactivateNavAgent();
    // Shows or hides the attached object and the prop of the current animation set.
    void SetAttachObjActive(bool isActive);
    // Evaluates the material swap found among the rig's descendants; the actor asks once the rig exists.
    void EvaluateMaterialSwap();
};
