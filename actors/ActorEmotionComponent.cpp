/*
 * Sets up an actor's face poses as animation states and turns the frame's emotion events into pose
 * weights. The constructor finds the face root, binds the poses of the emotion set to the shared
 * AnimInfo list and stores their indices. In a frame the weight list is to be reset first, then
 * filled by HandleEmotionEvent, event by event, with the unused allowance passed on, and last
 * sorted and written out by ProcessWeights. That sort mixes up the slots, so without the reset old
 * weights would be added to the wrong poses. A failed setup clears m_valid, and events are then
 * ignored.
 */
#include "actors/ActorEmotionComponent.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "actors/AnimationWeightPointer.h"
#include "actors/EmotionEvent.h"
#include "actors/EmotionSet.h"
#include "actors/OMSkeleton.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"

using CommonTools::Output;

namespace PlotloomData {

namespace {

// Face poses sit on their own layer, add onto whatever the body plays and hold their last frame.
void MakePoseState(QuorvEngine::AnimationState* state)
{
    state->layer = ActorEmotionComponent::c_emotionLayer;
    state->blendMode = QuorvEngine::AnimationBlendMode::Additive;
    state->wrapMode = QuorvEngine::WrapMode::ClampForever;
}

}  // namespace

ActorEmotionComponent::ActorEmotionComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                                             QuorvEngine::Animation* animation, ActorModel* model)
    : m_quorvEntity(rig), m_quorvAnimation(animation), m_actorModel(model)
{
    QuorvEngine::Transform* faceRoot = nullptr;
    std::string lookedFor(c_faceRootPath);
    OMSkeleton* skeleton = rig != nullptr ? rig->GetComponent<OMSkeleton>() : nullptr;
    // A face root set on the skeleton wins over the fixed path; lookedFor keeps whichever was
    // tried, for the warning.
    if (skeleton != nullptr && skeleton->m_faceRoot)
    {
        faceRoot = skeleton->m_faceRoot.get();
        lookedFor = OMSkeleton::GetFullTransformPath(faceRoot);
    }
    else if (rig != nullptr)
    {
        faceRoot = rig->transform()->Find(c_faceRootPath);
    }
    if (faceRoot == nullptr)
    {
        m_valid = false;
        Output::WarningMsg("Cannot animate this character's face since it can't find the corresponding face root: " + lookedFor);
        return;
    }

    EmotionSet* set = GetEmotionSet();
    if (set == nullptr || animation == nullptr)
    {
        m_valid = false;
        return;
    }
    const size_t count = set->poseAnimations.size();
    // Sized once to the pose count, so the per-frame calls need no growth. Slots that get no clip
    // stay at -1 and are skipped.
    m_indices.assign(count, -1);
    m_weights.assign(count, 0.0f);
    m_sortedWeightObjects.assign(count, SWeightObject{});

    for (const auto& pointer : set->poseAnimations)
    {
        Animation* pose = pointer ? pointer->poseAnim : nullptr;
        // A bad pose marks the component invalid, yet the loop goes on, so the remaining poses,
        // the neutral face among them, still get their states.
        if (pose == nullptr)
        {
            Output::WarningMsg("An emotion pose has a null poseAnim; AnimationWeightPointer.nodeName: " + (pointer ? pointer->nodeName : std::string()));
            m_valid = false;
            continue;
        }
        QuorvEngine::AnimationClip* clip = pose->clip();
        if (clip == nullptr)
        {
            Output::WarningMsg("A Face Pose doesn't have a clip, do you need to redo the Meta file?  Animation name: " + pointer->nodeName);
            m_valid = false;
            continue;
        }
        const std::string& name = pose->clipName;
        if (animation->GetState(name) == nullptr)
            animation->AddClip(clip, name);
        QuorvEngine::AnimationState* state = animation->GetState(name);
        if (state == nullptr)
        {
            m_valid = false;
            continue;
        }
        MakePoseState(state);

        // A pose whose name is already in the list reuses that entry and its index; otherwise a
        // new one goes at the end, so indices held elsewhere stay right.
        int32_t index = -1;
        for (size_t i = 0; i < animInfos.size(); ++i)
            if (animInfos[i] && animInfos[i]->m_name == name)
            {
                index = static_cast<int32_t>(i);
                break;
            }
        if (index >= 0)
        {
            AnimInfo& info = *animInfos[static_cast<size_t>(index)];
            info.m_state = state;
            info.m_stAnim = pose;
            info.m_animType = AnimationType::kEmotion;
        }
        else
        {
            auto info = std::make_unique<AnimInfo>(name, state);
            info->m_stAnim = pose;
            info->m_animType = AnimationType::kEmotion;
            index = static_cast<int32_t>(animInfos.size());
            animInfos.push_back(std::move(info));
        }
        // HandleEmotionEvent pairs slot i with weight i. A skipped pose would shift the later
        // slots, but it has also cleared m_valid, which stops events from being handled.
        m_indices[static_cast<size_t>(m_numClipsAdded)] = index;
        ++m_numClipsAdded;

        // A substring match, so a prefixed name counts as well; with several matches the last one
        // gives the index. The neutral face blends on the low layer as the base that the additive
        // poses build on, which replaces what MakePoseState set above.
        if (name.find(c_neutralFacePoseName) != std::string::npos)
        {
            m_neutralFaceIndex = index;
            state->layer = c_neutralFaceLayer;
            state->blendMode = QuorvEngine::AnimationBlendMode::Blend;
        }
    }

    // Each pose moves only the face root and the bones below it.
    for (int32_t i = 0; i < m_numClipsAdded; ++i)
    {
        const int32_t index = m_indices[static_cast<size_t>(i)];
        if (index >= 0 && index < static_cast<int32_t>(animInfos.size()) && animInfos[static_cast<size_t>(index)]->m_state)
            animInfos[static_cast<size_t>(index)]->m_state->AddMixingTransform(faceRoot);
    }
}

EmotionSet* ActorEmotionComponent::GetEmotionSet()
{
    m_setListTemp.clear();
    if (m_actorModel == nullptr)
    {
        Output::ErrorMsg("null actor model");
        return nullptr;
    }
    m_actorModel->GetChildrenOfType(m_setListTemp);
    if (m_setListTemp.size() != 1)
    {
        m_setListTemp.clear();
        Output::ErrorMsg("actor model should have either 1 or 0 child EmotionSet");
        return nullptr;
    }
    EmotionSet* set = m_setListTemp.front();
    m_setListTemp.clear();
    return set;
}

float ActorEmotionComponent::HandleEmotionEvent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, EmotionEvent* emotionEvent,
                                                float currentTime, float allowedWeight)
{
    if (!m_valid || emotionEvent == nullptr)
        return allowedWeight;
    emotionEvent->GetEmotionWeights(currentTime, m_weights);
    // With crossfade 0.5, blend 1 and allowance 0.8, c is 0.4: a pose weight of 0.5 becomes 0.2,
    // and 0.4 is left for the next event.
    const float c = emotionEvent->crossFade() * emotionEvent->blend() * allowedWeight;
    if (c <= 0.0f)
        return allowedWeight;
    const int32_t animCount = static_cast<int32_t>(animInfos.size());
    for (size_t i = 0; i < m_indices.size(); ++i)
    {
        const int32_t a = m_indices[i];
        if (a < 0 || a >= animCount || i >= m_sortedWeightObjects.size())
            continue;
        SWeightObject& pair = m_sortedWeightObjects[i];
        float w = m_weights[i];
        if (pair.m_animIndex >= 0)
            w += pair.m_weight;
        // The neutral face is the base, so it gets full weight whatever the event asks; the others
        // are capped at 1 before scaling.
        pair.SetValues(a, a == m_neutralFaceIndex ? 1.0f : c * std::min(w, 1.0f));
    }
    return allowedWeight - c;
}

void ActorEmotionComponent::ProcessWeights(std::vector<std::unique_ptr<AnimInfo>>& animInfos, int32_t numImportantAnims)
{
    // In place and without allocating: the list is never longer than the emotion set.
    std::sort(m_sortedWeightObjects.begin(), m_sortedWeightObjects.end(),
              [](const SWeightObject& a, const SWeightObject& b) { return a.m_weight > b.m_weight; });
    // With 30 important animations 2 slots remain for the strongest poses; at 32 or more the loop
    // does not run. Poses that miss out keep the weight already in their AnimInfo.
    const int32_t room = std::min(MAX_NUM_ANIMS_ALLOWED - numImportantAnims, static_cast<int32_t>(m_sortedWeightObjects.size()));
    const int32_t animCount = static_cast<int32_t>(animInfos.size());
    for (int32_t i = 0; i < room; ++i)
    {
        const SWeightObject& pair = m_sortedWeightObjects[static_cast<size_t>(i)];
        if (pair.m_animIndex >= 0 && pair.m_animIndex < animCount)
            animInfos[static_cast<size_t>(pair.m_animIndex)]->m_weight = pair.m_weight;
    }
}

void ActorEmotionComponent::SetNeutralAnimationEnabled(std::vector<std::unique_ptr<AnimInfo>>& animInfos)
{
    const int32_t index = m_neutralFaceIndex;
    // The list belongs to the caller and may have been emptied since setup, so the stored index is
    // checked again.
    if (index >= 0 && index < static_cast<int32_t>(animInfos.size()) && animInfos[static_cast<size_t>(index)]->m_state)
    {
        AnimInfo& info = *animInfos[static_cast<size_t>(index)];
        info.m_weight = 1.0f;
        info.m_state->weight = 1.0f;
        info.m_state->enabled = true;
        return;
    }
    // Asked every update: one message per face is enough, and a repeated one would allocate each frame.
    if (m_neutralFaceErrorLogged)
        return;
    m_neutralFaceErrorLogged = true;
    Output::ErrorMsg(fmt::format("Actor \"{0}\" attempted to enable its neutral face emotion at index {1} and was unable to find its animation state",
                                 m_actorModel != nullptr ? m_actorModel->nodeName : std::string(), index));
}

void ActorEmotionComponent::ResetSortedWeightObjects()
{
    // Index -1 marks a slot as unused, which tells HandleEmotionEvent that there is no earlier
    // weight to add.
    for (SWeightObject& pair : m_sortedWeightObjects)
        pair.SetValues(-1, 0.0f);
}

}  // namespace PlotloomData
