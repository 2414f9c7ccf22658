// The one-off motions of the free-roam controller: the push by another character, the turn-back at a
// free-roam boundary, the objective-look gesture, and the relocation onto the animated rig.
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "actors/ActorInstance.h"
#include "actors/AnimationPositionDriver.h"
#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "actors/PushCharacter.h"
#include "camera/FollowCamera.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/Debug.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/EditableDataObjectGraphed.h"
#include "story/GraphManager.h"
#include "story/PostersGraphObject.h"
#include "timeline/RootMotionData.h"

using CommonTools::Output;
using QuorvEngine::AnimationState;
using QuorvEngine::Mathf;
using QuorvEngine::NavMesh;
using QuorvEngine::NavMeshAgent;
using QuorvEngine::NavMeshHit;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;
using QuorvEngine::WrapMode;

namespace {

constexpr const char* c_noBlendMessage = "No blend applied value to large.";

// Bounds-checked lookup that gives null both for a slot outside the table and for a slot without a
// clip, so callers need a single null test. The prop table may be shorter than the main one, or
// empty.
AnimationState* At(const std::vector<AnimationState*>& states, int32_t slot)
{
    return slot >= 0 && static_cast<size_t>(slot) < states.size() ? states[static_cast<size_t>(slot)] : nullptr;
}

// Relies on the push slots forming one run of slot numbers. A slot returned by PushSlot has to
// fall inside it, because UpdatePushBlend abandons a push whose leading slot fails this test.
bool IsPushSlot(int32_t slot) { return slot >= CharAnimSet::kPushBackLeft && slot <= CharAnimSet::kPushForwardRight; }

Vector3 Flat(Vector3 v)
{
    v.y = 0;
    return v;
}

Vector3 NormalOrZero(const Vector3& v) { return v.magnitude() > 0.00001f ? v.normalized() : Vector3::zero; }

// The vector turned a quarter about the up axis, toward +x for +90.
Vector3 QuarterTurn(const Vector3& v, bool positive) { return Quaternion::Euler(0, positive ? 90.0f : -90.0f, 0) * v; }

// fmod keeps the sign of its dividend, so a negative remainder is lifted by one turn: 390 gives
// 30, and -30 gives 330.
float Wrap360(float angle)
{
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

float LocalYaw(const Transform* node) { return node != nullptr ? node->localEulerAngles().y : 0.0f; }

// One flag shared through the game mode manager, not a count. A push raises it in SetupPushAnim,
// so each way out of the push has to lower it again, or walking stays blocked.
void SetMovementBlock(bool blocked)
{
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->genericMovementBlock = blocked;
}

std::string Text(const Vector3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

// Depth-first search below (and at) the node.
void FindBones(Transform* node, const CharController& controller, Transform*& hips, Transform*& firstFoot, Transform*& secondFoot)
{
    const std::string& name = node->entity()->name();
    // The first match in depth-first order wins for the hips. The feet are filled in the order
    // they are met, so firstFoot may be either the left or the right one.
    if (hips == nullptr && name == controller.c_hipsName)
        hips = node;
    else if (secondFoot == nullptr && (name == controller.c_leftFootName || name == controller.c_rightFootName))
        (firstFoot == nullptr ? firstFoot : secondFoot) = node;
    for (int32_t i = 0; i < node->childCount(); ++i)
        FindBones(node->GetChild(i), controller, hips, firstFoot, secondFoot);
}

}  // namespace

// ------------------------------------------------------------------------- pushing

void CharController::TraceMotion(int32_t slot) const
{
    // Through the story actor's own debug trace, only for an actor the scene has marked for it.
    if (m_actor != nullptr && m_actor->DebugTracing())
        if (const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get())
            m_actor->DebugLog("free roam plays " + set->GetAnimName(slot));
}

// Height is dropped, so the push geometry works on the ground plane. Without a pusher the result
// is the zero vector, the same as for two characters standing on one spot.
Vector3 CharController::PushOffset() const
{
    const PushCharacter* pusher = m_nearestChar.get();
    const Transform* node = m_rotateTrans ? m_rotateTrans.get() : transform();
    return pusher != nullptr ? Flat(node->position() - pusher->transform()->position()) : Vector3::zero;
}

// The sign of e picks the side and the angle d picks forward or back. Facing (0, 0, 1) with an
// offset of (-0.4, 0, 0.3), e is 0.4 and the angle about 53 degrees, which gives
// kPushForwardRight.
int32_t CharController::PushSlot(float e, float d)
{
    if (e > 0.25f)
        return d < 90 ? CharAnimSet::kPushForwardRight : CharAnimSet::kPushBackRight;
    if (e < -0.25f)
        return d < 90 ? CharAnimSet::kPushForwardLeft : CharAnimSet::kPushBackLeft;
    // Reached when e lies within -0.25 to 0.25. As SetupPushAnim passes an offset that is not
    // normalised, e shrinks with distance too: at 0.5 units apart, the offset must be more than 30
    // degrees off the facing line to pick a side.
    return CharAnimSet::kPushAny;
}

Vector3 CharController::SoftCapVectorMagnitude(const Vector3& v)
{
    const float length = v.magnitude();
    if (length <= c_pushForceRange)
        return v;
    // The new length is 0.03 * length / (length + 0.015). At 0.015 that is 0.015, so the curve
    // joins the uncapped range without a jump; 0.045 becomes 0.0225, and no input reaches 0.03.
    return v * (c_pushForceMax / (length + c_pushForceRange));
}

void CharController::CheckPushLocationFromExternal()
{
    PushCharacter* pusher = m_nearestChar.get();
    if (pusher == nullptr)
        return;
    const Vector3 n = m_nearestDirection;
    const Vector3 d = PushOffset();
    // An angle to a zero vector means nothing, so the check stops when no direction is set or the
    // two characters share a spot.
    if (n.magnitude() * d.magnitude() < 1e-15f)
        return;
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    // The fade threshold of position 3 in the installed set serves as the trigger value above
    // which the character counts as jogging; 0.01 stands in when no set is installed.
    const float jogStart = set != nullptr ? set->c_minFade[3] : 0.01f;
    // The step aside is kept for a character who is on the far side of the pusher's direction and
    // not jogging. In the other cases m_pushAnim is left as it is and the push can play.
    if (Vector3::Angle(n, d) <= 90 || m_trigger > jogStart)
        return;
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->IsQuorvWalkTestWorld())
        Output::Msg(fmt::format("Character Bumping: Dist Between Chars = {0}", d.sqrMagnitude()));
    float ownRadius = m_capsCollider ? m_capsCollider->radius() : 0.0f;
    float pusherRadius = pusher->m_collider ? pusher->m_collider->radius() : 0.0f;
    // The distance between the two centres after the step: at least the pusher's own radius, and
    // at least the sum of both capsule radii so that the capsules do not overlap.
    const float reach = std::max(pusher->m_radius, ownRadius + pusherRadius);
    Vector3 place = pusher->transform()->position() + d.normalized() * reach;
    NavMeshHit hit;
    // Snaps the spot to the navigation mesh within 1 unit. If there is none that near, the
    // computed spot is used unsnapped.
    if (NavMesh::SamplePosition(place, hit, 1.0f, NavMesh::AllAreas))
        place = hit.position;
    (m_rotateTrans ? m_rotateTrans.get() : transform())->SetPosition(place);
    // The character has already been moved clear, so the shove is cancelled.
    m_pushAnim = false;
}

void CharController::EnforcePushFromExternal()
{
    const PushCharacter* pusher = m_nearestChar.get();
    if (pusher == nullptr)
        return;
    // Unlike SetupPushAnim, this adds to the force of a shove without touching the clip or the
    // movement block, and without the soft cap.
    const Vector3 n = m_nearestDirection;
    const Vector3 d = PushOffset();
    const float c = Vector3::Angle(n, d);
    QuorvEngine::Debug::Log("EnforcePush!");
    // The quarter turn goes to the side of n on which the character already stands: with n along
    // +z and d.x positive, the shove points to +x. Its strength falls with the angle, from 0.2 at
    // 0 degrees to 0.1 at 47.5, and stays at 0.01 from about 90 on.
    const Vector3 side = QuarterTurn(n, d.x * n.z - d.z * n.x > 0) * std::max(0.01f, 0.2f * (1 - c / 95));
    const float depth = std::max(0.0f, pusher->m_radius - d.sqrMagnitude());
    m_pushForce += (side + NormalOrZero(d) * depth * c_enforcePushMult) * c_enforcePushMult;
}

void CharController::SetupPushAnim()
{
    // A push slot that already leads means a shove is in progress; starting again would rewind the
    // clip and add the force twice.
    if (IsPushSlot(m_baseAnim))
        return;
    const Transform* node = m_rotateTrans ? m_rotateTrans.get() : transform();
    const Vector3 f = node->forward();
    const Vector3 d = PushOffset();
    const Vector3 n = m_nearestDirection;
    const float angle = Vector3::Angle(d, f);
    // The flat cross product of facing and offset. Its sign tells on which side of the facing line
    // the pusher stands, which the angle alone cannot.
    const float e = f.x * d.z - f.z * d.x;
    SetMovementBlock(true);
    m_prevPos = Vector3::zero;
    const bool log = QuorvEngine::Debug::IsLogEnabled();
    if (log)
        QuorvEngine::Debug::Log(fmt::format("PUSH {0} x {1} = {2}   A{3}", Text(f), Text(-d), e, angle));
    m_baseAnim = PushSlot(e, angle);
    m_oneOffBlendReported = false;
    if (!IsAnimValid(m_baseAnim))
    {
        // A set without this push clip cannot play the shove; end it rather than keep walking blocked.
        AbandonPush();
        return;
    }
    // Starts at weight 0 because UpdatePushBlend fades the clip in while pressing the other states
    // down.
    EnableAnimState(m_baseAnim, true, 0);
    TraceMotion(m_baseAnim);
    const Vector3 side = NormalOrZero(QuarterTurn(n, d.x * n.z - d.z * n.x > 0));
    const float g = Vector3::Angle(d, n);
    // The sideways share is largest when the character stands straight ahead of the pusher's
    // direction: 0.1 at 0 degrees, 0.05 at 45, and a floor of 0.001 near 90 and beyond.
    const float sideScale = std::max(0.001f, c_sideMovementMult * (1 - g / 90));
    // The share directed away from the pusher vanishes at exactly 90 degrees and grows with the
    // square of the distance from it: 0.25 at 80 or 100 degrees, full from 20 degrees off.
    const float awayScale = std::min(1.0f, (g - 90) * (g - 90) / (c_nearNinetyRange * c_nearNinetyRange));
    if (log)
        QuorvEngine::Debug::Log(fmt::format("{0}", g));
    // At 0 degrees the two shares combine to a length of about 0.102, which the cap brings down to
    // about 0.026.
    const Vector3 increment = SoftCapVectorMagnitude(side * sideScale + NormalOrZero(d) * c_pushAwayMult * awayScale);
    m_pushForce.x += increment.x;
    m_pushForce.z += increment.z;
    m_pushForce.y = 0;
    if (log)
        QuorvEngine::Debug::Log(fmt::format("{0} ({1:.3f}, {2:.3f}, {3:.3f}) {4}", m_pushForce.magnitude(), m_pushForce.x, m_pushForce.y,
                                            m_pushForce.z, sideScale));
}

// Runs once per frame while a push plays, in three stages: fade the clip in, let it play, then
// blend it into the idle over its last m_blendTime seconds. The push force moves the agent in all
// three.
void CharController::UpdatePushBlend()
{
    const int32_t slot = m_baseAnim;
    AnimationState* push = IsPushSlot(slot) ? At(m_animStates, slot) : nullptr;
    if (push == nullptr)
    {
        // The leading slot is no push, or the installed set has no state for it. The clip's end
        // could then never be reached, so the push is ended here.
        AbandonPush();
        return;
    }
    const float deltaTime = QuorvEngine::Time::deltaTime();
    const float length = push->length();
    const bool blendingOut = push->time >= length - m_blendTime;
    // The fade-in stops once the blend back to idle owns the weights, or the two would pull apart.
    if (!blendingOut && push->weight < 1)
    {
        // m_pushBlendVelocity carries the damping speed from frame to frame, so it must not be
        // shared with another blend running at the same time.
        push->weight = Mathf::SmoothDamp(push->weight, 1, m_pushBlendVelocity, c_pushAnimBlendInTime, Mathf::Infinity, deltaTime);
        // The factor is applied to weights already reduced on earlier frames, so they fall faster
        // than the push rises: with push weights of 0.5 and then 0.75, a state at 1 drops to 0.5
        // and then 0.125.
        const float keep = 1 - push->weight;
        for (size_t other = 0; other < m_animStates.size(); ++other)
            if (AnimationState* state = m_animStates[other]; state != nullptr && static_cast<int32_t>(other) != slot)
            {
                state->weight *= keep;
                if (AnimationState* prop = At(m_propAnimStates, static_cast<int32_t>(other)))
                    prop->weight = state->weight;
            }
        // The playing idle extra is held outside the slot table, so the loop above does not reach
        // it.
        if (m_currentExtraIdle != nullptr)
            m_currentExtraIdle->weight *= keep;
        if (m_currentPropExtraIdle != nullptr && m_currentExtraIdle != nullptr)
            m_currentPropExtraIdle->weight = m_currentExtraIdle->weight;
        if (AnimationState* prop = At(m_propAnimStates, slot))
            prop->weight = push->weight;
        if (push->weight >= 1)
        {
            // With the push at full weight the others contribute nothing. They are reset, the
            // extra is let go, and the extras timer is stopped so that it does not run on during
            // the shove.
            for (size_t other = 0; other < m_animStates.size(); ++other)
                if (static_cast<int32_t>(other) != slot)
                    ResetAnimState(static_cast<int32_t>(other), false);
            for (AnimationState* extra : {m_currentExtraIdle, m_currentPropExtraIdle})
                if (extra != nullptr)
                {
                    extra->weight = 0;
                    extra->time = 0;
                    extra->enabled = false;
                }
            m_currentExtraIdle = m_currentPropExtraIdle = nullptr;
            m_idleExtraIndex = -1;
            m_extrasTimer.Stop();
        }
    }
    // m_pushForce is an offset applied per call, not a speed. Going through the agent keeps the
    // shoved character on the navigation mesh.
    if (NavMeshAgent* agent = m_navAgent.get(); agent != nullptr && agent->isActiveAndEnabled())
        agent->Move(m_pushForce);
    // Fades the shove a little on each frame: at a frame time of 0.016 the factor is 0.968. The
    // lower bound keeps a very long frame from reversing the force.
    m_pushForce = m_pushForce * std::max(0.0f, 0.97f - 0.125f * deltaTime);

    if (push->time >= length)
    {
        SetMovementBlock(false);
        ResetAnimState(slot, false);
        m_baseAnim = CharAnimSet::kIdle;
        m_pushAnim = false;
        // Takes over the yaw the node has at the end of the clip as both the current and the
        // wanted turn, so that no leftover turn is played out once control returns.
        m_targetTurn = m_currentTurn = LocalYaw(m_rotateTrans.get());
        m_objectiveReminderAnimLock = false;
        AfterOneOffMotion();
    }
    else if (blendingOut)
    {
        BlendToIdle(slot, OneOffBlendTime(length));
        m_currProgression = 0;
        m_charAnimState = CharAnimSet::kIdle;
    }
}

// A 1.5-second clip with a blend time of 1 gives 1. A 0.8-second clip gives 0, which makes
// BlendToIdle hand full weight to the idle at once. The setup methods clear the reported flag for
// each new motion.
float CharController::OneOffBlendTime(float length)
{
    if (length - m_blendTime > 0)
        return m_blendTime;
    // Reported once per motion, not on every frame the too-short clip still plays.
    if (!m_oneOffBlendReported)
        Output::Msg(c_noBlendMessage);
    m_oneOffBlendReported = true;
    return 0;
}

void CharController::AbandonPush()
{
    // As when the controller is switched off mid-push: walking and the camera are both given back.
    SetMovementBlock(false);
    if (FollowCamera* camera = Camera())
        camera->m_isInteractionBlocked = false;
    m_pushAnim = false;
    // SetupPushAnim adds to the force instead of setting it, so a remainder would carry over into
    // the next push.
    m_pushForce = Vector3::zero;
    m_baseAnim = CharAnimSet::kIdle;
    m_objectiveReminderAnimLock = false;
    AfterOneOffMotion();
}

void CharController::BlendToIdle(int32_t slot, float blendTime)
{
    // Seconds since the blend began, shared by the push and the turn-back. It has to be 0 when a
    // blend starts, or the idle would come in partly faded already.
    m_boundaryProgression += QuorvEngine::Time::deltaTime();
    // The weight passed here is elapsed seconds, not a fraction. The division by blendTime further
    // down replaces it when both states are enabled.
    EnableAnimState(CharAnimSet::kIdle, true, m_boundaryProgression);
    for (size_t other = 0; other < m_animStates.size(); ++other)
        if (static_cast<int32_t>(other) != slot && other != CharAnimSet::kIdle)
            ResetAnimState(static_cast<int32_t>(other), true);
    AnimationState* idle = At(m_animStates, CharAnimSet::kIdle);
    AnimationState* from = At(m_animStates, slot);
    if (idle == nullptr || from == nullptr || !idle->enabled || !from->enabled)
        return;
    // The two weights add up to 1 throughout: 0.25 seconds into a 1-second blend, the idle has
    // 0.25 and the outgoing clip 0.75. A blend time of 0 skips the division and switches at once.
    idle->weight = blendTime > 0 ? Mathf::Clamp01(m_boundaryProgression / blendTime) : 1.0f;
    from->weight = blendTime > 0 ? Mathf::Clamp01((blendTime - m_boundaryProgression) / blendTime) : 0.0f;
    if (AnimationState* prop = At(m_propAnimStates, CharAnimSet::kIdle))
        prop->weight = idle->weight;
    if (AnimationState* prop = At(m_propAnimStates, slot))
        prop->weight = from->weight;
}

// ------------------------------------------------------------------------- boundary turn-back

void CharController::SetupBoundaryAnim()
{
    AnimationState* boundary = At(m_animStates, CharAnimSet::kBoundary);
    if (boundary == nullptr)
    {
        // A set without a turn-back clip: end the motion now, or the camera stays blocked for good.
        AbandonBoundary();
        return;
    }
    // Makes repeated calls harmless: a turn-back already playing is not rewound.
    if (boundary->enabled)
        return;
    m_baseAnim = CharAnimSet::kBoundary;
    // Starts at full weight, unlike the push, which fades in. UpdateBlendTriggered clears the
    // walking states instead of fading them.
    EnableAnimState(CharAnimSet::kBoundary, true, 1);
    TraceMotion(CharAnimSet::kBoundary);
    m_targetProgression = 0;
    // The clip's root motion starts from its own origin, not from where the walk's left off.
    m_prevPos = Vector3::zero;
    m_oneOffBlendReported = false;
}

// Gives the camera back but leaves the movement block alone, since SetupBoundaryAnim does not
// raise it.
void CharController::AbandonBoundary()
{
    m_boundaryAnim = false;
    if (FollowCamera* camera = Camera())
        camera->m_isInteractionBlocked = false;
    m_baseAnim = CharAnimSet::kIdle;
    m_objectiveReminderAnimLock = false;
    AfterOneOffMotion();
}

void CharController::UpdateBlendTriggered()
{
    AnimationState* boundary = At(m_animStates, CharAnimSet::kBoundary);
    if (!m_boundaryAnim)
        return;
    if (IsWalking())
        for (size_t slot = 0; slot < m_animStates.size(); ++slot)
            if (slot != CharAnimSet::kBoundary)
                ResetAnimState(static_cast<int32_t>(slot), false);
    // The leading slot supplies the root motion, so it has to name the turn-back before Move is
    // called. The zero vector leaves the stick out of the movement.
    m_baseAnim = CharAnimSet::kBoundary;
    m_charAnimState = CharAnimSet::kBoundary;
    Move(Vector3::zero, true);
    if (boundary == nullptr)
        return;
    // The turn is read from the clip's root-motion data at its current time, so the facing follows
    // the animation. Without such data the character keeps its heading.
    if (EngineData::RootMotionData* data = MotionData(CharAnimSet::kBoundary))
        RotateFromAnimData(data->GetRotationAtTime(boundary->time));
    const float length = boundary->length();
    // The end is tested before the blend window, because a finished clip satisfies both conditions
    // and must be cleaned up, not blended further.
    if (boundary->time >= length)
    {
        ResetAnimState(CharAnimSet::kBoundary, false);
        m_baseAnim = CharAnimSet::kIdle;
        m_boundaryAnim = false;
        if (FollowCamera* camera = Camera())
            camera->m_isInteractionBlocked = false;
        m_objectiveReminderAnimLock = false;
        AfterOneOffMotion();
    }
    else if (boundary->time >= length - m_blendTime)
    {
        BlendToIdle(CharAnimSet::kBoundary, OneOffBlendTime(length));
        m_currProgression = 0;
        m_charAnimState = CharAnimSet::kIdle;
    }
}

// ------------------------------------------------------------------------- objective look

void CharController::LaunchObjectiveReminderMotion(int32_t part, bool earlyExit, bool forceOut)
{
    // Also selects the branch that UpdateObjectiveReminderBlend runs from the next call on.
    m_charAnimState = part;
    auto start = [this](int32_t slot, float weight, WrapMode wrap) {
        m_baseAnim = slot;
        EnableAnimState(slot, true, weight);
        for (AnimationState* state : {At(m_animStates, slot), At(m_propAnimStates, slot)})
            if (state != nullptr)
                state->wrapMode = wrap;
        m_targetProgression = 0;
    };
    // Skips the gesture's own blending: the given slot loops at full weight straight away and the
    // lock is lifted.
    if (forceOut)
    {
        start(part, 1, WrapMode::Loop);
        m_objectiveReminderAnimLock = false;
        return;
    }
    switch (part)
    {
        case CharAnimSet::kObjectiveLookEnter:
            // Enters at weight 0 and is raised step by step by UpdateObjectiveReminderBlend.
            // ClampForever holds the last pose until the hold takes over.
            start(part, 0, WrapMode::ClampForever);
            m_objectiveReminderAnimLock = true;
            TraceMotion(part);
            break;
        case CharAnimSet::kObjectiveLookExit:
            start(part, 1, WrapMode::ClampForever);
            if (earlyExit)
            {
                // Reads how far the enter clip got, which is still intact because start rewinds
                // the exit slot only. The less of the gesture was played, the later the exit
                // begins: leaving 20% into the enter starts the exit at 63.5% of its length.
                // Without an enter state it starts at its end and finishes on the next update.
                const AnimationState* enter = At(m_animStates, CharAnimSet::kObjectiveLookEnter);
                const float p = enter != nullptr ? CharAnimSet::NormalisedTime(enter->time, enter->length()) : 0.0f;
                for (AnimationState* state : {At(m_animStates, part), At(m_propAnimStates, part)})
                    if (state != nullptr)
                        state->time = (1 - 1.825f * p) * state->length();
            }
            break;
        case CharAnimSet::kObjectiveLookHold:
            start(part, 1, WrapMode::Loop);
            break;
        default:
            break;
    }
}

void CharController::UpdateObjectiveReminderBlend(const Vector3& move)
{
    constexpr int32_t enterSlot = CharAnimSet::kObjectiveLookEnter;
    constexpr int32_t exitSlot = CharAnimSet::kObjectiveLookExit;
    constexpr int32_t holdSlot = CharAnimSet::kObjectiveLookHold;
    const int32_t slots = static_cast<int32_t>(m_animStates.size());
    switch (m_charAnimState)
    {
        case CharAnimSet::kObjectiveLookEnter:
        {
            for (int32_t slot = 0; slot < slots; ++slot)
            {
                AnimationState* state = m_animStates[static_cast<size_t>(slot)];
                if (state == nullptr || slot == enterSlot)
                    continue;
                if (state->weight > 0)
                {
                    // The step is per call, not per second: a state at full weight takes about 40
                    // calls to fade. The enter clip rises by the same 0.025, so the two cross
                    // evenly.
                    state->weight -= 0.025f;
                    if (AnimationState* prop = At(m_propAnimStates, slot))
                        prop->weight = state->weight;
                }
                if (state->weight <= 0)
                    ResetAnimState(slot, true);
            }
            MuteIdleExtras();
            AnimationState* enter = At(m_animStates, enterSlot);
            if (enter == nullptr)
                break;
            enter->weight = enter->weight < 1 ? std::min(1.0f, enter->weight + 0.025f) : 1.0f;
            if (AnimationState* prop = At(m_propAnimStates, enterSlot))
                prop->weight = 1;
            // Moves on to the hold by itself once the enter clip has played through; leaving the
            // hold takes another launch.
            if (enter->time >= enter->length())
                LaunchObjectiveReminderMotion(holdSlot, false, false);
            break;
        }
        case CharAnimSet::kObjectiveLookExit:
        {
            if (AnimationState* enter = At(m_animStates, enterSlot); enter != nullptr && enter->weight > 0)
            {
                // Fades the enter clip while winding it back 0.03 seconds per call, so the pose
                // retreats as it disappears, in about 17 calls from full weight.
                enter->weight -= 0.06f;
                enter->time -= 0.03f;
                m_previousTimes[enterSlot] = 0;
                if (AnimationState* prop = At(m_propAnimStates, enterSlot))
                {
                    prop->weight = 0.06f;
                    prop->time -= 0.03f;
                }
                if (enter->weight <= 0)
                    ResetAnimState(enterSlot, true);
            }
            AnimationState* exit = At(m_animStates, exitSlot);
            if (exit != nullptr)
            {
                exit->weight = exit->weight < 1 ? std::min(1.0f, exit->weight + 0.01f) : 1.0f;
                if (AnimationState* prop = At(m_propAnimStates, exitSlot))
                    prop->weight = exit->weight;
            }
            for (int32_t slot = 0; slot < slots; ++slot)
                if (slot != enterSlot && slot != exitSlot)
                    ResetAnimState(slot, true);
            // The exit ends with its clip or as soon as the player steers. The squared test means
            // a move longer than 0.1, so a slight stick drift of 0.08 does not cut it short.
            if (exit != nullptr && (exit->time >= exit->length() || move.sqrMagnitude() > 0.01f))
            {
                m_objectiveReminderAnimLock = false;
                EnableAnimState(CharAnimSet::kIdle, false, 1);
                m_currProgression = 0;
                m_charAnimState = CharAnimSet::kIdle;
            }
            break;
        }
        case CharAnimSet::kObjectiveLookHold:
        {
            // Repeated on each call, so a state that something else enables during the hold is
            // switched off again.
            for (int32_t slot = 0; slot < slots; ++slot)
                if (slot != holdSlot)
                    ResetAnimState(slot, true);
            MuteIdleExtras();
            for (AnimationState* state : {At(m_animStates, holdSlot), At(m_propAnimStates, holdSlot)})
                if (state != nullptr)
                    state->weight = 1;
            break;
        }
        default:
            break;
    }
}

// Fades the idle extras of the set by name, not just the one noted as current, so an extra still
// fading out is caught as well. From full weight this takes about 17 calls, after which the state
// is rewound and disabled.
void CharController::MuteIdleExtras()
{
    const CharAnimSet* set = m_CurrentAnimSetInfo.animSet.get();
    QuorvEngine::Animation* animation = m_animation.get();
    if (set == nullptr || animation == nullptr)
        return;
    QuorvEngine::Animation* propAnimation = m_CurrentAnimSetInfo.HasProp() ? set->m_PropAnimComp.get() : nullptr;
    for (const std::string& name : set->m_idleAnimNames)
    {
        if (name.empty())
            continue;
        for (AnimationState* state : {animation->GetState(name), propAnimation != nullptr ? propAnimation->GetState(name) : nullptr})
        {
            if (state == nullptr)
                continue;
            state->weight -= 0.06f;
            if (state->weight <= 0)
            {
                state->weight = 0;
                state->time = 0;
                state->enabled = false;
            }
        }
    }
}

// ------------------------------------------------------------------------- relocation

void CharController::ExtractPositionFromRig()
{
    CallRecorder::Record("CharController.ExtractPositionFromRig");
    Transform* hips = nullptr;
    Transform* firstFoot = nullptr;
    Transform* secondFoot = nullptr;
    for (int32_t i = 0; i < transform()->childCount(); ++i)
        FindBones(transform()->GetChild(i), *this, hips, firstFoot, secondFoot);
    // The feet serve only as a check that this is a complete character rig. On failure the request
    // flag is still cleared, so the relocation is not tried again on the next enable.
    if (hips == nullptr || secondFoot == nullptr)
    {
        Output::WarningMsg("CharController: the position of the character rig was not solved on start because the desired bones were missing.");
        s_forceRelocateNextEnable = false;
        return;
    }
    // World position and yaw of the hips are taken while the rig is still in its present pose.
    // Reading them after the idle is sampled below would lose the place to keep.
    Vector3 position = hips->position();
    float yaw = Wrap360(hips->eulerAngles().y);
    // An active position driver overrides the hips' values with its requested pose, combined with
    // this node's own. It is then disabled so that it does not move the character again after the
    // relocation.
    if (AnimationPositionDriver* driver = GetComponent<AnimationPositionDriver>(); driver != nullptr && driver->enabled())
    {
        position = driver->m_requestedPosition + transform()->position();
        yaw = Wrap360((driver->m_requestedRotation * transform()->rotation()).eulerAngles().y);
        driver->SetEnabled(false);
    }
    EnableAnimState(CharAnimSet::kIdle, false, 1);
    // Applies the idle pose now instead of at the next animation update, because the hips' local
    // position and yaw are read right after it.
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->Sample();
    // Places the root so that the hips in the idle pose come out where they were: hips at (5, 1,
    // 3) with a local idle offset of (0, 1, 0) put the root at (5, 0, 3).
    m_preNavPositoin = position - hips->localPosition();
    const float idleYaw = hips->localEulerAngles().y;
    transform()->SetPosition(m_preNavPositoin);
    NavMeshHit hit;
    if (NavMesh::SamplePosition(m_preNavPositoin, hit, 3.0f, NavMesh::AllAreas))
    {
        m_postNavPosition = hit.position;
        // Tells RelocationHandOver that a mesh position is waiting. The move onto it is normally
        // left to that method, but after a posters node the agent is warped at once.
        m_hasValidNavmeshCast = true;
        GameMaster* master = GameMaster::Instance();
        auto* current = master != nullptr && master->m_graphManager ? master->m_graphManager->CurrentGraphNode() : nullptr;
        auto* previous = current != nullptr ? current->GetPrevious() : nullptr;
        if (QuorvEngine::AsRegistered<PlotloomData::GraphObjects::PostersGraphObject>(previous) != nullptr && m_navAgent)
            m_navAgent->Warp(m_postNavPosition);
    }
    else
    {
        m_hasValidNavmeshCast = false;
        Output::ErrorMsg("CharController.ExtractPositionFromRig(): Failed find warpable position on navmesh!");
    }
    // Removes the yaw the idle pose itself gives the hips: a wanted 100 degrees with 10 from the
    // idle turns the root to 90, so the hips face 100 again.
    const float turn = yaw - idleYaw;
    transform()->SetRotation(Quaternion::Euler(0, turn, 0));
    m_currentTurn = turn;
    s_forceRelocateNextEnable = false;
}

void CharController::RelocationHandOver(NavMeshAgent* agent, FollowCamera* camera)
{
    if (!m_hasValidNavmeshCast)
    {
        // With no relocation pending, this only makes sure the agent is on, except in free-look
        // areas, where it is meant to stay off.
        if (agent != nullptr && !agent->enabled() && (camera == nullptr || !camera->m_isFreelook))
            agent->SetEnabled(true);
        return;
    }
    if (camera != nullptr && camera->m_isFreeroamStart)
    {
        // While the camera moves into free roam, the character slides from the rig's position to
        // the mesh position in step with it, a quarter of the way at 0.25. The agent is kept off,
        // as it would compete for the position.
        const float t = Mathf::Clamp01(camera->currentTransitionLerp);
        transform()->SetPosition(Vector3::LerpUnclamped(m_preNavPositoin, m_postNavPosition, t));
        if (agent != nullptr && agent->enabled())
            agent->SetEnabled(false);
        return;
    }
    // Cleared first so that the hand-over happens once. The agent is then enabled before Warp, so
    // that it is active when it takes its place on the mesh.
    m_hasValidNavmeshCast = false;
    if (agent != nullptr)
    {
        agent->SetEnabled(true);
        agent->Warp(m_postNavPosition);
    }
}
