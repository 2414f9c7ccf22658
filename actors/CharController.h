#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/util/CTimer.h"

class ActorBehaviorComponent;
class ActorBehaviorEntry;
class FWCharAnimSet;
namespace QuorvEngine {
class Animation;
class AnimationState;
class CapsuleCollider;
class NavMeshAgent;
class Transform;
}  // namespace QuorvEngine
namespace EngineData {
class PrefabData;
class RootMotionData;
}
namespace PlotloomData {
class ActorInstance;
}
class FollowCamera;
class FW_Hotspot;
class PushCharacter;

// The player character's controller: walks the character in free roam by the movement stick and the jog
// input, facing relative to the follow camera, slowed at the navigation mesh's walls, with move
// animations from the installed animation set blended by a locomotion progression and root motion
// moving it through its navigation agent. The game master keeps the one in use enabled and the others
// disabled.
class CharController : public QuorvEngine::Component
{
    QUORV_TYPE(CharController, QuorvEngine::Component)

public:
    // The installed set, the template it came from, and what hangs from which node of the rig.
    struct CurrentAnimSetInfo
    {
        QuorvEngine::Ref<CharAnimSet> animSet;
        QuorvEngine::Ref<QuorvEngine::Entity> animSetPrefab;
        std::string socketName;
        QuorvEngine::Ref<QuorvEngine::Transform> socketTransform;
        EngineData::PrefabData* attachObjectPrefab = nullptr;

        bool IsValid() const { return animSet.get() != nullptr; }
        bool HasProp() const;
    };

    CharController();
    ~CharController() override;

    // The first "Char_Mesh" below the first controller made; the follow camera hides it up close.
    static inline QuorvEngine::Ref<QuorvEngine::Entity> s_mainCharacterMesh;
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

    // In free roam, with no actor or an active one: the character is being steered.
    bool Active() const;
    // The shared answer whether the player may walk now (mode, hotspot interaction, camera, blocks, pause).
    static bool CanWalk();
    bool IsMoving() const { return m_moveDirection != QuorvEngine::Vector3::zero; }
    bool UsingExtra() const { return m_currentExtraIdle != nullptr || m_currentExtraWalk != nullptr; }
    bool IsWalking() const;
    bool InObjectiveReminder() const;
    // The game master's follow camera, or none.
    static FollowCamera* Camera();
    // Evaluates the material swap found among the rig's descendants; the actor asks once the rig exists.
    void EvaluateMaterialSwap();

    // Animation sets. A template (or a story record naming one) becomes the installed set, with an object
    // of a record hung from the socket; none gives the default set.
    void ChangeAnimSet(QuorvEngine::Entity* animSetTemplate, EngineData::PrefabData* attachObject, QuorvEngine::Transform* socket);
    void ChangeAnimSet(FWCharAnimSet* animSet, EngineData::PrefabData* attachObject, QuorvEngine::Transform* socket);
    // Re-installs a recorded set with its attachment, or the default set for a record that is not valid.
    void SetupAnimSet(const CurrentAnimSetInfo& info);
    CurrentAnimSetInfo CurrentAnimSet() const { return m_CurrentAnimSetInfo; }
    void AttachObject(EngineData::PrefabData* attachObject, QuorvEngine::Transform* socket);
    void ResetAnimState(int32_t slot, bool resetPreviousTime);
    void EnableAnimState(int32_t slot, bool resetTime, float weight);
    bool IsAnimValid(int32_t slot) const;

    // One-off motions that take over the step while they play. Pushing: the first contact of a pusher
    // either steps the character aside or leaves the push to play; a reinforcement adds to the shove.
    void CheckPushLocationFromExternal();
    void EnforcePushFromExternal();
    void SetupPushAnim();
    void UpdatePushBlend();
    // Scales a vector longer than c_pushForceRange toward c_pushForceMax, continuously.
    static QuorvEngine::Vector3 SoftCapVectorMagnitude(const QuorvEngine::Vector3& v);
    // The push slot for the cross value e of the facing and the push, and the angle d between them.
    static int32_t PushSlot(float e, float d);
    // One frame of the cross-blend from a one-off slot into the idle.
    void BlendToIdle(int32_t slot, float blendTime);
    // The turn-back at a free-roam boundary.
    void SetupBoundaryAnim();
    void UpdateBlendTriggered();
    // The objective-look gesture: enter, hold, exit, or forced out to the idle.
    void LaunchObjectiveReminderMotion(int32_t part, bool earlyExit, bool forceOut);
    void UpdateObjectiveReminderBlend(const QuorvEngine::Vector3& move);
    void MuteIdleExtras();

    // Walk-animation overrides: which slots answer a partly pushed stick, a fully pushed one and jog.
    void SetWalkAnims(int32_t partialStick, int32_t fullStick, int32_t jog) { m_currentAnims = {partialStick, fullStick, jog}; }
    void ResetWalkAnims() { m_currentAnims = m_defaultAnims; }
    // Whether a set has been installed (some default walk slot is not idle).
    bool DefaultAnimsInitialized() const;

    // Ambient idle behaviours: one started while the character is steered plays until the player moves.
    void StartNewBehavior(ActorBehaviorComponent* behavior);
    void BehaviorEntryFinished(ActorBehaviorEntry* entry, float extraTime);

    // Tap navigation.
    void SetNavAgentDestination(const QuorvEngine::Vector3& destination, bool showWaypoint, FW_Hotspot* hotspot);
    void StartNavAgentRunning() { m_navAgentRunning = true; }
    void ClearNavAgent();
    // The agent's speed while tap navigation walks the leading slot.
    static float NavAgentSpeed(int32_t baseAnim);

    // Facing and motion.
    void ResetAngle();
    void CalculateAngle(const QuorvEngine::Vector3& moveDirection);
    void Rotate();
    void Move(QuorvEngine::Vector3 movement, bool useRotation);
    void RotateFromAnimData(const QuorvEngine::Vector3& animRot);
    // The wall-slide factor for moving along m_targetRot: 1 in the open, 0 straight into an edge.
    float WallFactor() const;
    // The factor from the angles (degrees) between the edge normals met and the backward direction.
    static float WallFactorFromAngle(float angle, bool sideBlocked);

    // Locomotion blending.
    void SetupNewAnim(const QuorvEngine::Vector3& move, float jog, float moveFactor);
    void UpdateBlend();
    void UpdateWalkAnims();
    void SetupIdle();
    void UpdateBlendIdle();
    void UpdateExtrasTimer(bool idleMode);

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
    // The same cue name, written into out.
    void WriteWalkSoundName(int32_t areaMask, int32_t outfitId, int32_t leadingSlot, std::string& out) const;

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
    static constexpr float c_moveSlowMultiplier = 2;
    static constexpr float c_pushAnimBlendInTime = 0.2f;
    static constexpr float c_sideMovementMult = 0.1f;
    static constexpr float c_pushAwayMult = 0.02f;
    static constexpr float c_nearNinetyRange = 20;
    static constexpr float c_pushForceMax = 0.03f;
    static constexpr float c_pushForceRange = 0.015f;
    static constexpr float c_enforcePushMult = 0.4f;

    bool m_updateDebug = false;
    std::vector<float> m_weights;
    std::vector<float> m_times;
    std::vector<bool> m_enabled;
    QuorvEngine::Ref<ActorBehaviorComponent> m_activeBehavior;
    QuorvEngine::Ref<QuorvEngine::NavMeshAgent> m_navAgent;
    QuorvEngine::Ref<QuorvEngine::Animation> m_animation;
    QuorvEngine::Ref<QuorvEngine::Transform> m_rotateTrans;
    QuorvEngine::Ref<QuorvEngine::CapsuleCollider> m_capsCollider;
    // The story actor whose rig carries this controller.
    PlotloomData::ActorInstance* m_actor = nullptr;
    QuorvEngine::Vector3 m_moveDirection;
    QuorvEngine::Vector3 m_nonNormalMoveDirection;
    QuorvEngine::Vector3 m_prevPos;
    float m_targetTurn = 0;
    float m_currentTurn = 0;
    float m_worldAngle = 0;
    QuorvEngine::Quaternion m_targetRot = QuorvEngine::Quaternion::identity;
    int32_t m_turnDir = 0;
    float m_turnLeftBalance = -20;
    bool m_firstMoveFrame = true;
    float m_moveMultiplier = 1;
    float m_moveStopStep = 1.25f;
    float m_trigger = 0;
    bool m_navAgentRunning = false;
    QuorvEngine::Ref<FW_Hotspot> m_navHotspot;
    // The leading move slot, whose root motion moves the character.
    int32_t m_baseAnim = CharAnimSet::kJog;
    std::array<float, CharAnimSet::kNumAnims> m_previousTimes{};
    // Locomotion progression 0..3: idle, then the three current walk slots.
    float m_currProgression = 0;
    float m_targetProgression = 0;
    // The current and default walk slots, all idle until a set is installed.
    std::array<int32_t, 3> m_defaultAnims = {0, 0, 0};
    std::array<int32_t, 3> m_currentAnims = {0, 0, 0};
    // The installed move states per slot (none where the set has no clip) and the prop's twins.
    std::vector<QuorvEngine::AnimationState*> m_animStates;
    float m_currentFade = 0;    // the fractional part of the current progression
    float m_currFadeSpeed = 0;  // weight change per second
    bool m_isStillFadingIdle = false;
    CTimer m_extrasTimer;
    QuorvEngine::AnimationState* m_currentExtraIdle = nullptr;
    QuorvEngine::AnimationState* m_currentExtraWalk = nullptr;
    int32_t m_idleExtraIndex = -1;
    int32_t m_walkExtraIndex = -1;
    int32_t m_previousIdleExtraIndex = -1;
    int32_t m_previousWalkExtraIndex = -1;
    float m_idleExtrasTotalWeight = 0;
    float m_walkExtrasTotalWeight = 0;
    bool m_extraFading = false;
    std::vector<QuorvEngine::AnimationState*> m_propAnimStates;
    QuorvEngine::AnimationState* m_currentPropExtraIdle = nullptr;
    QuorvEngine::AnimationState* m_currentPropExtraWalk = nullptr;
    std::vector<float> m_pauseSpeeds;
    QuorvEngine::Vector3 m_preNavPositoin;
    QuorvEngine::Vector3 m_postNavPosition;
    bool m_hasValidNavmeshCast = false;
    bool m_boundaryAnim = false;
    float m_boundaryProgression = 0;
    float m_blendTime = 1;
    bool m_pushAnim = false;
    QuorvEngine::Vector3 m_nearestDirection;
    QuorvEngine::Ref<PushCharacter> m_nearestChar;
    QuorvEngine::Vector3 m_pushForce;
    float m_pushBlendVelocity = 0;
    bool m_objectiveReminderAnimLock = false;
    QuorvEngine::Ref<ActorBehaviorComponent> m_defaultIdleBehavior;
    std::string m_walkSounds = "FS_Quenna_Walk";
    std::string m_runSounds = "FS_Quenna_Run";
    // Entry i is the surface suffix of navigation-mesh area i + 3; areas 16 to 29 have none.
    std::array<std::string, c_numSurfaceAreas> m_navMeshStrings;
    int32_t m_charAnimState = CharAnimSet::kIdle;
    QuorvEngine::Ref<CharAnimSet> m_DefaultAnimSet;
    bool m_initializedDefaultAnim = false;
    CurrentAnimSetInfo m_CurrentAnimSetInfo;
    QuorvEngine::Ref<QuorvEngine::Entity> m_AttachObj;
    std::vector<CharAnimSet*> m_animSets;
    std::string c_hipsName = "Hips";
    std::string c_leftFootName = "LeftFoot";
    std::string c_rightFootName = "RightFoot";
    // Which half of the leading animation's cycle was last announced: 1 the first, 2 the second.
    int32_t m_u = 1;
    float rotationVelocity = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    static std::array<std::string, c_numSurfaceAreas> MakeNavMeshStrings();
    // The root-motion data of a slot of the installed set, or none.
    EngineData::RootMotionData* MotionData(int32_t slot) const;
    QuorvEngine::Vector3 RootPosition(int32_t slot, float time) const;
    void ArmExtrasTimer(bool idle);
    void StopExtras();
    void ResetAllAnimStates();
    void AfterOneOffMotion();
    // Ends a push or turn-back whose slot the installed set lacks, so nothing stays blocked.
    void AbandonPush();
    void AbandonBoundary();
    // The flat vector from the pusher to the character's rotate node.
    QuorvEngine::Vector3 PushOffset() const;
    // Notes the start of a one-off motion in the story actor's debug trace.
    void TraceMotion(int32_t slot) const;
    // m_blendTime, or 0 (reported) when the clip is no longer than it.
    float OneOffBlendTime(float length);
    // Relocation hand-over, step 3 of the frame step.
    void RelocationHandOver(QuorvEngine::NavMeshAgent* agent, FollowCamera* camera);
    void StepMotion(float deltaTime);
    void InstallDefaultAnimSet();
    void ApplyPauseSpeed(QuorvEngine::AnimationState* state, QuorvEngine::AnimationState* prop, float speed);

    bool m_firstStep = true;
    bool m_oneOffBlendReported = false;
};
