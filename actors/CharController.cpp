/*
 * Turns stick or tap-navigation input into a facing, a blend of walk animations and a root-motion
 * step on the nav mesh, once per frame. StepMotion is the hub: it reads the input, then runs one
 * branch out of boundary, push, objective reminder, path following, stick walking and idle.
 * m_currProgression is the blend axis they share, with 0 for the idle and 1 to 3 for the entries
 * of m_currentAnims, and m_baseAnim is the slot whose clip leads root motion and footsteps.
 * ChangeAnimSet has to fill m_animStates before a blend can show, and the prop's states mirror the
 * character's slot by slot.
 */
#include "actors/CharController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fmt/format.h>

#include "actors/ActorBehaviorComponent.h"
#include "actors/ActorInstance.h"
#include "actors/CharAnimSet.h"
#include "actors/FWCharAnimSet.h"
#include "actors/FW_Hotspot.h"
#include "audio/ZaltAudioManager.h"
#include "camera/FollowCamera.h"
#include "effects/CharMaterialSwap.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditableDataObjectAsset.h"
#include "foundation/data/PrefabData.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/util/MathHelpers.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/HalvardGameConfig.h"
#include "screens/ObjectiveReminder.h"
#include "timeline/RootMotionData.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/input/TapNavigation.h"
#include "ui/windows/UiBlockingObject.h"

using CommonTools::Output;
using QuorvEngine::Animation;
using QuorvEngine::AnimationState;
using QuorvEngine::Entity;
using QuorvEngine::Mathf;
using QuorvEngine::NavMeshAgent;
using QuorvEngine::NavMeshHit;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(CharController, "CharController", QuorvEngine::Component)
{
    type.Field("m_updateDebug", &CharController::m_updateDebug);
    type.Field("m_rotateTrans", &CharController::m_rotateTrans);
    type.Field("m_turnLeftBalance", &CharController::m_turnLeftBalance);
    type.Field("m_blendTime", &CharController::m_blendTime);
    type.Field("m_defaultIdleBehavior", &CharController::m_defaultIdleBehavior);
    type.Field("m_DefaultAnimSet", &CharController::m_DefaultAnimSet);
    type.Field("m_walkSounds", &CharController::m_walkSounds);
    type.Field("m_runSounds", &CharController::m_runSounds);
}

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

eGameMode CurrentMode()
{
    // Without a master or a mode manager the answer is kNone, so callers that ask for kFreeRoam
    // treat a half-built game as not walkable.
    GameMaster* master = Master();
    return master != nullptr && master->m_gameModeManager ? master->m_gameModeManager->CurrentMode() : eGameMode::kNone;
}

// The follow camera's local yaw in whole degrees, truncated toward zero.
float CameraYaw(const FollowCamera* camera)
{
    return camera != nullptr ? std::trunc(camera->transform()->localEulerAngles().y) : 0.0f;
}

float Wrap360(float angle)
{
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30 becomes
    // 330, while 725 becomes 5.
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

void SetLocalYaw(Transform* node, float yaw)
{
    Vector3 euler = node->localEulerAngles();
    euler.y = yaw;
    node->SetLocalEulerAngles(euler);
}

// The first node of that name at or below the node, depth first.
Transform* FindBelow(Transform* node, std::string_view name)
{
    if (node == nullptr)
        return nullptr;
    if (node->entity()->name() == name)
        return node;
    for (int32_t i = 0; i < node->childCount(); ++i)
        if (Transform* found = FindBelow(node->GetChild(i), name))
            return found;
    return nullptr;
}

AnimationState* At(const std::vector<AnimationState*>& states, int32_t slot)
{
    // Null covers both a slot beyond the list and a slot without a clip. Callers lean on this for
    // the prop list, which is empty when the set has no prop, so they can look up a partner state
    // without checking sizes first.
    return slot >= 0 && static_cast<size_t>(slot) < states.size() ? states[static_cast<size_t>(slot)] : nullptr;
}

}  // namespace

bool CharController::CurrentAnimSetInfo::HasProp() const
{
    const CharAnimSet* set = animSet.get();
    // Both the template and the live instance are needed: a set whose instance was destroyed or
    // handed to another set still names its template.
    return set != nullptr && set->m_Prop.get() != nullptr && set->m_PropInstance.get() != nullptr;
}

CharController::CharController() : m_navMeshStrings(MakeNavMeshStrings()) {}

CharController::~CharController() = default;

// ------------------------------------------------------------------------- properties

bool CharController::Active() const
{
    if (Master() == nullptr || CurrentMode() != eGameMode::kFreeRoam)
        return false;
    // A controller without an actor depends on the game mode alone; with one, the actor can switch
    // it off.
    return m_actor == nullptr || m_actor->Enabled();
}

bool CharController::CanWalk()
{
    GameMaster* master = Master();
    if (master == nullptr || CurrentMode() != eGameMode::kFreeRoam)
        return false;
    // The mode manager needs no null check from here on, because CurrentMode() answers kNone
    // without one and that case has already returned.
    if (master->m_gameModeManager->isDebug)
        return false;
    // Near a hotspot, pressing or holding interact stops the walk, so the stick is ignored while
    // the player uses the hotspot.
    if (BrimorUI::s_inHotspotRange && master->m_inputManager)
    {
        const eInputState interact = master->m_inputManager->GetInputState(eGameInput::kInteract, true, true, true);
        if (interact == eInputState::kDown || interact == eInputState::kHeld)
            return false;
    }
    const FollowCamera* camera = Camera();
    if (camera == nullptr)
        return false;
    return !camera->m_isInteractionBlocked && !camera->m_isFreelook && !master->m_gameModeManager->genericMovementBlock && !master->Paused();
}

bool CharController::IsWalking() const
{
    // A walk that is fading out still counts, because UpdateWalkWeights leaves its state enabled
    // until the weight has dropped to c_minWeight. UpdateBlendIdle relies on this to keep fading
    // instead of cutting to the idle.
    for (int32_t slot : m_currentAnims)
        if (const AnimationState* state = At(m_animStates, slot); state != nullptr && state->enabled)
            return true;
    return false;
}

bool CharController::InObjectiveReminder() const
{
    return m_charAnimState == CharAnimSet::kObjectiveLookEnter || m_charAnimState == CharAnimSet::kObjectiveLookExit ||
           m_charAnimState == CharAnimSet::kObjectiveLookHold;
}

FollowCamera* CharController::Camera()
{
    GameMaster* master = Master();
    return master != nullptr ? master->followCamera() : nullptr;
}

// ------------------------------------------------------------------------- lifecycle

void CharController::Awake()
{
    m_navMeshStrings = MakeNavMeshStrings();
    // The mesh is shared by all controllers: the first one to find it fills the static, and later
    // ones leave it alone until OnDestroy clears it. The search starts at the children, so this
    // node's own name is not considered.
    if (!s_mainCharacterMesh)
        for (int32_t i = 0; i < transform()->childCount() && !s_mainCharacterMesh; ++i)
            if (Transform* mesh = FindBelow(transform()->GetChild(i), "Char_Mesh"))
                s_mainCharacterMesh = mesh->entity();
    if (!m_rotateTrans)
        m_rotateTrans = transform();
    Entity* node = entity();
    m_animation = node->GetComponent<Animation>();
    if (!m_animation)
        m_animation = node->AddComponent<Animation>();
    m_navAgent = node->GetComponent<NavMeshAgent>();
    if (!m_navAgent)
        m_navAgent = node->AddComponent<NavMeshAgent>();
    m_capsCollider = node->GetComponent<QuorvEngine::CapsuleCollider>();
    if (!m_capsCollider)
    {
        m_capsCollider = node->AddComponent<QuorvEngine::CapsuleCollider>();
        m_capsCollider->SetHeight(2);
    }
    QuorvEngine::Rigidbody* body = node->GetComponent<QuorvEngine::Rigidbody>();
    if (body == nullptr)
        body = node->AddComponent<QuorvEngine::Rigidbody>();
    NavMeshAgent* agent = m_navAgent.get();
    // The agent must not turn the node while the stick steers, since Rotate() does that on
    // m_rotateTrans; StepMotion hands the turning to the agent while a path is followed. It starts
    // disabled, and OnEnable or ActivateNavAgent switches it on.
    agent->angularSpeed = 240;
    agent->updateRotation = false;
    agent->SetEnabled(false);
    // As a trigger with a kinematic, weightless body, the character can still be detected by
    // physics but is not pushed or pulled by it. Its position comes from the nav agent.
    m_capsCollider->SetIsTrigger(true);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    if (node->GetComponent<UiBlockingObject>() == nullptr)
        node->AddComponent<UiBlockingObject>();
}

void CharController::Start()
{
    m_currentTurn = m_rotateTrans ? m_rotateTrans->localEulerAngles().y : 0.0f;
    // The test world installs its set before the idle check below, so that IsAnimValid() already
    // has states to look at.
    if (GameMaster* master = Master(); master != nullptr && master->IsQuorvWalkTestWorld())
        InstallDefaultAnimSet();
    if (m_defaultIdleBehavior)
        m_activeBehavior = m_defaultIdleBehavior;
    if (!m_activeBehavior)
    {
        if (IsAnimValid(CharAnimSet::kIdle))
            EnableAnimState(CharAnimSet::kIdle, false, 1);
    }
    else
        StartNewBehavior(m_activeBehavior.get());
    // A set that was installed before Start ran is kept; the default fills in when there is none.
    if (!m_CurrentAnimSetInfo.IsValid())
        InstallDefaultAnimSet();
}

void CharController::OnEnable()
{
    bool relocating = false;
    GameMaster* master = Master();
    if (master != nullptr)
    {
        master->SetMainCharacter(this);
        if (!master->Paused())
            Pause(false);
        // The relocation request serves one enable. The flag is cleared below whichever branch
        // ran, so the next enable does not move the character again.
        if (s_forceRelocateNextEnable)
        {
            ExtractPositionFromRig();
            relocating = m_hasValidNavmeshCast;
        }
        else
            m_hasValidNavmeshCast = false;
        s_forceRelocateNextEnable = false;
        const Transform* parent = transform()->parent();
        const bool walkTest = parent != nullptr && parent->entity()->name() == "WalkTest";
        if (walkTest)
            master->SetForceWalkTestOverride(1);
        // After a successful relocation cast the agent stays off at this point, even if walking is
        // allowed.
        if ((CanWalk() || walkTest) && !relocating && m_navAgent)
            m_navAgent->SetEnabled(true);
        if (FollowCamera* camera = Camera())
            camera->SetTargetPlayer(this);
    }
    // OnDisable left every move state at weight 0. With the progression at 0 and no walk weight,
    // this call puts the idle back to 1 - 0 = 1 and enables it, so the rig has a pose before the
    // first Update.
    if (const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get())
        UpdateWalkWeights(*set, QuorvEngine::Time::deltaTime());
    if (m_rotateTrans)
        m_currentTurn = m_rotateTrans->localEulerAngles().y;
}

void CharController::OnDisable()
{
    if (m_navAgent)
        m_navAgent->SetEnabled(false);
    if (GameMaster* master = Master(); master != nullptr && master->mainCharacter() == this)
    {
        // Clearing the main character disables it: only do so when this controller is switched off
        // itself, not when its rig is merely hidden (it becomes the main character again when shown).
        if (!enabled())
            master->SetMainCharacter(nullptr);
        HalvardGameConfig::charPos = transform()->position();
    }
    // The angle is reset before the states: ResetAngle makes the target equal to the current turn,
    // so nothing is left to rotate towards when the character is shown again.
    ResetAngle();
    m_firstMoveFrame = true;
    ResetAllAnimStates();
    StopExtras();
    // A push or boundary motion cut off midway has to release its own locks. CanWalk() tests both
    // genericMovementBlock and the camera's m_isInteractionBlocked, so a lock left behind would
    // keep the character from walking after the next enable.
    if (m_pushAnim || m_boundaryAnim)
    {
        GameMaster* master = Master();
        FollowCamera* camera = Camera();
        if (m_pushAnim && master != nullptr && master->m_gameModeManager)
            master->m_gameModeManager->genericMovementBlock = false;
        if (camera != nullptr)
            camera->m_isInteractionBlocked = false;
        if (m_boundaryAnim && camera != nullptr)
            camera->AimCamera(Vector3::zero);
        m_baseAnim = CharAnimSet::kIdle;
        m_pushAnim = false;
        if (m_boundaryAnim)
            m_boundaryProgression = 0;
        m_boundaryAnim = false;
        AfterOneOffMotion();
    }
    m_extrasTimer.Restart();
    m_extraFading = false;
}

// Returns to a standing idle after a motion that turned the node itself. The yaw is read back
// first, because ResetAngle copies m_currentTurn into the target turn; in the other order the
// character would swing back to its facing from before the motion.
void CharController::AfterOneOffMotion()
{
    if (m_rotateTrans)
        m_currentTurn = m_rotateTrans->localEulerAngles().y;
    ResetAngle();
    SetupIdle();
    UpdateBlendIdle();
    m_firstMoveFrame = true;
}

// Clearing the static lets the next controller's Awake search for a mesh of its own.
void CharController::OnDestroy() { s_mainCharacterMesh = nullptr; }

// ------------------------------------------------------------------------- per frame

void CharController::Update()
{
    // This comes before the pause test, so a game that starts paused still gets its default set on
    // the first frame.
    if (m_firstStep)
    {
        m_firstStep = false;
        if (!m_initializedDefaultAnim)
        {
            m_initializedDefaultAnim = true;
            if (!m_CurrentAnimSetInfo.IsValid())
                InstallDefaultAnimSet();
        }
    }
    GameMaster* master = Master();
    if (master == nullptr || master->Paused())
        return;
    StepMotion(QuorvEngine::Time::deltaTime());
}

// The order matters. The facing is settled before the wall test and before a branch runs, since
// both WallFactor and Move use m_targetRot. The clip times are recorded after the branch, because
// the next frame's UpdateWalkAnims measures root motion from them.
void CharController::StepMotion(float deltaTime)
{
    NavMeshAgent* agent = m_navAgent.get();
    FollowCamera* camera = Camera();
    RelocationHandOver(agent, camera);

    // After a stop the stick stays ignored until none of slots kWalkSlow to kWalkFast has weight
    // left, so a new start begins from a full idle. At the default c_maxIdleFade of 2 per second,
    // a walk at weight 1 is gone in about half a second. The idle branch sets the flag on each
    // standing frame, and this block clears it on the next one if nothing is fading.
    if (m_isStillFadingIdle)
    {
        bool fading = false;
        for (int32_t slot = CharAnimSet::kWalkSlow; slot <= CharAnimSet::kWalkFast && !fading; ++slot)
            if (const AnimationState* state = At(m_animStates, slot); state != nullptr && state->weight > 0)
                fading = true;
        if (!fading)
        {
            m_isStillFadingIdle = false;
            for (int32_t slot = CharAnimSet::kWalkSlow; slot <= CharAnimSet::kWalkFast; ++slot)
                m_previousTimes[static_cast<size_t>(slot)] = 0;
        }
    }
    if (!Active())
        return;

    Vector3 stick;
    float jog = 0;
    GameMaster* master = Master();
    // The stick stays zero on this path, which leads to the idle branch below unless a one-off
    // motion or a tap path is active. The path is dropped once the camera blocks interaction, or
    // the agent would go on walking by itself.
    if (!CanWalk() || m_isStillFadingIdle)
    {
        if (agent != nullptr && agent->hasPath() && camera != nullptr && camera->m_isInteractionBlocked)
            agent->ResetPath();
    }
    else if (master->m_inputManager)
    {
        const InputManager& input = *master->m_inputManager;
        stick = input.GetAxisVector3(eGameInput::kMovementXPositive, eGameInput::kNone, eGameInput::kMovementYPositive);
        jog = input.GetAxisAndKeyValue(eGameInput::kJog, 1, 1, 1);
    }

    // An active behaviour owns the character, and nothing below runs until the stick moves. The
    // limit is on the squared length, so the stick has to be pushed past about 0.032 to end the
    // behaviour.
    if (m_activeBehavior)
    {
        if (CurrentMode() == eGameMode::kFreeRoam && stick.sqrMagnitude() > 0.001f)
            StartNewBehavior(nullptr);
        else
            return;
    }

    if (stick.sqrMagnitude() >= 0.001f)
        CalculateAngle(stick);

    const bool tapNavigating = agent != nullptr && agent->enabled() && agent->hasPath() && agent->isOnNavMesh() && !agent->isStopped;
    Vector3 move = stick;
    if (tapNavigating)
    {
        // A path has no stick value, so a fixed non-zero vector gets past the movement test below
        // and the wall easing still runs. The real direction comes from the agent's desired
        // velocity, reduced to its yaw; a zero velocity keeps the last facing.
        agent->updateRotation = true;
        m_moveDirection = Vector3(1, 1, 1);
        move = Vector3(1, 1, 1);
        const Vector3 desired = agent->desiredVelocity();
        if (desired.sqrMagnitude() > 0)
            m_targetRot = Quaternion::Euler(0, Quaternion::LookRotation(desired).eulerAngles().y, 0);
    }
    else if (agent != nullptr)
        agent->updateRotation = false;

    if (move.sqrMagnitude() > 0.001f)
    {
        const float wanted = WallFactor();
        const float down = m_moveStopStep * c_moveSlowMultiplier * deltaTime;
        const float up = m_moveStopStep * deltaTime;
        // Moves the multiplier by at most one step and lands exactly on the wanted value. With a
        // downward step of 0.1 and 0.5 wanted, 0.8 becomes 0.7, but 0.55 becomes 0.5 instead of
        // overshooting to 0.45. Slowing and speeding up have separate rates.
        if (wanted < m_moveMultiplier)
            m_moveMultiplier = m_moveMultiplier - wanted <= down ? wanted : m_moveMultiplier - down;
        else if (wanted > m_moveMultiplier)
            m_moveMultiplier = wanted - m_moveMultiplier <= up ? wanted : m_moveMultiplier + up;
        m_moveMultiplier = Mathf::Clamp01(m_moveMultiplier);
    }
    // Jogging needs the full multiplier, so a wall ahead holds the character at a walk until the
    // multiplier has climbed back to 1.
    m_trigger = m_moveMultiplier >= 1 ? jog : 0.0f;

    // The branches are ranked: boundary, push, reminder, tap path, then stick. The first three
    // call ClearNavAgent each frame, so a tap made during one of them does not send the character
    // off afterwards.
    if (m_boundaryAnim)
    {
        if (m_rotateTrans)
            m_rotateTrans->SetRotation(m_targetRot);
        SetupBoundaryAnim();
        UpdateBlendTriggered();
        ClearNavAgent();
    }
    else if (m_pushAnim)
    {
        SetupPushAnim();
        // The flag is read again after SetupPushAnim, so a push that ends there is not blended for
        // one more frame.
        if (m_pushAnim)
            UpdatePushBlend();
        ClearNavAgent();
    }
    else if (m_objectiveReminderAnimLock)
    {
        UpdateObjectiveReminderBlend(stick * m_moveMultiplier);
        ClearNavAgent();
    }
    else if (tapNavigating)
    {
        if (m_firstMoveFrame)
        {
            m_boundaryProgression = 0;
            m_targetProgression = 0;
            m_firstMoveFrame = false;
        }
        const float running = m_navAgentRunning ? 1.0f : 0.0f;
        SetupNewAnim(agent->steeringTarget() - transform()->position(), running, running);
        UpdateBlend();
        UpdateExtrasTimer(false);
        // The path speed follows the leading clip, and is set after UpdateBlend because that call
        // may have changed the leader.
        agent->speed = NavAgentSpeed(m_baseAnim);
    }
    else
    {
        const Vector3 scaled = stick * m_moveMultiplier;
        // The product is tested, not the stick, so a wall straight ahead leads to the idle while
        // the stick is still held: a full stick at multiplier 0.03 gives 0.0009, which is below
        // the limit.
        if (scaled.sqrMagnitude() < 0.001f)
        {
            ResetAngle();
            SetupIdle();
            UpdateBlendIdle();
            m_firstMoveFrame = true;
            m_isStillFadingIdle = true;
            UpdateExtrasTimer(true);
        }
        else
        {
            if (m_firstMoveFrame)
            {
                m_boundaryProgression = 0;
                m_targetProgression = 0;
                m_firstMoveFrame = false;
            }
            SetupNewAnim(scaled, m_trigger, m_moveMultiplier);
            UpdateBlend();
            UpdateExtrasTimer(false);
        }
    }

    // Slots without a state record 0, so the list has no stale times left over from a larger set.
    for (size_t slot = 0; slot < m_previousTimes.size(); ++slot)
    {
        const AnimationState* state = At(m_animStates, static_cast<int32_t>(slot));
        m_previousTimes[slot] = state != nullptr ? state->time : 0.0f;
    }
    if (m_updateDebug && !m_weights.empty())
    {
        for (size_t slot = 0; slot + 1 < m_weights.size(); ++slot)
        {
            const AnimationState* state = At(m_animStates, static_cast<int32_t>(slot));
            m_weights[slot] = state != nullptr ? state->weight : 0.0f;
            m_times[slot] = state != nullptr ? state->time : 0.0f;
            m_enabled[slot] = state != nullptr && state->enabled;
        }
    }
    // The prop's clips run on another animation component with clocks of their own. Copying the
    // times each frame keeps hand and prop together after the leader has wrapped or changed.
    if (m_CurrentAnimSetInfo.HasProp())
    {
        if (m_currentExtraIdle != nullptr && m_currentPropExtraIdle != nullptr)
            m_currentPropExtraIdle->time = m_currentExtraIdle->time;
        if (m_currentExtraWalk != nullptr && m_currentPropExtraWalk != nullptr)
            m_currentPropExtraWalk->time = m_currentExtraWalk->time;
        for (size_t slot = 0; slot < m_animStates.size(); ++slot)
            if (AnimationState* state = m_animStates[slot]; state != nullptr && state->enabled)
                if (AnimationState* prop = At(m_propAnimStates, static_cast<int32_t>(slot)))
                    prop->time = state->time;
    }
}

// ------------------------------------------------------------------------- walls and facing

float CharController::WallFactorFromAngle(float angle, bool sideBlocked)
{
    // The angle lies between the wall's normal and the direction opposite to the facing, so 0 is
    // head-on and 90 is walking along the wall. From 15 to 85 degrees the factor rises in a
    // straight line from 0.01 to 1; at 50 degrees it is 0.01 + 0.99 * 35 / 70 = 0.505. With walls
    // on both sides the full stop extends to 45 degrees, which halts the character in a dead end.
    if (angle < 15)
        return 0;
    if (angle < 45 && sideBlocked)
        return 0;
    if (angle < 90)
        return 0.01f + 0.99f * Mathf::Clamp01((angle - 15) / 70);
    return 1;
}

float CharController::WallFactor() const
{
    const NavMeshAgent* agent = m_navAgent.get();
    if (agent == nullptr)
        return 1;
    const Vector3 origin = agent->transform()->position();
    const Vector3 back = m_targetRot * Vector3::back;
    const float yaw = m_targetRot.eulerAngles().y;
    // Each probe reaches 0.1 units from the agent in the given yaw and succeeds when it meets an
    // edge of the nav mesh. If the probe straight ahead meets nothing, the speed is not limited,
    // whatever lies to the sides.
    auto trace = [&](float degrees, NavMeshHit& hit) { return agent->Raycast(origin + Quaternion::Euler(0, degrees, 0) * Vector3::forward * 0.1f, hit); };
    NavMeshHit hit;
    if (!trace(yaw, hit))
        return 1;
    const float a = Vector3::Angle(hit.normal, back);
    Vector3 normal = hit.normal;
    NavMeshHit left;
    NavMeshHit right;
    // Edges on both diagonals mean a corner, so their averaged normal is used as a second opinion.
    // Two opposite normals cancel out, and the length test avoids normalising that empty sum.
    if (trace(yaw + 45, right) && trace(yaw - 45, left))
    {
        const Vector3 sum = right.normal + left.normal;
        normal = sum.magnitude() > 0.00001f ? sum.normalized() : Vector3::zero;
    }
    // The side probes can reuse the two hit records because the diagonal normals have already gone
    // into the average.
    const bool sideBlocked = trace(yaw + 90, right) && trace(yaw - 90, left);
    const float b = Vector3::Angle(normal, back);
    // The more head-on of the two readings wins: 60 degrees from the edge ahead and 10 from the
    // corner count as 10, which is a full stop.
    return WallFactorFromAngle(std::min(a, b), sideBlocked);
}

void CharController::CalculateAngle(const Vector3& moveDirection)
{
    if ((moveDirection - m_moveDirection).sqrMagnitude() >= 1e-10f)
    {
        m_nonNormalMoveDirection = moveDirection;
        m_moveDirection = moveDirection.magnitude() > 0.00001f ? moveDirection.normalized() : Vector3::zero;
        // Angle() has no sign and covers only 0 to 180, so the sign of x picks the side. Right and
        // left both measure 90 degrees, and left becomes 360 - 90 = 270.
        const float angle = Vector3::Angle(Vector3::forward, m_moveDirection);
        m_worldAngle = moveDirection.x < 0 ? 360.0f - angle : angle;
    }
    const FollowCamera* camera = Camera();
    const float base = std::fmod(m_worldAngle + CameraYaw(camera), 360.0f);
    // The offset grows with the sideways part of the stick. It applies to moves to the left, and
    // to every direction while the user controls the camera or when there is no camera.
    const float offset = std::fabs(moveDirection.x) * m_turnLeftBalance;
    const bool userControlled = camera == nullptr || camera->m_userControlled;
    const float wanted = userControlled || moveDirection.x < 0 ? base + offset : base;
    // An unchanged target leaves m_targetRot and the turn direction as they were, so holding the
    // stick still does no further work here.
    if (wanted == m_targetTurn)
        return;
    m_targetTurn = wanted;
    // While the user controls the camera, the offset goes into the target turn of the visible body
    // but is taken out of m_targetRot, the direction Move steps in. The body then leans into the
    // turn while the path follows the stick.
    const bool withoutOffset = camera != nullptr && camera->m_userControlled;
    m_targetRot = Quaternion::Euler(0, withoutOffset ? wanted - offset : wanted, 0);
    const float d = m_targetTurn - m_currentTurn;
    // The direction follows the shorter way round. From 350 to 10 the difference is -340, which
    // gives 1, up through 360; from 10 to 350 it is 340, which gives -1. Rotate does nothing while
    // this is 0.
    m_turnDir = d == 0 ? 0 : (d > 180 || (d > -180 && d < 0)) ? -1 : 1;
}

void CharController::ResetAngle()
{
    const FollowCamera* camera = Camera();
    // Nothing is reset without a camera, because the world angle is kept relative to the camera's
    // yaw. A character facing 90 with the camera at 30 stores 60, and CalculateAngle adds the 30
    // back.
    if (camera == nullptr)
    {
        Output::WarningMsg("CharController running without a follow camera");
        return;
    }
    m_targetTurn = m_currentTurn;
    m_moveDirection = Vector3::zero;
    m_nonNormalMoveDirection = Vector3::zero;
    m_worldAngle = std::fmod(m_currentTurn - CameraYaw(camera), 360.0f);
    m_targetRot = Quaternion::Euler(0, m_targetTurn, 0);
    m_turnDir = 0;
}

void CharController::Rotate()
{
    const NavMeshAgent* agent = m_navAgent.get();
    // On a moving path the agent turns the node itself, and a second turn here would fight it. Off
    // the nav mesh the facing is left alone too.
    if (agent != nullptr && (!agent->isOnNavMesh() || (agent->hasPath() && !agent->isStopped)))
        return;
    if (m_targetTurn == m_currentTurn || m_turnDir == 0 || !m_rotateTrans)
        return;
    // The target is brought back into one turn first, because CalculateAngle adds its offset after
    // the wrap and can end at 360 or more.
    const float delta = MathHelpers::MinimumAngle(m_currentTurn, MathHelpers::NormalizeAngle(m_targetTurn, 360.0f), 360.0f);
    float yaw = m_currentTurn;
    const float dt = QuorvEngine::Time::deltaTime();
    // The damping aims at the current yaw plus the difference, not at the target itself, so it
    // does not run the long way across 0. From 350 with a difference of 20 it heads for 370, and
    // Wrap360 brings the result back. The turn is slower (0.3 s) while the character is still
    // blending out of the idle, and at progression 0 it does not turn.
    if (m_currProgression >= 1)
        yaw = Mathf::SmoothDamp(m_currentTurn, m_currentTurn + delta, rotationVelocity, 0.2f, Mathf::Infinity, dt);
    else if (m_currProgression > 0)
        yaw = Mathf::SmoothDamp(m_currentTurn, m_currentTurn + delta, rotationVelocity, 0.3f, Mathf::Infinity, dt);
    m_currentTurn = Wrap360(yaw);
    SetLocalYaw(m_rotateTrans.get(), m_currentTurn);
}

void CharController::Move(Vector3 movement, bool useRotation)
{
    if (useRotation)
        Rotate();
    NavMeshAgent* agent = m_navAgent.get();
    // With a path the agent moves the character at its own speed, and adding root motion would
    // count the step twice.
    if (agent != nullptr && agent->hasPath())
        return;
    const AnimationState* leading = At(m_animStates, m_baseAnim);
    const Vector3 root = leading != nullptr ? RootPosition(m_baseAnim, leading->time) : Vector3::zero;
    // The step is how far the leading clip's root has moved since m_prevPos, plus what the caller
    // passes for a finished cycle. A root at 0.34 after 0.30 moves the character by 0.04. Whoever
    // changes the leader or its time must set m_prevPos to match, or the difference turns into a
    // jump.
    movement += root - m_prevPos;
    m_prevPos = root;
    Vector3 turned;
    // One-off motions travel in the node's own orientation. Walking travels along m_targetRot, so
    // the steps go where the stick points at once, even while the visible body is still turning.
    // Without a move direction the root motion is used up but not applied.
    if (m_boundaryAnim || m_pushAnim)
        turned = m_rotateTrans ? m_rotateTrans->localRotation() * movement : movement;
    else if (m_moveDirection == Vector3::zero)
        return;
    else
        turned = m_targetRot * movement;
    if (agent != nullptr && agent->isActiveAndEnabled())
        agent->Move(turned);
}

void CharController::RotateFromAnimData(const Vector3& animRot)
{
    if (!m_rotateTrans)
        return;
    // This writes the node alone and leaves m_currentTurn behind, so the caller's motion has to
    // end in AfterOneOffMotion, which reads the yaw back.
    SetLocalYaw(m_rotateTrans.get(), m_rotateTrans->localEulerAngles().y + animRot.y);
}

// ------------------------------------------------------------------------- navigation and behaviours

float CharController::NavAgentSpeed(int32_t baseAnim)
{
    // A leader that is not a walk, such as the idle at the very start of a blend, gets the default
    // of 2.0, so a path walk does not stall before a walk takes the lead.
    switch (baseAnim)
    {
        case CharAnimSet::kWalkSlow: return 1.5f;
        case CharAnimSet::kWalk: return 1.8f;
        case CharAnimSet::kJog: return 4.2f;
        case CharAnimSet::kBoundary: return 2.0f;
        case CharAnimSet::kWalkFast: return 2.3f;
        default: return 2.0f;
    }
}

void CharController::SetNavAgentDestination(const Vector3& destination, bool showWaypoint, FW_Hotspot* hotspot)
{
    // Each new destination starts at walking pace, as the running flag from an earlier one is
    // cleared.
    m_navHotspot = hotspot;
    m_navAgentRunning = false;
    if (showWaypoint)
        TapNavigation::SetWaypoint(destination);
    else
        TapNavigation::ClearNavigation();
    if (GameMaster* master = Master())
        if (CharController* main = master->mainCharacter(); main != nullptr && main->m_navAgent)
            main->m_navAgent->SetDestination(destination);
}

void CharController::ClearNavAgent()
{
    m_navAgentRunning = false;
    if (m_navAgent && m_navAgent->enabled())
        m_navAgent->ResetPath();
    m_navHotspot = nullptr;
    TapNavigation::ClearNavigation();
}

void CharController::ActivateNavAgent()
{
    CallRecorder::Record("CharController.ActivateNavAgent");
    if (m_navAgent)
        m_navAgent->SetEnabled(true);
}

void CharController::DeactivateNavAgent()
{
    CallRecorder::Record("CharController.DeactivateNavAgent");
    if (m_navAgent)
        m_navAgent->SetEnabled(false);
}

void CharController::StartNewBehavior(ActorBehaviorComponent* behavior)
{
    if (behavior != nullptr)
    {
        m_activeBehavior = behavior;
        // The callback holds a plain pointer to this controller, so the behaviour must not call it
        // once the controller is destroyed.
        behavior->SetExternalCallback([this](ActorBehaviorEntry* entry, float extraTime) { BehaviorEntryFinished(entry, extraTime); });
        behavior->Enable(false);
        return;
    }
    // A null behaviour means stop: the active one is disabled and forgotten, and StepMotion gets
    // control back in the same frame.
    if (ActorBehaviorComponent* active = m_activeBehavior.get())
        active->Disable();
    m_activeBehavior = nullptr;
}

void CharController::BehaviorEntryFinished(ActorBehaviorEntry* /*entry*/, float /*extraTime*/) {}

// ------------------------------------------------------------------------- pause

void CharController::ApplyPauseSpeed(AnimationState* state, AnimationState* prop, float speed)
{
    if (state != nullptr)
        state->speed = speed;
    if (prop != nullptr)
        prop->speed = speed;
}

void CharController::Pause(bool state)
{
    CallRecorder::Record(state ? "CharController.Pause true" : "CharController.Pause false");
    const size_t slots = m_animStates.size();
    if (state)
    {
        // A filled list means the speeds are already stored. Saving again would record the zeros
        // of the pause itself, and the character would stay frozen after it.
        if (!m_pauseSpeeds.empty())
            return;
        m_pauseSpeeds.reserve(slots + 2);
        for (size_t slot = 0; slot < slots; ++slot)
        {
            AnimationState* move = m_animStates[slot];
            // Empty slots store a 0 so that positions in the list match slot numbers. The idle
            // extra and then the walk extra follow at the end: with 14 slots they sit at 14 and
            // 15, and the list holds 16 entries.
            m_pauseSpeeds.push_back(move != nullptr ? move->speed : 0.0f);
            if (move != nullptr)
                ApplyPauseSpeed(move, At(m_propAnimStates, static_cast<int32_t>(slot)), 0);
        }
        m_pauseSpeeds.push_back(m_currentExtraIdle != nullptr ? m_currentExtraIdle->speed : 0.0f);
        ApplyPauseSpeed(m_currentExtraIdle, m_currentPropExtraIdle, 0);
        m_pauseSpeeds.push_back(m_currentExtraWalk != nullptr ? m_currentExtraWalk->speed : 0.0f);
        ApplyPauseSpeed(m_currentExtraWalk, m_currentPropExtraWalk, 0);
        return;
    }
    // The size test covers two cases. An unpause without a pause finds an empty list, and one
    // after a change to a set with another number of slots finds positions that no longer fit. In
    // both the speeds are left as they are.
    if (m_pauseSpeeds.size() == slots + 2)
    {
        for (size_t slot = 0; slot < slots; ++slot)
            if (m_animStates[slot] != nullptr)
                ApplyPauseSpeed(m_animStates[slot], At(m_propAnimStates, static_cast<int32_t>(slot)), m_pauseSpeeds[slot]);
        if (m_currentExtraIdle != nullptr)
            ApplyPauseSpeed(m_currentExtraIdle, m_currentPropExtraIdle, m_pauseSpeeds[slots]);
        if (m_currentExtraWalk != nullptr)
            ApplyPauseSpeed(m_currentExtraWalk, m_currentPropExtraWalk, m_pauseSpeeds[slots + 1]);
    }
    m_pauseSpeeds.clear();
}

// ------------------------------------------------------------------------- animation sets

void CharController::InstallDefaultAnimSet()
{
    CharAnimSet* set = m_DefaultAnimSet.get();
    // Without a default set the template is null, which ChangeAnimSet reports before it touches
    // the current set.
    ChangeAnimSet(set != nullptr ? set->entity() : nullptr, nullptr, nullptr);
}

void CharController::ChangeAnimSet(Entity* animSetTemplate, EngineData::PrefabData* attachObject, Transform* socket)
{
    if (animSetTemplate == nullptr)
    {
        Output::ErrorMsg("ChangeAnimSet() - Anim Set is null! Unable to change current Anim Set");
        return;
    }
    m_animSets.clear();
    entity()->GetComponentsInChildren(m_animSets, true);
    Entity* setNode = nullptr;
    // An earlier instance below this node is used again, even an inactive one. The test is for
    // containment because an instance's name can be longer than its template's, so the name of one
    // set must not be part of another's: "Walk" would also match "WalkFast".
    if (const CharAnimSet* templateSet = animSetTemplate->GetComponent<CharAnimSet>())
        for (CharAnimSet* existing : m_animSets)
            if (existing->entity()->name().find(templateSet->entity()->name()) != std::string::npos)
            {
                setNode = existing->entity();
                break;
            }
    m_CurrentAnimSetInfo.animSetPrefab = animSetTemplate;
    if (setNode == nullptr)
        setNode = QuorvEngine::Instantiate(animSetTemplate, transform());
    CharAnimSet* newSet = setNode != nullptr ? setNode->GetComponent<CharAnimSet>() : nullptr;
    if (newSet == nullptr)
    {
        Output::ErrorMsg("ChangeAnimSet() - newSet created from prefab is null! Unable to change current Anim Set");
        return;
    }
    Animation* animation = m_animation.get();
    if (CharAnimSet* oldSet = m_CurrentAnimSetInfo.animSet.get())
    {
        // The old clips come off before Init adds the new ones, because sets use the same slot
        // names by default and the names have to be free. This also runs when a set is installed
        // over itself.
        oldSet->ClearAnims(animation);
        // The prop goes when an attached object takes its place or when the new set carries a
        // different one. Otherwise the instance lives on, and is moved over below if the set
        // itself changes.
        if ((attachObject != nullptr || oldSet->m_Prop.get() != newSet->m_Prop.get()) && oldSet->m_PropInstance)
        {
            QuorvEngine::Destroy(oldSet->m_PropInstance.get());
            oldSet->m_PropInstance = nullptr;
        }
        // A kept prop moves to the new set.
        if (oldSet != newSet && oldSet->m_PropInstance && oldSet->m_Prop.get() == newSet->m_Prop.get())
        {
            newSet->m_PropInstance = oldSet->m_PropInstance;
            oldSet->m_PropInstance = nullptr;
        }
    }
    m_CurrentAnimSetInfo.animSet = newSet;
    // Init refills the state list, so pointers taken from the previous installation must not be
    // used after this call.
    newSet->Init(m_animStates, m_currentAnims, m_defaultAnims, m_idleExtrasTotalWeight, m_walkExtrasTotalWeight, animation);
    m_propAnimStates.clear();
    if (newSet->m_Prop && attachObject == nullptr)
        newSet->InitProp(m_propAnimStates);
    // The debug lists have one entry more than there are slots; UpdateExtrasTimer writes the extra
    // being played into that last one.
    m_weights.assign(m_animStates.size() + 1, 0.0f);
    m_times.assign(m_animStates.size() + 1, 0.0f);
    m_enabled.assign(m_animStates.size() + 1, false);
    if (IsAnimValid(CharAnimSet::kIdle))
        EnableAnimState(CharAnimSet::kIdle, false, 1);
    // Blending starts over from the idle. A progression kept from the old set would give weight to
    // walks of the new one in the first frame.
    m_currProgression = 0;
    m_targetProgression = 0;
    m_baseAnim = newSet->m_baseAnim;
    m_currentFade = 0;
    m_currFadeSpeed = 0;
    m_isStillFadingIdle = false;
    // -1 stands for none. With no previous extra, GetWeightedExtra chooses from the whole list
    // again.
    m_idleExtraIndex = m_walkExtraIndex = m_previousIdleExtraIndex = m_previousWalkExtraIndex = -1;
    // These point at states of the set just taken off, so they are dropped and not written to once
    // more, as StopExtras would do.
    m_currentExtraIdle = m_currentExtraWalk = nullptr;
    m_currentPropExtraIdle = m_currentPropExtraWalk = nullptr;
    m_extraFading = false;
    // Slots 0 to 5 are plain moves, so a seventh clip means the set has kObjectiveLookEnter and
    // can play the reminder.
    if (newSet->m_clips.size() > 6 && entity()->GetComponent<ObjectiveReminder>() == nullptr)
        entity()->AddComponent<ObjectiveReminder>();
    AttachObject(attachObject, socket);
    // The object or prop was created visible, so outside free roam it has to be hidden right away.
    if (CurrentMode() != eGameMode::kFreeRoam)
        SetAttachObjActive(false);
    Output::Msg("CharController.ChangeAnimSet: changed character animation set to " + animSetTemplate->name() + ".");
}

void CharController::ChangeAnimSet(FWCharAnimSet* animSet, EngineData::PrefabData* attachObject, Transform* socket)
{
    if (animSet == nullptr)
        InstallDefaultAnimSet();
    else if (!animSet->m_prefabAsset)
        Output::Msg("CharController.ChangeAnimSet: anim set " + animSet->nodeName + " does not have a valid prefab asset.");
    else
        ChangeAnimSet(QuorvEngine::AsRegistered<Entity>(animSet->m_prefabAsset->m_asset.get()), attachObject, socket);
    // This also resets the idle that the installation switched on. In the next standing frame
    // SetupIdle finds it disabled, starts it from time 0 and arms the extras timer.
    for (size_t slot = 0; slot < m_animStates.size(); ++slot)
        if (m_animStates[slot] != nullptr)
            ResetAnimState(static_cast<int32_t>(slot), true);
}

void CharController::SetupAnimSet(const CurrentAnimSetInfo& info)
{
    if (info.IsValid() && info.animSetPrefab)
    {
        // The stored transform may be gone if the rig was rebuilt, so the bone is looked up again
        // by the name AttachObject saved.
        Transform* socket = info.socketTransform.get();
        if (socket == nullptr && !info.socketName.empty())
            if (Transform* reference = transform()->Find("Reference"))
                socket = FindBelow(reference, info.socketName);
        ChangeAnimSet(info.animSetPrefab.get(), info.attachObjectPrefab, socket);
    }
    else
        InstallDefaultAnimSet();
}

void CharController::AttachObject(EngineData::PrefabData* attachObject, Transform* socket)
{
    Entity* asset = attachObject != nullptr && attachObject->m_prefabAsset ? QuorvEngine::AsRegistered<Entity>(attachObject->m_prefabAsset->m_asset.get())
                                                                           : nullptr;
    // Both an object and a socket are needed to attach; a call with either one missing works as a
    // detach and runs on to the end.
    if (attachObject != nullptr && socket != nullptr)
    {
        // The object and the socket's name are noted before the asset is checked, so that
        // SetupAnimSet can ask for the same attachment later.
        m_CurrentAnimSetInfo.attachObjectPrefab = attachObject;
        m_CurrentAnimSetInfo.socketName = socket->entity()->name();
        if (asset == nullptr)
            return;
        Entity* attached = QuorvEngine::Instantiate(asset, socket);
        if (attached == nullptr)
            return;
        // The template's own offset, turn and scale are cleared so that the object sits exactly on
        // the bone.
        attached->transform()->SetLocalPosition(Vector3::zero);
        attached->transform()->SetLocalRotation(Quaternion::identity);
        attached->transform()->SetLocalScale(Vector3::one);
        m_AttachObj = attached;
        return;
    }
    m_CurrentAnimSetInfo.attachObjectPrefab = nullptr;
    m_CurrentAnimSetInfo.socketName.clear();
    if (Entity* old = m_AttachObj.get())
        QuorvEngine::Destroy(old);
    m_AttachObj = nullptr;
}

void CharController::SetAttachObjActive(bool isActive)
{
    CallRecorder::Record(isActive ? "CharController.SetAttachObjActive true" : "CharController.SetAttachObjActive false");
    if (Entity* attached = m_AttachObj.get())
        attached->SetActive(isActive);
    if (m_CurrentAnimSetInfo.HasProp())
        m_CurrentAnimSetInfo.animSet->m_PropInstance->SetActive(isActive);
}

void CharController::EnableAnimState(int32_t slot, bool resetTime, float weight)
{
    // The character's state and its prop partner change together, and either may be missing. A
    // negative weight keeps the weight the state has.
    for (AnimationState* state : {At(m_animStates, slot), At(m_propAnimStates, slot)})
    {
        if (state == nullptr)
            continue;
        state->enabled = true;
        if (weight >= 0)
            state->weight = weight;
        if (resetTime)
            state->time = 0;
    }
}

void CharController::ResetAnimState(int32_t slot, bool resetPreviousTime)
{
    for (AnimationState* state : {At(m_animStates, slot), At(m_propAnimStates, slot)})
    {
        if (state == nullptr)
            continue;
        state->weight = 0;
        state->time = 0;
        state->enabled = false;
    }
    // Without resetPreviousTime the time recorded for the last frame stays until StepMotion writes
    // the list again at the end of the frame.
    if (resetPreviousTime && slot >= 0 && slot < CharAnimSet::kNumAnims)
        m_previousTimes[static_cast<size_t>(slot)] = 0;
}

bool CharController::IsAnimValid(int32_t slot) const { return At(m_animStates, slot) != nullptr; }

void CharController::ResetAllAnimStates()
{
    for (size_t slot = 0; slot < m_animStates.size(); ++slot)
        ResetAnimState(static_cast<int32_t>(slot), true);
}

void CharController::StopExtras()
{
    for (AnimationState* state : {m_currentExtraIdle, m_currentExtraWalk, m_currentPropExtraIdle, m_currentPropExtraWalk})
        if (state != nullptr)
        {
            state->weight = 0;
            state->time = 0;
            state->enabled = false;
        }
    // The previous indices are kept on purpose of the next draw: GetWeightedExtra still avoids the
    // extra that was just cut off.
    m_currentExtraIdle = m_currentExtraWalk = m_currentPropExtraIdle = m_currentPropExtraWalk = nullptr;
    m_idleExtraIndex = m_walkExtraIndex = -1;
}

void CharController::EvaluateMaterialSwap()
{
    if (CharMaterialSwap* swap = entity()->GetComponentInChildren<CharMaterialSwap>(true))
        swap->Evaluate();
}

bool CharController::DefaultAnimsInitialized() const
{
    // kIdle in a walk slot means the slot has not been set, the same reading InitWalkSlots uses.
    for (int32_t slot : m_defaultAnims)
        if (slot != CharAnimSet::kIdle)
            return true;
    return false;
}

void CharController::UpdateWalkWeights(const CharAnimSet& set, float deltaTime)
{
    // Only the two positions around the progression gain weight. At 2.3 with a fade of 0.3, the
    // walk at position 3 heads for 0.3 and the one at 2 for 0.7. At a whole number the two
    // positions are the same and one slot takes over. A step is at most 7 * 0.016 = 0.112 in a 16
    // ms frame at the default speed.
    const float floorPos = std::floor(m_currProgression);
    const float ceilPos = std::ceil(m_currProgression);
    const float fade = std::clamp(m_currentFade, 0.0f, 1.0f);
    const float step = m_currFadeSpeed * deltaTime;
    // The idle comes last so that it sees this frame's walk weights.
    for (int32_t slot = static_cast<int32_t>(m_animStates.size()) - 1; slot >= 0; --slot)
    {
        QuorvEngine::AnimationState* state = m_animStates[static_cast<size_t>(slot)];
        if (state == nullptr)
            continue;
        // Slots outside the idle and the three walks have position -1, which never matches the
        // progression, so a push or reminder state left enabled fades out here.
        const float position = static_cast<float>(CharAnimSet::SlotPosition(slot, m_currentAnims));
        if (!state->enabled && position != floorPos && position != ceilPos)
            continue;
        float weight = state->weight;
        if (position == floorPos && position == ceilPos)
        {
            if (slot == CharAnimSet::kIdle)
            {
                // A slot listed twice among the walks plays once, so it counts once.
                float walking = 0;
                for (size_t j = 0; j < m_currentAnims.size(); ++j)
                {
                    const int32_t walk = m_currentAnims[j];
                    const bool repeated = std::find(m_currentAnims.begin(), m_currentAnims.begin() + static_cast<std::ptrdiff_t>(j), walk) !=
                                          m_currentAnims.begin() + static_cast<std::ptrdiff_t>(j);
                    if (!repeated && walk >= 0 && walk < static_cast<int32_t>(m_animStates.size()) && m_animStates[static_cast<size_t>(walk)] != nullptr)
                        walking += m_animStates[static_cast<size_t>(walk)]->weight;
                }
                // The idle takes whatever the walks leave free: if they still hold 0.7 it gets
                // 0.3. It therefore rises as fast as they fall, and the pose does not dip towards
                // the bind pose in between.
                weight = std::clamp(1.0f - walking, 0.0f, 1.0f);
            }
            else
                weight = std::clamp(weight + step, 0.0f, 1.0f);
        }
        else if (position == ceilPos)
            weight = QuorvEngine::Mathf::MoveTowards(weight, fade, step);
        else if (position == floorPos)
            weight = QuorvEngine::Mathf::MoveTowards(weight, 1.0f - fade, step);
        else if (weight > 0)
            weight -= step;

        // Fading out can take the weight below 0, and this test turns that into a clean 0 as well.
        // Disabling the state here is what makes IsWalking() false at the end of a fade.
        const bool on = weight > set.c_minWeight;
        if (!on)
            weight = 0;
        state->weight = weight;
        state->enabled = on;
        if (static_cast<size_t>(slot) < m_propAnimStates.size() && m_propAnimStates[static_cast<size_t>(slot)] != nullptr)
        {
            m_propAnimStates[static_cast<size_t>(slot)]->weight = weight;
            m_propAnimStates[static_cast<size_t>(slot)]->enabled = on;
        }
    }
}

void CharController::KeepWalksInStep(const CharAnimSet& set, bool moving)
{
    const int32_t lead = m_baseAnim;
    // The step tables cover slots 0 to 5, so a push or reminder clip in the lead has no cycle to
    // follow.
    if (lead < 0 || lead >= CharAnimSet::c_numStepTimings || lead >= static_cast<int32_t>(m_animStates.size()))
        return;
    QuorvEngine::AnimationState* leading = m_animStates[static_cast<size_t>(lead)];
    if (leading == nullptr)
        return;
    int32_t segment = 1;
    float fraction = 0;
    // The idle and the boundary have no steps, so the walks are held at the start of segment 1
    // while one of those leads.
    if (lead != CharAnimSet::kIdle && lead != CharAnimSet::kBoundary)
    {
        const float t = CharAnimSet::NormalisedTime(leading->time, leading->length());
        set.c_stepTimings[static_cast<size_t>(lead)].FindSegment(t, segment, fraction);
        if (moving)
            CheckFootstep(t);
    }
    for (int32_t slot : {CharAnimSet::kWalkSlow, CharAnimSet::kWalk, CharAnimSet::kJog, CharAnimSet::kWalkFast})
    {
        if (slot == lead || slot >= static_cast<int32_t>(m_animStates.size()))
            continue;
        QuorvEngine::AnimationState* state = m_animStates[static_cast<size_t>(slot)];
        if (state == nullptr || state->weight <= set.c_minWeight)
            continue;
        // Followers stand at the same point between two footfalls as the leader, not at the same
        // fraction of their clip, so the feet land together. With a leader table of 0, 0.5, 1 the
        // time 0.75 is halfway through segment 2. A follower with 0, 0.4, 1 and a length of 1.2 s
        // goes to 0.4 + 0.5 * 0.6 = 0.7 of it, or 0.84 s.
        const float time = set.c_stepTimings[static_cast<size_t>(slot)].TimeInSegment(segment, fraction) * state->length();
        state->time = time;
        if (static_cast<size_t>(slot) < m_propAnimStates.size() && m_propAnimStates[static_cast<size_t>(slot)] != nullptr)
            m_propAnimStates[static_cast<size_t>(slot)]->time = time;
    }
}

// Draws an index with a chance in proportion to its weight, leaving out the previous one. For
// weights 2, 3, 5 with a total of 10 and index 1 played last, the draw runs from 0 to 7. A draw of
// 4 leaves 2 after index 0, skips index 1 and drops below 0 at index 2, which is returned. A list
// that holds nothing but the previous extra answers 0 and so repeats it.
int32_t CharController::GetWeightedExtra(const std::vector<float>& weights, float total, int32_t previous)
{
    const int32_t count = static_cast<int32_t>(weights.size());
    if (count == 0)
        return 0;
    const bool hasPrevious = previous >= 0 && previous < count;
    if (hasPrevious)
        total -= weights[static_cast<size_t>(previous)];
    float r = QuorvEngine::Random::Range(0.0f, total);
    for (int32_t i = 0; i < count; ++i)
    {
        if (hasPrevious && i == previous)
            continue;
        r -= weights[static_cast<size_t>(i)];
        if (r <= 0)
            return i;
    }
    return 0;
}

std::array<std::string, CharController::c_numSurfaceAreas> CharController::MakeNavMeshStrings()
{
    std::array<std::string, c_numSurfaceAreas> strings;
    // The names stand in order of area number from 3 upwards, and an area's index is its number
    // less c_firstSurfaceArea. Areas between 15 and 30 stay empty, and WriteWalkSoundName replaces
    // an empty name with the first surface.
    const char* authored[] = {c_User3, c_User4,  c_User5,  c_User6,  c_User7,  c_User8, c_User9,
                              c_User10, c_User11, c_User12, c_User13, c_User14, c_User15};
    for (size_t i = 0; i < std::size(authored); ++i)
        strings[i] = authored[i];
    strings[30 - c_firstSurfaceArea] = c_User30;
    strings[31 - c_firstSurfaceArea] = c_User31;
    return strings;
}

void CharController::CheckFootstep(float t)
{
    // Each half of the walk cycle sounds once, however many frames fall into it: a sound in one
    // half makes the next one wait for the other. At exactly 0.5 both ranges fit, and the else
    // keeps it to one sound per call.
    if (t >= 0.5f && t <= 1.0f && m_u == 1)
    {
        PlayWalkSound();
        m_u = 2;
    }
    else if (t >= 0.0f && t <= 0.5f && m_u == 2)
    {
        PlayWalkSound();
        m_u = 1;
    }
}

std::string CharController::GetWalkSoundName(int32_t areaMask, int32_t outfitId, int32_t leadingSlot) const
{
    std::string name;
    WriteWalkSoundName(areaMask, outfitId, leadingSlot, name);
    return name;
}

void CharController::WriteWalkSoundName(int32_t areaMask, int32_t outfitId, int32_t leadingSlot, std::string& out) const
{
    // The highest area in the mask names the surface; the built-in areas share the first entry.
    const uint32_t mask = static_cast<uint32_t>(areaMask);
    // A mask of 40 holds areas 3 and 5; its 26 leading zeros give 31 - 26 = 5.
    const int32_t area = mask == 0 ? 0 : 31 - std::countl_zero(mask);
    std::string_view surface = m_navMeshStrings[static_cast<size_t>(std::max(area, c_firstSurfaceArea) - c_firstSurfaceArea)];
    if (surface.empty())
        surface = c_User3;
    // The mill outfits have their own wooden footsteps.
    if (outfitId >= 13 && outfitId <= 18 && surface == c_User10)
        surface = c_User7;
    // Written over what the text held, so that a text with room enough takes no new memory.
    out.assign(leadingSlot == CharAnimSet::kJog ? m_runSounds : m_walkSounds);
    out.append(surface);
}

void CharController::PlayWalkSound()
{
    ZaltAudioManager* audio = ZaltAudioManager::Singleton();
    if (audio == nullptr)
        return;
    QuorvEngine::NavMeshHit hit;
    // The surface is sampled within 0.1 units of the character's root. Away from the mesh there is
    // no surface to name, so the step is silent.
    if (!QuorvEngine::NavMesh::SamplePosition(entity()->transform()->position(), hit, 0.1f, QuorvEngine::NavMesh::AllAreas))
        return;
    int32_t outfitId = 0;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameDataManager != nullptr)
        outfitId = master->m_gameDataManager->GetCurrentOutfitID();
    // One set of play parameters serves every footstep of the program: the defaults, of which only the
    // cue and its sheet are ever written, each over the last one's text, so a warm step allocates nothing.
    static ZaltAudioManager::ZaltPlayParams s_params = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    // The leading slot decides between the run and walk prefix. Both text fields are written
    // before each Play because the parameters are shared by all controllers.
    WriteWalkSoundName(hit.mask, outfitId, m_baseAnim, s_params.ClipName);
    s_params.cueSheet = ZaltAudioManager::GLOBAL_AUDIO;
    audio->Play(s_params, 0, -1.0f, false);
}

// ------------------------------------------------------------------------- locomotion blending

EngineData::RootMotionData* CharController::MotionData(int32_t slot) const
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    return set != nullptr ? set->MotionData(slot) : nullptr;
}

Vector3 CharController::RootPosition(int32_t slot, float time) const
{
    EngineData::RootMotionData* data = MotionData(slot);
    // A slot without motion data stays at the origin, so Move sees no difference between frames
    // and the clip plays on the spot.
    return data != nullptr ? data->GetPositionAtTime(time) : Vector3::zero;
}

void CharController::ArmExtrasTimer(bool idle)
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    const bool hasExtras = set != nullptr && !(idle ? set->m_idleExtras : set->m_walkExtras).empty();
    // A stopped timer is how UpdateExtrasTimer learns that there is nothing to wait for. Otherwise
    // the wait is drawn anew each time, between 5 and 10 seconds by default, so that extras do not
    // come at a fixed beat.
    if (!hasExtras)
    {
        m_extrasTimer.Stop();
        return;
    }
    m_extrasTimer.Init(idle ? QuorvEngine::Random::Range(set->c_minIdleExtrasTime, set->c_maxIdleExtrasTime)
                            : QuorvEngine::Random::Range(set->c_minWalkExtrasTime, set->c_maxWalkExtrasTime));
    m_extrasTimer.Restart();
}

void CharController::SetupNewAnim(const Vector3& move, float jog, float moveFactor)
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    if (set == nullptr)
        return;
    // The length of the move and the jog value decide how far along the idle-to-jog axis to go;
    // its direction was handled by CalculateAngle or the agent.
    m_targetProgression = set->TargetProgression(move.magnitude(), jog, moveFactor);
    if (m_currProgression == 0 && !IsWalking())
    {
        // A start from standing: the first walk leads from the start of its cycle.
        m_baseAnim = m_currentAnims[0];
        if (AnimationState* lead = At(m_animStates, m_baseAnim))
        {
            lead->time = 0;
            if (AnimationState* prop = At(m_propAnimStates, m_baseAnim))
                prop->time = 0;
            EngineData::RootMotionData* data = MotionData(m_baseAnim);
            // The first step is measured from the start of the cycle. With the position of an
            // earlier leader still in place, the character would jump by the difference on the
            // first frame.
            m_prevPos = data != nullptr ? data->GetFirstPosition() : Vector3::zero;
        }
        ArmExtrasTimer(false);
    }
    // A jog wanted from standing does not crawl through the whole axis: with 3 wanted, the
    // progression moves on from 1 at the lowest.
    m_currProgression = CharAnimSet::LimitProgressionGap(m_currProgression, m_targetProgression);
}

void CharController::UpdateBlend()
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    if (set == nullptr)
        return;
    const float dt = QuorvEngine::Time::deltaTime();
    // At the default c_maxFade of 7 per second, passing from one walk to the next takes about a
    // seventh of a second. The part after the decimal point becomes the fade that
    // UpdateWalkWeights shares out between the two neighbours.
    m_currProgression = std::clamp(Mathf::MoveTowards(m_currProgression, m_targetProgression, set->c_maxFade * dt), 0.0f, 3.0f);
    m_currentFade = m_currProgression - std::floor(m_currProgression);
    m_currFadeSpeed = set->c_maxFade;
    // The leader is chosen and its time wrapped first, and the other walks are aligned to it
    // afterwards. In the other order they would follow a leader that is about to change.
    UpdateWalkAnims();
    KeepWalksInStep(*set, true);
}

void CharController::UpdateWalkAnims()
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    if (set == nullptr)
        return;
    UpdateWalkWeights(*set, QuorvEngine::Time::deltaTime());

    const int32_t nearest = CharAnimSet::NearestPosition(m_currProgression);
    // The nearest position leads: 1.4 gives the first walk and 2.6 the third. Halves go to the
    // even side, so 0.5 still leaves the idle in the lead and 1.5 already gives the second walk.
    const int32_t candidate = nearest < 1 ? static_cast<int32_t>(CharAnimSet::kIdle) : m_currentAnims[static_cast<size_t>(std::min(nearest, 3) - 1)];
    if (candidate == m_baseAnim)
    {
        // The leader stands, so the root position is taken again at last frame's time, and Move
        // then sees exactly the distance covered in this frame.
        if (m_baseAnim >= 0 && m_baseAnim < CharAnimSet::kNumAnims)
            m_prevPos = RootPosition(m_baseAnim, m_previousTimes[static_cast<size_t>(m_baseAnim)]);
    }
    else if (MotionData(candidate) != nullptr && MotionData(m_baseAnim) != nullptr)
    {
        // The lead changes only when both slots have motion data, because a leader without it
        // could not move the character.
        AnimationState* old = At(m_animStates, m_baseAnim);
        AnimationState* next = At(m_animStates, candidate);
        if (old != nullptr && next != nullptr)
        {
            // The new leader starts at the same point of its step cycle as the old one stands.
            const float t = CharAnimSet::NormalisedTime(old->time, old->length());
            // The plain proportion is the fallback for slots without a step table. When both have
            // one, the time is replaced by the matching point between footfalls.
            float time = t * next->length();
            if (m_baseAnim < CharAnimSet::c_numStepTimings && candidate < CharAnimSet::c_numStepTimings)
            {
                int32_t segment = 1;
                float fraction = 0;
                if (m_baseAnim != CharAnimSet::kIdle && m_baseAnim != CharAnimSet::kBoundary)
                    set->c_stepTimings[static_cast<size_t>(m_baseAnim)].FindSegment(t, segment, fraction);
                time = set->c_stepTimings[static_cast<size_t>(candidate)].TimeInSegment(segment, fraction) * next->length();
            }
            next->time = time;
            if (AnimationState* prop = At(m_propAnimStates, candidate))
                prop->time = time;
            // The reference has to move to the new clip along with the lead. Measured against the
            // old clip's root, the change would show as a sudden slide.
            m_prevPos = RootPosition(candidate, time);
            m_baseAnim = candidate;
        }
    }

    Vector3 correction;
    AnimationState* lead = At(m_animStates, m_baseAnim);
    // The length is also the divisor below, so a clip of no length is left out.
    if (lead != nullptr && lead->length() > 0)
    {
        const float length = lead->length();
        if (lead->time > length)
        {
            // Past the end of its cycle: the root motion restarts from its first position.
            correction = RootPosition(m_baseAnim, length) - m_prevPos;
            EngineData::RootMotionData* data = MotionData(m_baseAnim);
            m_prevPos = data != nullptr ? data->GetFirstPosition() : Vector3::zero;
            // Example for a clip of 1 s that went from 0.98 to 1.03: the correction holds the
            // distance from 0.98 to the end, the reference returns to the first position, and Move
            // adds the distance from there to 0.03. Without the correction, the end of each cycle
            // would be lost from the walk.
            lead->time = std::fmod(lead->time, length);
            if (AnimationState* prop = At(m_propAnimStates, m_baseAnim))
                prop->time = lead->time;
        }
        const float t = lead->time / length;
        // Here the other clips follow by plain proportion. While moving, KeepWalksInStep then
        // replaces the times of the walks above c_minWeight; in a fade to the idle these values
        // stand.
        for (int32_t slot = CharAnimSet::kWalkSlow; slot <= CharAnimSet::kWalkFast; ++slot)
        {
            AnimationState* state = At(m_animStates, slot);
            if (slot == m_baseAnim || state == nullptr || !state->enabled)
                continue;
            state->time = t * state->length();
            if (AnimationState* prop = At(m_propAnimStates, slot))
                prop->time = state->time;
        }
    }
    // SetupIdle sets the target to 0, so walks that are still fading after a stop play without
    // carrying the character along.
    if (m_targetProgression > 0)
        Move(correction, true);
}

void CharController::SetupIdle()
{
    m_targetProgression = 0;
    AnimationState* idle = At(m_animStates, CharAnimSet::kIdle);
    // An idle that is already running is left alone. This is called on each standing frame, and
    // restarting it here would freeze the clip at its start and keep the extras from ever coming
    // due.
    if (idle == nullptr || idle->enabled)
        return;
    idle->enabled = true;
    idle->time = 0;
    if (AnimationState* prop = At(m_propAnimStates, CharAnimSet::kIdle))
    {
        prop->enabled = true;
        prop->time = 0;
    }
    ArmExtrasTimer(true);
}

void CharController::UpdateBlendIdle()
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    if (set == nullptr)
        return;
    // While a walk is still enabled, the progression snaps to 0 at once and the weights do the
    // smoothing, at the slower c_maxIdleFade. The direct cut to weight 1 below waits until no walk
    // is left.
    if (IsWalking())
    {
        m_currProgression = 0;
        m_targetProgression = 0;
        m_currentFade = 0;
        m_charAnimState = CharAnimSet::kWalk;
        m_currFadeSpeed = set->c_maxIdleFade;
        UpdateWalkAnims();
        return;
    }
    // Once standing, the other slots are cleared as well, so that a push or reminder clip does not
    // stay mixed into the idle.
    for (size_t slot = 0; slot < m_animStates.size(); ++slot)
        if (slot != CharAnimSet::kIdle)
            ResetAnimState(static_cast<int32_t>(slot), false);
    for (AnimationState* idle : {At(m_animStates, CharAnimSet::kIdle), At(m_propAnimStates, CharAnimSet::kIdle)})
        if (idle != nullptr)
            idle->weight = 1;
}

void CharController::UpdateExtrasTimer(bool idleMode)
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    Animation* animation = m_animation.get();
    if (set == nullptr || animation == nullptr)
        return;
    Animation* propAnimation = m_CurrentAnimSetInfo.HasProp() ? set->m_PropAnimComp.get() : nullptr;
    const float dt = QuorvEngine::Time::deltaTime();
    // An extra is over when it reaches its end, or when a fade-out has left it disabled and back
    // at time 0.
    auto finished = [](const AnimationState* s) { return (!s->enabled && s->time == 0) || s->time >= s->length(); };
    auto fadeOut = [&](AnimationState* s, AnimationState* prop) {
        animation->Blend(s->name(), 0, set->c_extrasFadeOutTime);
        if (prop != nullptr && propAnimation != nullptr)
            propAnimation->Blend(prop->name(), 0, set->c_extrasFadeOutTime);
        // The flag keeps the fade from being started again on the following frames, which would
        // stretch it out.
        m_extraFading = true;
    };
    // Either kind of extra blocks both, so one plays at a time and the timer is checked only
    // between them.
    if (m_currentExtraIdle == nullptr && m_currentExtraWalk == nullptr)
    {
        if (!m_extrasTimer.Running())
            return;
        m_extrasTimer.Update(dt);
        if (!m_extrasTimer.IsElapsed())
            return;
        const std::vector<std::string>& names = idleMode ? set->m_idleAnimNames : set->m_walkAnimNames;
        if (names.empty())
        {
            m_extrasTimer.Stop();
            return;
        }
        const int32_t index = idleMode ? GetWeightedExtra(set->m_idleExtrasWeights, m_idleExtrasTotalWeight, m_previousIdleExtraIndex)
                                       : GetWeightedExtra(set->m_walkExtrasWeights, m_walkExtrasTotalWeight, m_previousWalkExtraIndex);
        (idleMode ? m_idleExtraIndex : m_walkExtraIndex) = index;
        (idleMode ? m_previousIdleExtraIndex : m_previousWalkExtraIndex) = index;
        // The weights and the names are separate lists, so an index beyond the names falls back to
        // the first.
        const std::string& name = index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : names[0];
        AnimationState* extra = name.empty() ? nullptr : animation->GetState(name);
        if (extra == nullptr)
        {
            // An extra without a clip: wait for the next one.
            ArmExtrasTimer(idleMode);
            return;
        }
        // The timer rests while the extra plays and is armed again when it has finished, so the
        // wait counts from the end of one extra to the start of the next.
        m_extrasTimer.Stop();
        animation->Blend(name, 1, 0.3f);
        AnimationState* prop = nullptr;
        if (propAnimation != nullptr)
            if ((prop = propAnimation->GetState(name)) != nullptr)
                propAnimation->Blend(name, 1, 0.3f);
        (idleMode ? m_currentExtraIdle : m_currentExtraWalk) = extra;
        (idleMode ? m_currentPropExtraIdle : m_currentPropExtraWalk) = prop;
        m_extraFading = false;
    }
    else if (AnimationState* idle = m_currentExtraIdle)
    {
        // An extra idle gives way as soon as the character walks or meets a boundary. Left alone,
        // it starts fading when less than c_extrasFadeOutTime remains, so a 4 s clip fades from
        // 3.7 s on and ends without a snap.
        if (finished(idle))
        {
            m_currentExtraIdle = nullptr;
            m_currentPropExtraIdle = nullptr;
            m_idleExtraIndex = -1;
            ArmExtrasTimer(true);
            m_extraFading = false;
        }
        else if (!m_extraFading && (m_boundaryAnim || IsWalking() || (idle->enabled && idle->length() - idle->time < set->c_extrasFadeOutTime)))
            fadeOut(idle, m_currentPropExtraIdle);
    }
    else if (AnimationState* walk = m_currentExtraWalk)
    {
        // An extra walk plays on when the character stops.
        if (finished(walk))
        {
            m_currentExtraWalk = nullptr;
            m_currentPropExtraWalk = nullptr;
            m_walkExtraIndex = -1;
            ArmExtrasTimer(false);
            m_extraFading = false;
        }
        else if (!m_extraFading && m_boundaryAnim)
            fadeOut(walk, m_currentPropExtraWalk);
    }
    if (m_updateDebug && !m_weights.empty())
    {
        const AnimationState* playing = m_currentExtraIdle != nullptr ? m_currentExtraIdle : m_currentExtraWalk;
        m_weights.back() = playing != nullptr ? playing->weight : 0.0f;
        m_times.back() = playing != nullptr ? playing->time : 0.0f;
        m_enabled.back() = playing != nullptr && playing->enabled;
    }
}
