// The actor's animation mixing: its clip registry, the timelines' requests turned into weighted clip
// states, library root motion over scene animation, behaviour blend-ins, the emotion and look-at
// budgets and the dialogue feather fade.
#include "actors/ActorInstance.h"

#include "actors/ActorEmotionComponent.h"
#include "actors/ActorLookAtComponent.h"
#include "actors/ActorLookatEvent.h"
#include "actors/ActorModel.h"
#include "actors/ActorSpeechComponent.h"
#include "actors/Animation.h"
#include "actors/AnimationEvent.h"
#include "actors/EmotionEvent.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/DialogObject.h"
#include "story/GraphManager.h"
#include "storydata/DialogEvent.h"
#include "timeline/KeyedProperty.h"
#include "timeline/TimelineManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

using QuorvEngine::AnimationState;
using QuorvEngine::Quaternion;
using QuorvEngine::Transform;
using QuorvEngine::Vector3;

using Output = CommonTools::Output;

namespace PlotloomData {

namespace {

// TimeChanged treats a side timeline's pass like a main one while the graph is skipping ahead. A
// missing game master or graph manager counts as not skipping.
bool FastForwarding()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr && master->m_graphManager && master->m_graphManager->TraversalSkipping();
}

// A rotation without its turn about the vertical axis.
Quaternion WithoutYaw(const Quaternion& rotation)
{
    const Vector3 euler = rotation.eulerAngles();
    return Quaternion::Euler(euler.x, 0.0f, euler.z);
}

// "Cleared" keeps every name's slot (so a warm frame inserts nothing) and marks it unset.
constexpr float c_unset = -1.0f;

// An unknown name reads as c_unset, the same as a cleared one. At -1 it loses every std::max
// against a real weight and passes the "<= 0" tests that decide whether a state may be silenced.
float UnifiedWeight(const std::unordered_map<std::string, float>& weights, const std::string& name)
{
    auto found = weights.find(name);
    return found != weights.end() ? found->second : c_unset;
}

void ClearUnified(std::unordered_map<std::string, float>& weights)
{
    for (auto& entry : weights)
        entry.second = c_unset;
}

// Overwrites rather than keeping the larger value, so a blend-in can lower a weight already
// recorded. Taking the maximum is PlayEntry's job.
void RecordUnified(std::unordered_map<std::string, float>& weights, const std::string& name, float weight)
{
    auto found = weights.find(name);
    if (found != weights.end())
        found->second = weight;
    else
        weights.emplace(name, weight);
}

void Silence(AnimationState* state)
{
    state->weight = 0.0f;
    state->enabled = false;
}

}  // namespace

// ---- clip registry ----

void ActorInstance::RemapFrom(int32_t index)
{
    for (int32_t i = std::max(index, 0); i < static_cast<int32_t>(m_anims.size()); ++i)
        m_animNameIndexes[m_anims[static_cast<size_t>(i)]->m_name] = i;
}

// The list is kept in two sections: scene clips first, then library clips from
// m_animationsLibraryStartIndex on. Returns the clip's position, or -1 when the animation, the
// component or the clip data is absent.
int32_t ActorInstance::AddClip(Animation* animation, int32_t layer, AnimationType animType, bool library)
{
    QuorvEngine::Animation* component = m_animation.get();
    if (animation == nullptr || component == nullptr)
        return -1;
    const std::string& name = animation->clipName;
    // A name that is already registered keeps its entry as it is: the layer, type and library flag
    // passed in this time are ignored. SetAnimationInfo moves the entry between sections later if
    // a request disagrees.
    if (auto found = m_animNameIndexes.find(name); found != m_animNameIndexes.end())
        return found->second;
    QuorvEngine::AnimationClip* clip = animation->clip();
    if (clip == nullptr)
    {
        Output::ErrorMsg("Animation clip " + name + " couldn't be found on the asset " + nodeName + ".\n\t\tMake sure animation data exists on that file.");
        return -1;
    }
    if (m_animationsPreAdd == 0 && !m_anims.empty())
    {
        m_animationsPreAdd = static_cast<int32_t>(m_anims.size());
        m_animationsLibraryStartIndex = m_animationsPreAdd;
    }
    component->AddClip(clip, name);
    AnimationState* state = component->GetState(name);
    // A missing state does not stop registration. The entry is listed without one, and
    // RefreshClipState can supply it later.
    if (state != nullptr)
    {
        state->layer = layer;
        state->speed = animation->m_animSpeed;
    }
    auto info = std::make_unique<AnimInfo>(name, state);
    info->m_stAnim = animation;
    info->m_animType = animType;
    info->m_isLibrary = library;
    int32_t index;
    if (library)
    {
        m_anims.push_back(std::move(info));
        index = static_cast<int32_t>(m_anims.size()) - 1;
        m_animNameIndexes[name] = index;
    }
    else
    {
        // A scene clip goes in at the border and pushes the library section up by one. With 3
        // scene and 2 library clips it lands at 3, the border becomes 4, and the library clips
        // move to 4 and 5, hence the remap.
        index = std::clamp(m_animationsLibraryStartIndex, 0, static_cast<int32_t>(m_anims.size()));
        m_anims.insert(m_anims.begin() + index, std::move(info));
        m_animationsLibraryStartIndex = index + 1;
        RemapFrom(index);
    }
    return index;
}

int32_t ActorInstance::AddClip(AnimationEvent* animationEvent)
{
    if (animationEvent == nullptr)
        return -1;
    return AddClip(animationEvent->animation, animationEvent->GetAnimationTrackIndex(), AnimationType::kBody, animationEvent->isLibrary);
}

// Reconnects an entry to the component's state for its name, adding the clip to the component
// again if the state is gone. Returns -1 when the index is bad or no state can be had.
int32_t ActorInstance::RefreshClipState(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_anims.size()))
        return -1;
    QuorvEngine::Animation* component = m_animation.get();
    if (component == nullptr)
        return -1;
    AnimInfo& info = *m_anims[static_cast<size_t>(index)];
    AnimationState* state = component->GetState(info.m_name);
    auto mapped = m_animNameIndexes.find(info.m_name);
    // Nothing to repair when the entry already holds the component's current state. The mapped
    // position is returned, which can differ from the index passed in if the name is listed twice.
    if (mapped != m_animNameIndexes.end() && state != nullptr && info.m_state.get() == state)
        return mapped->second;
    if (state == nullptr)
    {
        QuorvEngine::AnimationClip* clip = info.m_stAnim != nullptr ? info.m_stAnim->clip() : nullptr;
        if (clip == nullptr)
            return -1;
        component->AddClip(clip, info.m_name);
        state = component->GetState(info.m_name);
        if (state == nullptr)
            return -1;
        // A freshly added state needs its speed set again. Its layer is left alone here, since
        // SetAnimationInfo assigns one with each request.
        state->speed = info.m_stAnim->m_animSpeed;
    }
    info.m_state = state;
    return index;
}

// Moves an entry across the border between the sections and returns its new position, so callers
// must drop the old index. A bad index or an unchanged flag returns the index as given.
int32_t ActorInstance::ChangeLibraryStatus(int32_t index, bool library)
{
    if (index < 0 || index >= static_cast<int32_t>(m_anims.size()) || !m_anims[static_cast<size_t>(index)])
    {
        Output::ErrorMsg("ActorInstance.ChangeLibraryStatus; AnimInfo was nul when retrieved from the array at the given index.");
        return index;
    }
    if (m_anims[static_cast<size_t>(index)]->m_isLibrary == library)
    {
        Output::WarningMsg("ActorInstance.ChangeLibraryStatus(); There was no difference in the library status of the passed in AnimInfo");
        return index;
    }
    std::unique_ptr<AnimInfo> info = std::move(m_anims[static_cast<size_t>(index)]);
    m_anims.erase(m_anims.begin() + index);
    info->m_isLibrary = library;
    int32_t newIndex;
    if (library)
    {
        // Taking a scene clip out shrinks the scene section, so the border drops first and the
        // clip becomes the first library entry. With the border at 3, moving entry 1 sets the
        // border to 2 and puts the clip at 2.
        m_animationsLibraryStartIndex = std::max(m_animationsLibraryStartIndex - 1, 0);
        newIndex = m_animationsLibraryStartIndex;
    }
    else
    {
        // The reverse move: the clip lands at the old border and the border steps past it. With
        // the border at 2, moving entry 4 puts it at 2 and sets the border to 3.
        newIndex = std::clamp(m_animationsLibraryStartIndex, 0, static_cast<int32_t>(m_anims.size()));
        m_animationsLibraryStartIndex = newIndex + 1;
    }
    m_anims.insert(m_anims.begin() + newIndex, std::move(info));
    // Entries between the old and new positions have all shifted by one, so the remap begins at
    // the lower of the two.
    RemapFrom(std::min(index, newIndex));
    return newIndex;
}

// ---- requests ----

void ActorInstance::SetAnimationInfo(const std::string& name, float relativeTime, float weight, int32_t track, bool isLibrary)
{
    auto mapped = m_animNameIndexes.find(name);
    if (mapped == m_animNameIndexes.end())
    {
        if (DebugTracing())
            DebugLog("ActorInstance does not contain an animation named: " + name);
        return;
    }
    int32_t index = mapped->second;
    if (index < 0 || index >= static_cast<int32_t>(m_anims.size()))
    {
        Output::ErrorMsg(fmt::format("animIndex is out of range for m_anims;  animIndex: {} m_anims.Count: {}", index, m_anims.size()));
        return;
    }
    // The index has to be taken from the return value, because the entry moves to the other
    // section.
    if (m_anims[static_cast<size_t>(index)]->m_isLibrary != isLibrary)
        index = ChangeLibraryStatus(index, isLibrary);
    AnimInfo* info = m_anims[static_cast<size_t>(index)].get();
    // The layer is written through the state below, so one must be found first: from another entry
    // of the same name if that one has a live clip, otherwise by asking RefreshClipState.
    if (!info->m_state)
    {
        for (size_t i = 0; i < m_anims.size(); ++i)
        {
            AnimInfo* other = m_anims[i].get();
            if (other == info || other->m_name != name)
                continue;
            Output::Msg("found another instance of animation: " + name);
            if (other->m_state && other->m_state->clip() != nullptr)
            {
                // Swapping puts the entry with a working state at the mapped position, so the name
                // map stays valid without a remap.
                std::swap(m_anims[i], m_anims[static_cast<size_t>(index)]);
                info = m_anims[static_cast<size_t>(index)].get();
            }
            break;
        }
        if (!info->m_state && (info->m_stAnim == nullptr || RefreshClipState(index) < 0))
        {
            Output::ErrorMsg(fmt::format("The Animation: {0} could not find a state on the local animation component on: {1} \n"
                                         "Ensure that the animation has been properly conditioned.",
                                         name, nodeName));
            return;
        }
    }
    info->m_weight = weight;
    // Higher tracks get lower layers: with a current layer of 10, track 0 plays on 10 and track 2
    // on 8. TimeChanged picks the current layer for each timeline.
    info->m_state->layer = m_currentAnimLayer - track;
    info->m_time = relativeTime;
    if (DebugTracing())
        DebugLog(fmt::format("plays {} at {:.2f} with weight {:.2f} on layer {}", name, relativeTime, weight, info->m_state->layer));
    if (weight > 0.0f)
        ++m_numActiveBodyAnims;
}

// ---- applying the list ----

void ActorInstance::SampleAnimation()
{
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->Sample();
}

// Copies an entry's request into its engine state and returns the weight used. Callers make sure
// that the state exists and that the requested weight is above zero.
float ActorInstance::PlayEntry(AnimInfo& info)
{
    AnimationState* state = info.m_state.get();
    state->enabled = true;
    state->time = info.m_time * (info.m_stAnim != nullptr ? info.m_stAnim->m_animSpeed : 1.0f);
    // The timeline sets the time on each pass, so the state must not advance by itself as well.
    state->speed = 0.0f;
    // Additive clips are held at their end pose, which replaces the time set above.
    if (state->blendMode == QuorvEngine::AnimationBlendMode::Additive)
        state->SetNormalizedTime(1.0f);
    // Entries with the same name share one engine state, so the strongest request wins whatever
    // the order. Requests of 0.3, 0.7 and 0.5 leave the state at 0.7.
    state->weight = std::max(info.m_weight, UnifiedWeight(m_unifiedWeights, info.m_name));
    RecordUnified(m_unifiedWeights, info.m_name, state->weight);
    return state->weight;
}

// The library pass's step for one entry: play it, or silence it when it has no weight or the
// look-at solver is still starting up.
void ActorInstance::UpdateActiveAnimation(AnimInfo* info)
{
    if (info == nullptr)
    {
        Output::ErrorMsg("animation info instance is null");
        return;
    }
    AnimationState* state = info->m_state.get();
    if (state == nullptr)
    {
        Output::WarningMsg("found an animation with a null m_state on Actor: " + nodeName + " with name: " + info->m_name);
        return;
    }
    if (info->m_weight <= 0.0f || m_lookatIniting)
    {
        // A same-named entry may already have played in this pass. Silencing the shared state then
        // would wipe out that entry's weight.
        if (UnifiedWeight(m_unifiedWeights, info->m_name) <= 0.0f)
            Silence(state);
        return;
    }
    PlayEntry(*info);
    if (AnimationState* blendIn = m_BehaviorBlendInState.get())
    {
        // The behaviour's blend-in takes its share first and the clip gets the rest, whatever it
        // asked for: a blend-in at 0.3 leaves the clip at 0.7.
        state->weight = QuorvEngine::Mathf::Clamp01(1.0f - blendIn->weight);
        RecordUnified(m_unifiedWeights, info->m_name, state->weight);
    }
}

// Samples the rig in up to three stages: library clips for their root offset, scene clips for the
// base root pose, then the full mix. The emotion weights must be settled before this runs, and
// ApplyOverriddenLibraryPosition uses the root values it leaves behind.
void ActorInstance::UpdateActiveAnimations(float /*time*/)
{
    QuorvEngine::LookAtSolver* solver = m_lookatIk.get();
    if (m_anims.empty())
    {
        if (solver != nullptr && solver->initiated())
            m_lookatIniting = false;
        return;
    }
    // While the solver is starting up no entry gets any weight. Without a solver there is nothing
    // to wait for.
    if (solver == nullptr || solver->initiated())
        m_lookatIniting = false;

    Transform* root = m_animRootBone.get();
    QuorvEngine::Entity* rig = Instance();
    const Transform* rigNode = rig != nullptr ? rig->transform() : nullptr;
    const int32_t count = static_cast<int32_t>(m_anims.size());
    const int32_t libraryStart = std::clamp(m_animationsLibraryStartIndex, 0, count);

    // Library pass: the library clips alone make the body pose.
    ClearUnified(m_unifiedWeights);
    bool libraryPlays = false;
    float w = 0.0f;
    for (int32_t i = libraryStart; i < count; ++i)
    {
        AnimInfo* info = m_anims[static_cast<size_t>(i)].get();
        UpdateActiveAnimation(info);
        if (info != nullptr && info->m_state && info->m_state->weight > 0.0f)
        {
            libraryPlays = true;
            w = std::max(w, info->m_state->weight);
        }
    }
    Quaternion libraryRotation = Quaternion::identity;
    if (libraryPlays)
    {
        w = QuorvEngine::Mathf::Clamp01(w);
        SampleAnimation();
        if (root != nullptr)
        {
            const Vector3 local = root->localPosition();
            // The library's root motion is scaled by its strongest weight and its height is
            // dropped: a local root of (2, 1, 4) at weight 0.5 gives (1, 0, 2).
            m_libraryAdditivePosition = Vector3(local.x * w, 0.0f, local.z * w);
            libraryRotation = root->localRotation();
        }
        m_libraryAdditiveRotation = libraryRotation;
    }
    else
    {
        m_libraryAdditivePosition = Vector3::zero;
        m_libraryAdditiveRotation = Quaternion::identity;
    }
    // Sampling the library clips moved the root bone, so the last scene pose is put back before
    // the main pass. When the root bone is the rig's own transform it is left alone, as writing
    // there would move the whole actor.
    if (root != nullptr && root != rigNode)
    {
        root->SetLocalPosition(m_nonLibraryPosition);
        root->SetLocalRotation(m_nonLibraryRotation);
    }

    // Main pass.
    ClearUnified(m_unifiedWeights);
    bool anyWeighted = false;
    bool blendInComplete = false;
    AnimationState* blendIn = m_BehaviorBlendInState.get();
    for (int32_t i = 0; i < count; ++i)
    {
        AnimInfo& info = *m_anims[static_cast<size_t>(i)];
        AnimationState* state = info.m_state.get();
        // An entry without a state sits out this pass even if the refresh succeeds.
        if (state == nullptr)
        {
            RefreshClipState(i);
            continue;
        }
        // Reached at the first weighted library entry that follows a weighted scene clip. The list
        // order matters here: all scene clips have been applied and no library clip has, so a
        // sample now shows the scene pose alone.
        if (!m_hasLibraryAnimsThisFrame && anyWeighted && info.m_isLibrary && info.m_weight > 0.0f)
        {
            // The non-library pose comes from the scene-specific clips alone.
            for (int32_t j = libraryStart; j < count; ++j)
                if (AnimationState* libraryState = m_anims[static_cast<size_t>(j)]->m_state.get())
                    libraryState->weight = 0.0f;
            SampleAnimation();
            if (root != nullptr)
            {
                m_nonLibraryPosition = root->localPosition();
                m_nonLibraryRotation = root->localRotation();
            }
            // Keeps the scene sample from being repeated for the remaining library entries.
            // TimeChanged clears the flag on the next main timeline pass.
            m_hasLibraryAnimsThisFrame = true;
        }
        if (info.m_weight <= 0.0f || m_lookatIniting)
        {
            if (UnifiedWeight(m_unifiedWeights, info.m_name) <= 0.0f)
            {
                info.m_weight = 0.0f;
                Silence(state);
            }
            continue;
        }
        if (info.m_isLibrary)
            m_hasLibraryAnimsThisFrame = true;
        PlayEntry(info);
        anyWeighted = true;
        // Only body clips give way to the blend-in here; emotion clips keep their own weight.
        if (blendIn != nullptr && blendIn->enabled && blendIn->weight > 0.0f && info.m_animType == AnimationType::kBody)
        {
            state->weight = QuorvEngine::Mathf::Clamp01(1.0f - blendIn->weight);
            RecordUnified(m_unifiedWeights, info.m_name, state->weight);
            if (blendIn->weight >= 1.0f)
                blendInComplete = true;
        }
    }

    if (libraryPlays)
    {
        SampleAnimation();
        // The library offset is turned into the direction the scene clip faces, so a step forward
        // follows the actor's heading.
        m_libraryAdditivePosition = m_nonLibraryRotation * m_libraryAdditivePosition;
        // At weight 1 the tilt is the library's own, at 0 it is the scene clip's, and between them
        // it is a mix. The scene's turn is left out and added back when the root is applied.
        m_libraryAdditiveRotation = Quaternion::Slerp(WithoutYaw(m_nonLibraryRotation), libraryRotation, w);
    }
    else
    {
        // Without library clips, the scene root pose is refreshed only in free roam or on a forced
        // sample. Otherwise the stored pose from an earlier pass stays in use.
        if (CurrentGameMode() == eGameMode::kFreeRoam || s_ForceSampleThisFrame)
        {
            SampleAnimation();
            if (root != nullptr)
            {
                m_nonLibraryPosition = root->localPosition();
                m_nonLibraryRotation = root->localRotation();
            }
        }
        m_libraryAdditivePosition = Vector3::zero;
        m_libraryAdditiveRotation = WithoutYaw(m_nonLibraryRotation);
    }

    // A blend-in that reached full weight ends one pass later.
    if (blendInComplete && !m_stopBlendOutNextFrame)
    {
        m_stopBlendOutNextFrame = true;
        return;
    }
    if (m_stopBlendOutNextFrame)
        SetBlendOut(nullptr);
}

// Null ends the blend-in and also drops the pending stop, so the next blend-in gets its own extra
// pass at full weight.
void ActorInstance::SetBlendOut(AnimationState* state)
{
    m_BehaviorBlendInState = state;
    if (state == nullptr)
        m_stopBlendOutNextFrame = false;
}

// ---- resets ----

void ActorInstance::ResetAllAnimations()
{
    for (auto& info : m_anims)
    {
        info->m_weight = 0.0f;
        info->m_time = 0.0f;
        if (AnimationState* state = info->m_state.get())
        {
            state->time = 0.0f;
            Silence(state);
        }
    }
    if (m_emotionComponent)
        m_emotionComponent->ResetSortedWeightObjects();
}

void ActorInstance::ResetAnimationsByType(AnimationType type)
{
    for (auto& info : m_anims)
    {
        if (info->m_animType != type)
            continue;
        info->m_weight = 0.0f;
        info->m_time = 0.0f;
        if (AnimationState* state = info->m_state.get())
        {
            state->time = 0.0f;
            Silence(state);
        }
    }
}

void ActorInstance::InitializeNeutralAnimation()
{
    if (neutralAnimation == nullptr)
        if (ActorModel* model = EvaluatedActor())
            neutralAnimation = model->neutralAnimation;
    // -1 means not registered yet. A failed AddClip returns -1 too, so each later TimeChanged
    // tries again.
    if (neutralAnimation != nullptr && m_neutralAnimIndex == -1)
        m_neutralAnimIndex = AddClip(neutralAnimation, 1, AnimationType::kBody, false);
}

// ---- the timeline passes ----

void ActorInstance::TimeChanged(Timeline::TimelineInfo info)
{
    if (EvaluatedActor() == nullptr || Instance() == nullptr || !m_enabledInternal)
        return;
    m_numActiveBodyAnims = 0;
    if (m_withinEmotionEvent)
        ResetAnimationsByType(AnimationType::kEmotion);
    InitializeNeutralAnimation();
    if (QuorvEngine::Animation* animation = m_animation.get())
        animation->cullingType = QuorvEngine::AnimationCullingType::AlwaysAnimate;
    if (m_featherSetManager)
        m_previousNonActiveDialogEvent = nullptr;
    if (info.IsMainTimeline() || FastForwarding())
    {
        m_hasLibraryAnimsThisFrame = false;
        m_remainingLookAtWeight = 1.0f;
        m_remainingEmotionWeight = 1.0f;
        // The leftovers start over with the allowances; otherwise one spent event would starve every
        // later timeline's emotion and look-at for the rest of the level.
        m_remainingLookAtTimelineWeight = 1.0f;
        m_remainingEmotionTimelineWeight = 1.0f;
        m_currentAnimLayer = c_masterBodyAnimationMaxLayer;
        ResetAllAnimations();
        // When the time has not moved since the last update, the event flags keep their values.
        if (info.CurrentTime != m_lastUpdateTime)
        {
            m_withinLookAtEvent = false;
            m_withinEmotionEvent = false;
        }
    }
    else
    {
        m_currentAnimLayer = c_bodyAnimationMaxLayer;
    }
    SceneObject::TimeChanged(info);
}

void ActorInstance::PostTimeChange(Timeline::TimelineInfo info)
{
    if (!m_enabledInternal)
        return;
    SceneObject::PostTimeChange(info);
    // Events within one timeline all draw on the same allowance, and the smallest leftover is
    // handed on here. Leftovers of 0.6 and 0.3 give the next timeline 0.3.
    m_remainingEmotionWeight = QuorvEngine::Mathf::Clamp01(m_remainingEmotionTimelineWeight);
}

void ActorInstance::GetValueFromAvailableBlend(float blend, DataEditor::Keyframe::KeyedProperty* kp,
                                               DataEditor::Keyframe::KPValue& value)
{
    // These two properties are left out of the generic blending and their value stays untouched;
    // look-at and emotion have allowances of their own in this class.
    if (kp != nullptr && (kp->m_propertyName == "lookAt" || kp->m_propertyName == "emotionWeight"))
        return;
    SceneObject::GetValueFromAvailableBlend(blend, kp, value);
}

void ActorInstance::HandleEmotionEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info)
{
    // While a behaviour drives the emotion, timeline events must not spend the allowance too.
    // PostTimelineUpdates calls HandleBehaviorEmotion instead.
    if (m_updateEmotionFromBehavior)
        return;
    m_withinEmotionEvent = true;
    // The count feeds ProcessWeights and is one higher when a neutral clip is registered.
    m_numActiveBodyAnims += m_neutralAnimIndex != -1 ? 4 : 3;
    event.TimeChanged(info);
    if (m_emotionComponent)
    {
        auto* emotion = QuorvEngine::AsRegistered<EmotionEvent>(&event);
        m_remainingEmotionTimelineWeight =
            std::min(m_remainingEmotionTimelineWeight,
                     m_emotionComponent->HandleEmotionEvent(m_anims, emotion, info.CurrentTime, m_remainingEmotionWeight));
    }
}

void ActorInstance::HandleBehaviorEmotion(EmotionEvent* emotionEvent)
{
    if (emotionEvent == nullptr)
        return;
    m_withinEmotionEvent = true;
    m_numActiveBodyAnims += m_neutralAnimIndex != -1 ? 4 : 3;
    if (m_emotionComponent)
        m_remainingEmotionTimelineWeight =
            std::min(m_remainingEmotionTimelineWeight, m_emotionComponent->HandleEmotionEvent(m_anims, emotionEvent, emotionEvent->activeEndTime(),
                                                                                              m_remainingEmotionWeight));
}

void ActorInstance::HandleDialogEvent(DataEditor::TimelineDurationEvent& event, const Timeline::TimelineInfo& info)
{
    event.TimeChanged(info);
    auto* dialog = QuorvEngine::AsRegistered<DialogEvent>(&event);
    // The event has already had its time update by now; a line with a strength of practically zero
    // drives no mouth shapes.
    if (!m_speechComponent || dialog == nullptr || std::fabs(dialog->strength) <= 0.0001f)
        return;
    m_featherSetMod = 1.0f;
    auto weights = [dialog](float time, std::span<float> out) { dialog->GetVisemeWeights(time, out); };
    m_speechComponent->HandleDialog(m_anims, m_featherSetMod, weights, info.CurrentTime);
}

void ActorInstance::HandleDialogObject(DialogObject* dialogObject, float time)
{
    if (dialogObject == nullptr)
        return;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("ActorInstance.HandleDialogObject {} {} {:.3f}", nodeName, dialogObject->nodeName, time));
    if (!m_speechComponent)
        return;
    m_featherSetMod = 1.0f;
    auto weights = [dialogObject](float at, std::span<float> out) { dialogObject->GetVisemeWeights(at, out); };
    m_speechComponent->HandleDialog(m_anims, m_featherSetMod, weights, time);
}

// Keeps the most recently finished line for the feather fade. At time 9, lines that ended at 4 and
// 7 leave the one from 7, while a line ending at 9 or later is still running and is refused.
void ActorInstance::AddNonActiveDialogEvent(DialogEvent* dialogEvent)
{
    if (dialogEvent == nullptr)
        return;
    Timeline* timeline = TimelineManager::GetTimeline(dialogEvent->mode);
    if (timeline == nullptr || dialogEvent->activeEndTime() >= timeline->CurrentTime())
        return;
    if (m_previousNonActiveDialogEvent == nullptr || dialogEvent->activeEndTime() > m_previousNonActiveDialogEvent->activeEndTime())
        m_previousNonActiveDialogEvent = dialogEvent;
}

// The order matters: emotion weights are settled first, then the clips are applied, then the
// feather fade samples the result, and the root override comes last because it needs the root
// values from UpdateActiveAnimations.
void ActorInstance::PostTimelineUpdates(float time)
{
    if (!m_enabledInternal)
        return;
    if (m_updateEmotionFromBehavior)
        HandleBehaviorEmotion(m_behaviorEmotion);
    if (m_emotionComponent)
    {
        m_emotionComponent->SetNeutralAnimationEnabled(m_anims);
        m_emotionComponent->ProcessWeights(m_anims, m_numActiveBodyAnims);
    }
    UpdateActiveAnimations(time);
    UpdateFeatherSet(time);
    m_timeChangedThisFrame = time;
    ApplyOverriddenLibraryPosition();
}

void ActorInstance::UpdateFeatherSet(float time)
{
    FeatherSetManager* feathers = m_featherSetManager.get();
    if (feathers == nullptr)
        return;
    const DialogEvent* line = m_previousNonActiveDialogEvent;
    const float past = line != nullptr ? time - line->activeEndTime() : 0.0f;
    // The small tolerance lets a time that lands on the end of the fade still count as inside it
    // despite rounding.
    if (line != nullptr && (past <= line->FeatherSetOffset || std::fabs(past - line->FeatherSetOffset) <= 0.0001f))
    {
        // The bones must show the current mix before they are copied, since the copy is the frame
        // that the feathering works from.
        SampleAnimation();
        BoneInfo::CopyFromTransformArray(&m_transformList, &m_currentFrame);
        const float offset = line->FeatherSetOffset;
        // Fades from 1 at the line's end to 0 at the offset: 0.2 past the end with an offset of
        // 0.5 gives 0.6. An offset of zero skips the division and gives 0.
        m_currentBlendValue = offset > 0.0f ? QuorvEngine::Mathf::Clamp01(1.0f - past / offset) : 0.0f;
        feathers->SetCurrentFrame(&m_currentFrame);
        feathers->SetSpeechFrameWeight(m_currentBlendValue, 1.0f);
    }
    else
    {
        m_currentBlendValue = 0.0f;
        m_featherSetMod = 1.0f;
        feathers->SetSpeechFrame(nullptr);
        feathers->SetSpeechFrameWeight(0.0f, 1.0f);
    }
}

void ActorInstance::ApplyOverriddenLibraryPosition()
{
    Transform* root = m_animRootBone.get();
    QuorvEngine::Entity* rig = Instance();
    if (m_hasLibraryAnimsThisFrame && root != nullptr && rig != nullptr && root != rig->transform())
    {
        // Only the turn of the scene pose is used, as the tilt is already part of the additive
        // rotation.
        const Quaternion heading = Quaternion::Euler(0.0f, m_nonLibraryRotation.eulerAngles().y, 0.0f);
        ApplyOverrideRootTransform(m_nonLibraryPosition + m_libraryAdditivePosition, heading * m_libraryAdditiveRotation);
        return;
    }
    // With no library clip this frame, or no separate root bone to move, the driver is switched
    // off so that an old override does not linger.
    if (AnimationPositionDriver* driver = animationPositionDriver.get(); driver != nullptr && driver->enabled())
        driver->SetEnabled(false);
}

void ActorInstance::ApplyOverrideRootTransform(const Vector3& position, const Quaternion& rotation)
{
    QuorvEngine::Entity* rig = Instance();
    if (rig == nullptr)
        return;
    // The driver is looked up once, added to the rig if it is missing, and then remembered.
    if (!animationPositionDriver)
    {
        AnimationPositionDriver* driver = rig->GetComponent<AnimationPositionDriver>();
        if (driver == nullptr)
            driver = rig->AddComponent<AnimationPositionDriver>();
        animationPositionDriver = driver;
    }
    animationPositionDriver->SetRootTransform(m_animRootBone.get());
    animationPositionDriver->ApplyAnimationPosition(position, rotation);
}

void ActorInstance::LateTimeChanged(Timeline::TimelineInfo info)
{
    SceneObject::LateTimeChanged(info);
    // Cleared once per main pass, so look-ats from side timelines add to those of the main one.
    if (info.IsMainTimeline() && m_lookAtComponent)
        m_lookAtComponent->ResetLookAts();
    if (EventList* events = GetTimelineEvents(info))
        for (const auto& event : *events)
            if (auto* lookAt = QuorvEngine::AsRegistered<ActorLookatEvent>(event.get()); lookAt != nullptr && lookAt->enabled())
                HandleActorLookAtEvent(lookAt, info.CurrentTime);
    // Committed after the loop, so every look-at event of this timeline sees the same allowance
    // and the next timeline gets the smallest leftover.
    m_remainingLookAtWeight = QuorvEngine::Mathf::Clamp01(m_remainingLookAtTimelineWeight);
}

void ActorInstance::HandleActorLookAtEvent(ActorLookatEvent* lookAtEvent, float time)
{
    if (lookAtEvent == nullptr || !lookAtEvent->Active(time))
        return;
    // Set even when a behaviour owns the look-at and the event itself is not applied.
    m_withinLookAtEvent = true;
    if (m_lookAtComponent && !m_updateLookAtFromBehavior)
        m_remainingLookAtTimelineWeight = std::min(m_remainingLookAtTimelineWeight,
                                                   m_lookAtComponent->HandleLookAtEvent(lookAtEvent, time, false, m_remainingLookAtWeight));
}

// Draws on the same allowance as timeline events but skips the Active check, and switches the
// look-at on at once.
void ActorInstance::HandleBehaviorActorLookAt(ActorLookatEvent* lookAtEvent)
{
    m_withinLookAtEvent = true;
    if (m_lookAtComponent)
        m_remainingLookAtTimelineWeight = std::min(m_remainingLookAtTimelineWeight,
                                                   m_lookAtComponent->HandleLookAtEvent(lookAtEvent, -1.0f, true, m_remainingLookAtWeight));
    SetLookAtEnabled(true);
}

void ActorInstance::PostLateTimelineUpdates(float /*time*/)
{
    // The look-at stays on only if an event was active since the last call and the component
    // agrees. Under behaviour control the switch is left as HandleBehaviorActorLookAt set it.
    if (m_lookAtComponent && !m_updateLookAtFromBehavior)
        SetLookAtEnabled(m_withinLookAtEvent && m_lookAtComponent->active);
    m_withinLookAtEvent = false;
}

}  // namespace PlotloomData
