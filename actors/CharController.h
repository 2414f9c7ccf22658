#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class ActorBehaviorComponent;
class CharAnimSet;
namespace QuorvEngine {
class AnimationState;
}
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

    // Walk-animation overrides: which slots answer a partly pushed stick, a fully pushed one and jog.
    void SetWalkAnims(int32_t partialStick, int32_t fullStick, int32_t jog) { m_currentAnims = {partialStick, fullStick, jog}; }
    void ResetWalkAnims() { m_currentAnims = m_defaultAnims; }
    // Whether a set has been installed (some default walk slot is not idle).
    bool DefaultAnimsInitialized() const;

    // The weights of the move states from the progression: the slots at the whole positions either side
    // of it share the fade, every other enabled slot falls, each by at most the fade speed times the
    // frame time; the idle, standing on its position, takes what the walks leave. A weight at or below
    // the set's minimum switches its state (and the prop's) off.
    void UpdateWalkWeights(const CharAnimSet& set, float deltaTime);

    // Keeps the walking slots that are not leading at the same point of their step cycles as the
    // leading one; while the character moves, the leading slot's cycle also sounds the footsteps.
    void KeepWalksInStep(const CharAnimSet& set, bool moving);

    // A random extra by weight, never the previous one; an empty list gives 0.
    static int32_t GetWeightedExtra(const std::vector<float>& weights, float total, int32_t previous);

    // Footsteps: twice per cycle of the leading move animation, when its normalised time t passes the
    // middle and when it starts the next cycle.
    void CheckFootstep(float t);
    // Plays one footstep for the leading move slot and the ground under the character.
    void PlayWalkSound();
    // The footstep cue for the navigation-mesh area mask under the character, the current outfit and
    // the leading slot.
    std::string GetWalkSoundName(int32_t areaMask, int32_t outfitId, int32_t leadingSlot) const;

    // Surface suffixes of the authored navigation-mesh areas, 3 to 31.
    static constexpr int32_t c_firstSurfaceArea = 3;
    static constexpr int32_t c_numSurfaceAreas = 29;
    static constexpr const char* c_User3 = "_Concrete";
    static constexpr const char* c_User4 = "_Dirt";
    static constexpr const char* c_User5 = "_Gravel";
    static constexpr const char* c_User6 = "_Leaves";
    static constexpr const char* c_User7 = "_MillWood";
    static constexpr const char* c_User8 = "_Sand";
    static constexpr const char* c_User9 = "_Tile";
    static constexpr const char* c_User10 = "_Wood";
    static constexpr const char* c_User11 = "_Stage";
    static constexpr const char* c_User12 = "_WetConcrete";
    static constexpr const char* c_User13 = "_Grass";
    static constexpr const char* c_User14 = "_MetalSheet";
    static constexpr const char* c_User15 = "_Yard";
    static constexpr const char* c_User30 = "_StageCloth";
    static constexpr const char* c_User31 = "_Carpet";

    std::string m_walkSounds = "FS_Quenna_Walk";
    std::string m_runSounds = "FS_Quenna_Run";
    // Entry i is the surface suffix of navigation-mesh area i + 3; areas 16 to 29 have none.
    std::array<std::string, c_numSurfaceAreas> m_navMeshStrings = MakeNavMeshStrings();
    // Which half of the leading animation's cycle was last announced: 1 the first, 2 the second.
    int32_t m_u = 1;
    // The installed move states per slot (none where the set has no clip) and the prop's twins.
    std::vector<QuorvEngine::AnimationState*> m_animStates;
    std::vector<QuorvEngine::AnimationState*> m_propAnimStates;
    // Locomotion progression 0..3: idle, then the three current walk slots.
    float m_currProgression = 0;
    float m_targetProgression = 0;
    float m_currentFade = 0;    // the fractional part of the current progression
    float m_currFadeSpeed = 0;  // weight change per second
    // The current and default walk slots, all idle until a set is installed.
    std::array<int32_t, 3> m_currentAnims = {0, 0, 0};
    std::array<int32_t, 3> m_defaultAnims = {0, 0, 0};
    // The leading move slot.
    int32_t m_baseAnim = 3;

    // What the follow camera reads of the steering.
    // The node "Char_Mesh" of the first controller made; the follow camera hides it when it comes too close.
    static inline QuorvEngine::Ref<QuorvEngine::Entity> s_mainCharacterMesh;
    // The stick as normalised (x sideways, z forward) and as read; the jog value used this step.
    QuorvEngine::Vector3 m_moveDirection;
    QuorvEngine::Vector3 m_nonNormalMoveDirection;
    float m_trigger = 0;
    bool IsMoving() const { return !(m_moveDirection == QuorvEngine::Vector3()); }
    // Whether the player may walk the main character now (free roam, no debug mode, no interaction
    // held in a hotspot's range, a follow camera that is neither blocked nor in free look, no movement
    // block, not paused).
    static bool CanWalk();

private:
    static std::array<std::string, c_numSurfaceAreas> MakeNavMeshStrings();

    FWCharAnimSet* m_currentAnimSet = nullptr;
};
