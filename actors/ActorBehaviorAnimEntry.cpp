/*
 * Adds a clip to the driven node's animation component and plays it in a loop, blended in along
 * one of two routes. Init has to succeed first: it finds the component, adds the clip and fetches
 * the state that Activate later starts. Activate queues a cross-fade, or, when the activate info
 * carries a blend time, leaves the weight to UpdateEntry, which raises it step by step while
 * MyLateUpdate puts bones back to their recorded pose. The base class keeps the timer and reports
 * the finish.
 */
#include "actors/ActorBehaviorAnimEntry.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/UtilFunctions.h"

using QuorvEngine::AnimationState;

void ActorBehaviorAnimEntry::Silence(AnimationState* state)
{
    // Null is accepted because Reset passes both states as they are, and an entry that was blended
    // in by hand holds no cross-fade state.
    if (state == nullptr)
        return;
    state->enabled = false;
    state->speed = 0.0f;
    state->weight = 0.0f;
    state->time = 0.0f;
}

// Written out because the activate info sits in a unique_ptr, which cannot be copied.
// OnManualBlendFinished is left behind as well, so whoever wants that report from a copy has to
// set it there.
ActorBehaviorAnimEntry::ActorBehaviorAnimEntry(const ActorBehaviorAnimEntry& other)
    : ActorBehaviorEntry(other),
      m_animClip(other.m_animClip),
      m_animState(other.m_animState),
      m_crossfadeAnimState(other.m_crossfadeAnimState),
      m_animClipName(other.m_animClipName),
      m_animComp(other.m_animComp),
      m_manualBlend(other.m_manualBlend),
      m_blendDuration(other.m_blendDuration),
      m_blendPos(other.m_blendPos),
      m_animSpeed(other.m_animSpeed)
{
}

bool ActorBehaviorAnimEntry::Init(QuorvEngine::Entity* parent, int32_t componentWeightDecay)
{
    QuorvEngine::Animation* animation = parent != nullptr ? parent->GetComponent<QuorvEngine::Animation>() : nullptr;
    if (animation == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "ActorBehaviorAnimEntry.Init(), animation component on parent was null, behavior not initialized.");
        return false;
    }
    // The component and the name are stored before the clip is checked, so the error below can say
    // which character's clip is missing. A node called "Guard" gives "AnimBeh_Guard".
    m_animComp = animation;
    m_animClipName = "AnimBeh_" + animation->entity()->name();
    if (!m_animClip)
    {
        CommonTools::Output::ErrorMsg("ActorBehaviorAnimEntry.Init(), the animation clip of " + m_animClipName +
                                      " is missing, behavior not initialized.");
        return false;
    }
    // The state is looked up by the name the clip was just added under, so the order of these two
    // calls matters. It is then silenced so that it adds nothing to the pose before Activate.
    animation->AddClip(m_animClip.get(), m_animClipName);
    m_animState = animation->GetState(m_animClipName);
    Silence(m_animState.get());
    // The base step comes last because it adds the component's decay to the entry's own; an
    // attempt that failed above has not added it and can be repeated.
    return ActorBehaviorEntry::Init(parent, componentWeightDecay);
}

// Creates the info on first use and hands out the same object afterwards, so what a caller fills
// in through GetActivateInfo is what Activate and MyLateUpdate read.
ActorBehaviorAnimEntry::AnimBehaviorActivateInfo* ActorBehaviorAnimEntry::MyActivateInfo()
{
    if (m_myActivateInfo == nullptr)
        m_myActivateInfo = std::make_unique<AnimBehaviorActivateInfo>();
    return m_myActivateInfo.get();
}

ActorBehaviorEntry::BehaviorEntryActivateInfo* ActorBehaviorAnimEntry::GetActivateInfo() { return MyActivateInfo(); }

void ActorBehaviorAnimEntry::Activate(bool useActivateInfo, float startTime)
{
    // Drops the state of an earlier cross-fade; otherwise a start with a manual blend would go on
    // re-enabling it in UpdateEntry and GetActiveAnimState could return it.
    m_crossfadeAnimState = nullptr;
    AnimBehaviorActivateInfo* info = MyActivateInfo();
    if (useActivateInfo && info->m_manualBlendInTime > 0.0f)
    {
        m_manualBlend = true;
        m_blendDuration = info->m_manualBlendInTime;
        m_blendPos = 0.0f;
        // The blend time is used up here, so one request starts one blend.
        info->m_manualBlendInTime = 0.0f;
    }
    QuorvEngine::Animation* animation = m_animComp.get();
    // Another entry of the character took the shared state name since this one was set up.
    if (!m_animState && animation != nullptr)
    {
        if (!m_animClip)
        {
            CommonTools::Output::ErrorMsg("ActorBehaviorAnimEntry.Activate(), the animation clip of " + m_animClipName +
                                          " is missing.");
            return;
        }
        animation->AddClip(m_animClip.get(), m_animClipName);
        m_animState = animation->GetState(m_animClipName);
    }
    AnimationState* state = m_animState.get();
    if (state == nullptr || animation == nullptr)
    {
        CommonTools::Output::ErrorMsg(
            "ActorBehavior error: Activate() called before Init() or the animation state retrieved in Init was null.");
        return;
    }
    // Reached only with a usable state and component, so an activation that failed above counts no
    // use and leaves the timer alone.
    ActorBehaviorEntry::Activate(useActivateInfo, startTime);
    if (!m_manualBlend)
    {
        state->layer = c_animLayer;
        // The cross-fade runs on a state of its own, kept beside m_animState so that Reset can
        // silence both and UpdateEntry can keep both going.
        m_crossfadeAnimState = animation->CrossFadeQueued(m_animClipName, DefaultCrossfadeValue, QuorvEngine::QueueMode::PlayNow);
        if (AnimationState* cross = m_crossfadeAnimState.get())
        {
            cross->enabled = true;
            cross->wrapMode = QuorvEngine::WrapMode::Loop;
            cross->speed = m_animSpeed;
        }
    }
    // Zero is the starting point of the manual blend. In a cross-fade the clip's own state stays
    // enabled at this weight while the queued state carries the pose.
    state->weight = 0.0f;
    state->enabled = true;
    state->speed = m_animSpeed;
    state->layer = c_animLayer;
    state->wrapMode = QuorvEngine::WrapMode::Loop;
    // Replaces the authored duration, -1 by default, so the base timer reports the finish after
    // one clip length although the clip itself loops.
    m_duration = state->length();
}

void ActorBehaviorAnimEntry::UpdateEntry(float dt)
{
    AnimationState* state = m_animState.get();
    if (state == nullptr)
        return;
    // A state that was switched off from elsewhere is switched on again while the entry is
    // enabled; for a disabled entry just the base timer is stepped.
    if (!state->enabled)
    {
        if (!enabled())
        {
            ActorBehaviorEntry::UpdateEntry(dt);
            return;
        }
        state->enabled = true;
    }
    AnimationState* cross = m_crossfadeAnimState.get();
    if (cross != nullptr && !cross->enabled && enabled())
        cross->enabled = true;
    // A stopped clip (speed 0) still follows the behaviour's time.
    if (state->speed == 0.0f)
    {
        state->time += dt;
        if (cross != nullptr)
            cross->time += dt;
    }
    if (m_manualBlend)
    {
        m_blendPos += dt;
        // With a duration of 0.5, a position of 0.2 gives weight 0.4 and 0.6 is clamped to 1. A
        // duration of zero goes straight to full weight instead of dividing by it.
        state->weight = m_blendDuration > 0.0f ? std::clamp(m_blendPos / m_blendDuration, 0.0f, 1.0f) : 1.0f;
    }
    ActorBehaviorEntry::UpdateEntry(dt);
}

void ActorBehaviorAnimEntry::MyLateUpdate()
{
    AnimBehaviorActivateInfo* info = m_myActivateInfo.get();
    if (m_manualBlend && info != nullptr)
    {
        if (info->m_usePrevTransformOffset)
        {
            for (const auto& [bone, node] : info->m_transformsToBlend)
            {
                auto position = info->m_boneNameToLocalPositions.find(bone);
                QuorvEngine::Transform* transform = node.get();
                // A bone needs both a recorded position and a live transform, else it is logged
                // and skipped. A missing rotation is tolerated and leaves the bone's rotation as
                // it is.
                if (position == info->m_boneNameToLocalPositions.end() || transform == nullptr)
                {
                    CommonTools::Output::Msg("Transform not found for key " + bone);
                    continue;
                }
                transform->SetLocalPosition(position->second);
                auto rotation = info->m_boneNameToLocalRotations.find(bone);
                if (rotation != info->m_boneNameToLocalRotations.end())
                {
                    // As authored: current * (recorded * current^-1), the recorded rotation only when the
                    // two commute.
                    const QuorvEngine::Quaternion current = transform->localRotation();
                    transform->SetLocalRotation(current * (rotation->second * QuorvEngine::Quaternion::Inverse(current)));
                }
            }
        }
        const float frame = QuorvEngine::Time::deltaTime();
        // Looks one frame ahead: with a duration of 0.3 and a frame of 0.02 the report comes once
        // the position passes 0.28. A frame time of zero, as in a pause, reports nothing.
        if (m_blendPos > m_blendDuration - frame && frame != 0.0f && OnManualBlendFinished)
            OnManualBlendFinished();
    }
    // Comes after the bone work because it may report the finish, and the component then starts
    // the next entry, possibly this one again, inside this call.
    ActorBehaviorEntry::MyLateUpdate();
}

// Also reached through EntryComplete, so the clip is silent before the component chooses the next
// entry.
void ActorBehaviorAnimEntry::Reset(bool resetUses)
{
    Silence(m_animState.get());
    Silence(m_crossfadeAnimState.get());
    ActorBehaviorEntry::Reset(resetUses);
}

AnimationState* ActorBehaviorAnimEntry::GetActiveAnimState() const
{
    AnimationState* cross = m_crossfadeAnimState.get();
    return cross != nullptr && cross->enabled ? cross : m_animState.get();
}

bool ActorBehaviorAnimEntry::GetCurrentAnimStateInfo(std::string_view transformName, QuorvEngine::Vector3& bonePosition,
                                                     std::vector<QuorvEngine::Ref<QuorvEngine::Transform>>& transforms)
{
    // Cleared first so the caller gets zero when there is no state to sample. The return value
    // does not depend on the sampling.
    bonePosition = QuorvEngine::Vector3(0.0f, 0.0f, 0.0f);
    AnimationState* state = GetActiveAnimState();
    if (state != nullptr)
    {
        QuorvEngine::Quaternion unusedRotation;
        UtilFunctions::SampleAnimState(m_animComp.get(), state, bonePosition, unusedRotation, transforms, transformName, false);
    }
    return m_manualBlend;
}

// Registers just the clip and its speed; the state, the name and the blend fields are filled in by
// Init and Activate.
QUORV_REGISTER_TYPE(ActorBehaviorAnimEntry, "ActorBehaviorAnimEntry", ActorBehaviorEntry)
{
    type.Field("m_animClip", &ActorBehaviorAnimEntry::m_animClip);
    type.Field("m_animSpeed", &ActorBehaviorAnimEntry::m_animSpeed);
}
