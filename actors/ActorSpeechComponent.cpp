/*
 * Turns viseme weights into weights on additive mouth animations in the animation list the caller
 * passes in. The constructor finds the mouth root, registers a clip per viseme and keeps its list
 * index, so entries must not be reordered or removed afterwards. HandleDialog only raises weights,
 * so UpdateOutsideEvent has to zero them before the first source of an update. A failed set-up
 * clears m_valid, which nothing here sets again, and HandleDialog then does nothing.
 */
#include "actors/ActorSpeechComponent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ActorModel.h"
#include "actors/Animation.h"
#include "actors/OMSkeleton.h"
#include "actors/VisemeElement.h"
#include "actors/VisemeSet.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Transform.h"
#include "foundation/output/Output.h"

using CommonTools::Output;

namespace PlotloomData {

namespace {

// Mouth shapes sit on their own layer, add onto the face and body and hold their last frame.
void MakeVisemeState(QuorvEngine::AnimationState* state)
{
    state->layer = ActorSpeechComponent::c_visemeLayer;
    state->blendMode = QuorvEngine::AnimationBlendMode::Additive;
    state->wrapMode = QuorvEngine::WrapMode::ClampForever;
}

// -1 marks a modifier to which no viseme has contributed yet; the tolerance allows for float
// rounding.
bool IsEmptyMark(float featherSetMod) { return std::fabs(featherSetMod + 1.0f) <= 0.0001f; }

}  // namespace

ActorSpeechComponent::ActorSpeechComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                                           QuorvEngine::Animation* animation, ActorModel* model)
    : m_quorvEntity(rig), m_quorvAnimation(animation), m_actorModel(model)
{
    QuorvEngine::Transform* mouthRoot = nullptr;
    std::string lookedFor(c_mouthRootPath);
    OMSkeleton* skeleton = rig != nullptr ? rig->GetComponent<OMSkeleton>() : nullptr;
    // A mouth root set on the skeleton wins; the two fixed paths are tried in order only without
    // one.
    if (skeleton != nullptr && skeleton->m_mouthRoot)
    {
        mouthRoot = skeleton->m_mouthRoot.get();
        lookedFor = OMSkeleton::GetFullTransformPath(mouthRoot);
    }
    else if (rig != nullptr)
    {
        mouthRoot = rig->transform()->Find(c_mouthRootPath);
        if (mouthRoot == nullptr)
            mouthRoot = rig->transform()->Find(c_mouthRootPath2);
    }
    if (mouthRoot == nullptr)
    {
        m_valid = false;
        Output::WarningMsg("Problem with dialog for model: " + (model != nullptr ? model->nodeName : std::string()));
        Output::WarningMsg("Cannot animate this character's mouth since it can't find the corresponding mouth root: " + lookedFor);
        return;
    }
    m_mouthRoot = mouthRoot;

    VisemeSet* set = GetVisemeSet();
    if (set == nullptr)
    {
        m_valid = false;
        return;
    }
    const size_t count = set->Visemes.size();
    m_weights.assign(count, 0.0f);
    // Both lists follow the viseme set's order, so position i means the same viseme in each. -1
    // keeps the place of a viseme that has no usable animation.
    m_indices.assign(count, -1);
    // One unusable viseme makes the whole component invalid, but the loop goes on, so each bad one
    // gets its own warning.
    for (size_t i = 0; i < count; ++i)
        m_indices[i] = AddClip(animInfos, set->Visemes[i] ? set->Visemes[i]->Animation : nullptr);

    // Each viseme moves only the mouth root and the bones below it.
    for (const int32_t index : m_indices)
        if (index >= 0 && index < static_cast<int32_t>(animInfos.size()) && animInfos[static_cast<size_t>(index)]->m_state)
            animInfos[static_cast<size_t>(index)]->m_state->AddMixingTransform(mouthRoot);
}

VisemeSet* ActorSpeechComponent::GetVisemeSet()
{
    // Asked every update: the scratch lists keep their room, so a warm frame allocates nothing.
    m_vslTempList.clear();
    m_childScratch.clear();
    if (m_actorModel != nullptr)
        m_actorModel->GetChildrenOfType(VisemeSet::StaticType(), m_childScratch);
    // The cast relies on the type filter of the call above.
    for (DataEditor::EditableDataObjectTreed* child : m_childScratch)
        m_vslTempList.push_back(static_cast<VisemeSet*>(child));
    m_childScratch.clear();
    // No set and several sets are both refused, since there would be no telling which one
    // m_indices belongs to.
    if (m_vslTempList.size() != 1)
    {
        m_vslTempList.clear();
        Output::ErrorMsg("ActorSpeechComponent requires exactly 1 VisemeSet below parent ActorModel");
        return nullptr;
    }
    VisemeSet* set = m_vslTempList.front();
    m_vslTempList.clear();
    return set;
}

int32_t ActorSpeechComponent::AddClip(std::vector<std::unique_ptr<AnimInfo>>& animInfos, Animation* animation)
{
    if (animation == nullptr)
    {
        Output::WarningMsg("An Viseme animation is not set correctly for this model: " + (m_actorModel != nullptr ? m_actorModel->nodeName : std::string()));
        m_valid = false;
        return -1;
    }
    QuorvEngine::Animation* component = m_quorvAnimation.get();
    if (component == nullptr)
    {
        Output::ErrorMsg("m_quorvAnimation is null");
        m_valid = false;
        return -1;
    }
    QuorvEngine::AnimationClip* clip = animation->clip();
    if (clip == nullptr)
    {
        Output::WarningMsg("A Viseme doesn't have a clip, do you need to redo the Meta file?");
        m_valid = false;
        return -1;
    }
    const std::string& name = animation->clipName;
    // Looking for the state first keeps a clip that is already on the component from being added
    // twice under one name.
    if (component->GetState(name) == nullptr)
        component->AddClip(clip, name);
    QuorvEngine::AnimationState* state = component->GetState(name);
    if (state == nullptr)
    {
        Output::ErrorMsg("added clip but returned state is still null for animation: " + name);
        m_valid = false;
        return -1;
    }
    MakeVisemeState(state);
    // An entry of the same name is taken over and turned into a speech entry. Two visemes that
    // share a clip name therefore share an index, and the larger of their weights wins.
    for (size_t i = 0; i < animInfos.size(); ++i)
        if (animInfos[i] && animInfos[i]->m_name == name)
        {
            AnimInfo& info = *animInfos[i];
            info.m_stAnim = animation;
            info.m_animType = AnimationType::kSpeech;
            info.m_state = state;
            return static_cast<int32_t>(i);
        }
    auto info = std::make_unique<AnimInfo>(name, state);
    info->m_stAnim = animation;
    info->m_animType = AnimationType::kSpeech;
    animInfos.push_back(std::move(info));
    // The new entry is the last one: a list that held 5 returns index 5.
    return static_cast<int32_t>(animInfos.size()) - 1;
}

void ActorSpeechComponent::HandleDialog(std::vector<std::unique_ptr<AnimInfo>>& animInfos, float& featherSetMod,
                                        GetWeights getWeights, float currentTime)
{
    // An invalid component leaves the caller's featherSetMod as it was.
    if (!m_valid)
        return;
    // Started afresh for each source. Earlier sources still count, because the sum below uses the
    // merged weights and not just this source's.
    featherSetMod = -1.0f;
    getWeights(currentTime, std::span<float>(m_weights));
    UpdateAnimWeightsForViseme(animInfos, featherSetMod);
}

void ActorSpeechComponent::UpdateAnimWeightsForViseme(std::vector<std::unique_ptr<AnimInfo>>& animInfos, float& featherSetMod)
{
    // The set is looked up again: a model edited since set-up reads its current modifiers.
    VisemeSet* set = GetVisemeSet();
    const int32_t animCount = static_cast<int32_t>(animInfos.size());
    for (size_t i = 0; i < m_indices.size() && i < m_weights.size(); ++i)
    {
        const int32_t a = m_indices[i];
        if (a < 0 || a >= animCount)
            continue;
        AnimInfo& info = *animInfos[static_cast<size_t>(a)];
        // If an earlier source left 0.6 and this one asks for 0.3, 0.6 stays.
        info.m_weight = std::max(m_weights[i], info.m_weight);
        if (info.m_weight <= 0.0f)
            continue;
        // The set may be missing or shorter than at set-up; a viseme without an element counts
        // with modifier 1.
        const VisemeElement* element = set != nullptr && i < set->Visemes.size() ? set->Visemes[i].get() : nullptr;
        const float modifier = element != nullptr ? element->m_featherSetModifier : 1.0f;
        // The first contribution replaces the mark, as adding to -1 would lose a whole unit.
        // Modifiers 0.5 and 1 with weights 0.4 and 0.3 give 0.2, then 0.2 + 0.3 = 0.5.
        if (IsEmptyMark(featherSetMod))
            featherSetMod = modifier * info.m_weight;
        else
            featherSetMod += modifier * info.m_weight;
    }
    // With no viseme raised the result is 1. This must come before the clamp, which would turn the
    // mark into 0.
    if (IsEmptyMark(featherSetMod))
        featherSetMod = 1.0f;
    featherSetMod = std::clamp(featherSetMod, 0.0f, 1.0f);
}

void ActorSpeechComponent::SetNeutralMouthEnabled(bool enabled, std::vector<std::unique_ptr<AnimInfo>>& animInfos, float neutralFullStrength)
{
    if (m_neutralIndex < 0 || static_cast<size_t>(m_neutralIndex) >= m_indices.size())
        return;
    // m_neutralIndex is a position among the visemes, so it goes through m_indices to reach the
    // animation list.
    const int32_t a = m_indices[static_cast<size_t>(m_neutralIndex)];
    if (a < 0 || a >= static_cast<int32_t>(animInfos.size()))
        return;
    AnimInfo& info = *animInfos[static_cast<size_t>(a)];
    const float weight = enabled ? neutralFullStrength : 0.0f;
    // Set outright, not merged by maximum, and copied to the animation state below so that both
    // agree at once.
    info.m_weight = weight;
    if (QuorvEngine::AnimationState* state = info.m_state.get())
    {
        state->weight = weight;
        state->enabled = enabled;
    }
}

// Clears only the list entries' weights; the animation states are not touched here. Visemes
// without an animation are skipped.
void ActorSpeechComponent::UpdateOutsideEvent(std::vector<std::unique_ptr<AnimInfo>>& animInfos)
{
    const int32_t animCount = static_cast<int32_t>(animInfos.size());
    for (const int32_t a : m_indices)
        if (a >= 0 && a < animCount)
            animInfos[static_cast<size_t>(a)]->m_weight = 0.0f;
}

}  // namespace PlotloomData
