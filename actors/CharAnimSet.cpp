/*
 * Installs a character's movement clips, its additive idle and walk extras, and matching clips on
 * a prop, as named states of animation components. Init comes first: it parses the motion data and
 * builds the extra names and weight totals once, and InitProp and ClearAnims then rely on those
 * names. State lists are indexed by slot, with null where a slot has no clip. The static helpers
 * do the arithmetic of movement blending, on a scale where 0 is idle and 1 to 3 are the current
 * walk slots.
 */
#include "actors/CharAnimSet.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/output/Output.h"
#include "timeline/RootMotionData.h"

using QuorvEngine::Animation;
using QuorvEngine::AnimationClip;
using QuorvEngine::AnimationState;
using QuorvEngine::Ref;

// A new authored field needs a line here and another in the copy constructor, which lists its
// members by hand. The two total weights are summed again by BuildOnce, so stored values last only
// until then.
QUORV_REGISTER_TYPE(CharAnimSet, "CharAnimSet", QuorvEngine::Component)
{
    type.Field("m_clips", &CharAnimSet::m_clips);
    type.Field("m_motionDataAssets", &CharAnimSet::m_motionDataAssets);
    type.Field("m_idleExtras", &CharAnimSet::m_idleExtras);
    type.Field("m_walkExtras", &CharAnimSet::m_walkExtras);
    type.Field("m_PropClips", &CharAnimSet::m_PropClips);
    type.Field("m_PropIdles", &CharAnimSet::m_PropIdles);
    type.Field("m_PropWalks", &CharAnimSet::m_PropWalks);
    type.Field("m_Prop", &CharAnimSet::m_Prop);
    type.Field("m_idleExtrasWeights", &CharAnimSet::m_idleExtrasWeights);
    type.Field("m_walkExtrasWeights", &CharAnimSet::m_walkExtrasWeights);
    type.Field("m_baseAnim", &CharAnimSet::m_baseAnim);
    type.Field("m_idleExtrasTotalWeight", &CharAnimSet::m_idleExtrasTotalWeight);
    type.Field("m_walkExtrasTotalWeight", &CharAnimSet::m_walkExtrasTotalWeight);
    type.Field("m_animatesHeadFace", &CharAnimSet::m_animatesHeadFace);
    type.Field("c_maxIdleFade", &CharAnimSet::c_maxIdleFade);
    type.Field("c_maxFade", &CharAnimSet::c_maxFade);
    type.Field("c_minWeight", &CharAnimSet::c_minWeight);
    type.Field("c_minIdleExtrasTime", &CharAnimSet::c_minIdleExtrasTime);
    type.Field("c_maxIdleExtrasTime", &CharAnimSet::c_maxIdleExtrasTime);
    type.Field("c_minWalkExtrasTime", &CharAnimSet::c_minWalkExtrasTime);
    type.Field("c_maxWalkExtrasTime", &CharAnimSet::c_maxWalkExtrasTime);
    type.Field("c_extrasFadeOutTime", &CharAnimSet::c_extrasFadeOutTime);
}

// A short table is reported but still constructed, so both lookups below have to cope with fewer
// than two entries.
CharAnimSet::stepData::stepData(std::vector<float> timings) : steps(std::move(timings))
{
    if (steps.size() < 2)
        QuorvEngine::Debug::LogError("CharController StepData: There were too few entries passed in for the step timing data!");
}

// Segments count from 1. With {0, 0.3, 1}, t = 0.65 lies in segment 2 at fraction (0.65 - 0.3) /
// 0.7 = 0.5. At or past the last entry the segment equals the entry count, here 3, with fraction
// 0.
void CharAnimSet::stepData::FindSegment(float t, int32_t& segment, float& fraction) const
{
    const int32_t count = static_cast<int32_t>(steps.size());
    for (int32_t k = 0; k + 1 < count; ++k)
    {
        if (t < steps[k + 1])
        {
            segment = k + 1;
            const float span = steps[k + 1] - steps[k];
            // Equal neighbours make a segment of no length: stand at its start.
            fraction = span > 0 ? (t - steps[k]) / span : 0.0f;
            return;
        }
    }
    // A table of one entry or none has no segment to be past: the first, from its start.
    segment = std::max(count, 1);
    fraction = 0;
}

// Goes from a segment and fraction back to a time, which lets a position found in one table be
// placed in another: segment 2 at 0.5 is 0.65 in {0, 0.3, 1} and 0.8 in {0, 0.6, 1}.
float CharAnimSet::stepData::TimeInSegment(int32_t segment, float fraction) const
{
    const int32_t count = static_cast<int32_t>(steps.size());
    if (count < 2)
        return count == 1 ? steps[0] : 0.0f;
    // Holding the segment between 1 and count - 1 keeps both n - 1 and n inside the table.
    const int32_t n = std::clamp(segment, 1, count - 1);
    return steps[n - 1] + fraction * (steps[n] - steps[n - 1]);
}

std::array<CharAnimSet::stepData, CharAnimSet::c_numStepTimings> CharAnimSet::DefaultStepTimings()
{
    // The all-zero tables have no length: for t from 0 up, FindSegment gives segment 3 and
    // fraction 0.
    return {stepData({0, 0, 0}),    stepData({0, 0.3f, 1}), stepData({0, 0.36f, 1}),
            stepData({0, 0.6f, 1}), stepData({0, 0, 0}),    stepData({0, 0.58f, 1})};
}

// A clip without length counts as being at its start, which avoids dividing by zero.
float CharAnimSet::NormalisedTime(float time, float length) { return length > 0 ? time / length : 0.0f; }

// Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
int32_t CharAnimSet::NearestPosition(float progression)
{
    return static_cast<int32_t>(std::nearbyint(progression));  // the default rounding mode sends halves to even
}

// Picks the place on the blend scale that the input asks for. Too small a factor or movement stays
// at 1, so this never asks for idle. Otherwise movement spreads over 1 to 2, and jog, once above
// its threshold, takes over with 2 to 3: a jog value halfway through its fade range gives 2.5.
float CharAnimSet::TargetProgression(float moveLength, float jog, float moveFactor) const
{
    float wanted = 1;
    if (moveFactor >= 1 && moveLength >= c_minFade[1])
    {
        if (jog > c_minFade[3])
            wanted = 2 + std::clamp((jog - c_minFade[3]) / c_fadeAmt[3], 0.0f, 1.0f);
        else
            wanted = 1 + std::clamp((moveLength - c_minFade[1]) / c_fadeAmt[1], 0.0f, 1.0f);
    }
    return std::clamp(wanted, 0.0f, 3.0f);
}

// Returns the value to continue from. A gap above 2 is cut to 1 on the same side: from 0.5 towards
// 3 it answers 2, and from 3 towards 0.5 it answers 1.5. A gap of exactly 2 is kept.
float CharAnimSet::LimitProgressionGap(float current, float wanted)
{
    if (wanted - current > 2)
        return wanted - 1;
    if (current - wanted > 2)
        return wanted + 1;
    return current;
}

const std::string& CharAnimSet::GetAnimName(int32_t slot) const
{
    // The function returns a reference, so the empty answer for a slot out of range needs an
    // object that outlives the call.
    static const std::string none;
    return slot >= 0 && slot < kNumAnims ? m_baseClipNames[static_cast<size_t>(slot)] : none;
}

std::string CharAnimSet::GetIdleExtraName(int32_t index) const { return "IdleExtra" + std::to_string(index); }

std::string CharAnimSet::GetWalkExtraName(int32_t index) const { return "WalkExtra" + std::to_string(index); }

// kIdle in a current slot means no choice has been made. With {kIdle, kJog, kIdle} both arrays end
// as {kWalkSlow, kJog, kJog}, so choices made earlier survive another Init.
void CharAnimSet::InitWalkSlots(WalkSlots& current, WalkSlots& defaults)
{
    defaults = {kWalkSlow, kWalk, kJog};
    for (size_t i = 0; i < defaults.size(); ++i)
        if (current[i] != kIdle)
            defaults[i] = current[i];
    current = defaults;
}

// Idle is position 0 and the walk slots follow from 1. A slot that appears twice answers with its
// lower position, and one not in use gives -1.
int32_t CharAnimSet::SlotPosition(int32_t slot, const WalkSlots& current)
{
    if (slot == kIdle)
        return 0;
    for (size_t j = 0; j < current.size(); ++j)
        if (current[j] == slot)
            return static_cast<int32_t>(j) + 1;
    return -1;
}

CharAnimSet::CharAnimSet() = default;

// A copy of a template starts without its own root-motion data or prop: both are made on installation.
CharAnimSet::CharAnimSet(const CharAnimSet& other)
    : QuorvEngine::Component(other),
      m_clips(other.m_clips),
      m_motionDataAssets(other.m_motionDataAssets),
      m_idleExtras(other.m_idleExtras),
      m_walkExtras(other.m_walkExtras),
      m_PropClips(other.m_PropClips),
      m_PropIdles(other.m_PropIdles),
      m_PropWalks(other.m_PropWalks),
      m_Prop(other.m_Prop),
      m_baseAnim(other.m_baseAnim),
      m_idleExtrasWeights(other.m_idleExtrasWeights),
      m_walkExtrasWeights(other.m_walkExtrasWeights),
      m_animatesHeadFace(other.m_animatesHeadFace),
      c_maxIdleFade(other.c_maxIdleFade),
      c_maxFade(other.c_maxFade),
      c_minFade(other.c_minFade),
      c_fadeAmt(other.c_fadeAmt),
      c_stepTimings(other.c_stepTimings),
      c_minWeight(other.c_minWeight),
      c_minIdleExtrasTime(other.c_minIdleExtrasTime),
      c_maxIdleExtrasTime(other.c_maxIdleExtrasTime),
      c_minWalkExtrasTime(other.c_minWalkExtrasTime),
      c_maxWalkExtrasTime(other.c_maxWalkExtrasTime),
      c_extrasFadeOutTime(other.c_extrasFadeOutTime),
      m_baseClipNames(other.m_baseClipNames)
{
}

CharAnimSet::~CharAnimSet() = default;

void CharAnimSet::BuildOnce()
{
    if (m_motionDataBuilt)
        return;
    // Set before the work, so data that fails to parse is reported once and not tried again.
    m_motionDataBuilt = true;
    m_motionData.clear();
    m_motionData.resize(m_motionDataAssets.size());
    for (size_t i = 0; i < m_motionDataAssets.size() && i < static_cast<size_t>(kNumAnims); ++i)
    {
        const QuorvEngine::TextAsset* text = m_motionDataAssets[i].get();
        // An empty asset entry is allowed and silently leaves its slot without motion data; only
        // text that fails to parse is reported.
        if (text == nullptr)
            continue;
        m_motionData[i] = DataEditor::JsonSerializer::DeserializeJsonObject<EngineData::RootMotionData>(text->text());
        if (!m_motionData[i])
            CommonTools::Output::ErrorMsg("Null motion data at index " + std::to_string(i));
    }
    // Missing weights count as 1 and the total is summed afterwards: three clips with weights {2}
    // become {2, 1, 1}, total 4.
    auto pad = [](std::vector<float>& weights, size_t count, float& total) {
        if (weights.size() < count)
            weights.resize(count, 1.0f);
        total = 0;
        for (float w : weights)
            total += w;
    };
    pad(m_idleExtrasWeights, m_idleExtras.size(), m_idleExtrasTotalWeight);
    pad(m_walkExtrasWeights, m_walkExtras.size(), m_walkExtrasTotalWeight);
    // Names stay index-parallel to the clips, and an empty name marks a missing clip. Later clips
    // keep their own number, and installing and clearing skip the gap.
    m_walkAnimNames.assign(m_walkExtras.size(), std::string());
    for (size_t i = 0; i < m_walkExtras.size(); ++i)
        if (m_walkExtras[i])
            m_walkAnimNames[i] = GetWalkExtraName(static_cast<int32_t>(i));
    m_idleAnimNames.assign(m_idleExtras.size(), std::string());
    for (size_t i = 0; i < m_idleExtras.size(); ++i)
        if (m_idleExtras[i])
            m_idleAnimNames[i] = GetIdleExtraName(static_cast<int32_t>(i));
}

namespace {

// The move states of one animation component, a slot per clip (at most the slot count).
void InstallMoveStates(Animation* animation, const std::vector<Ref<AnimationClip>>& clips, const CharAnimSet& set,
                       std::vector<AnimationState*>& states)
{
    const size_t count = std::min(clips.size(), static_cast<size_t>(CharAnimSet::kNumAnims));
    // The list gets its full size before the component is checked, so callers can index it by slot
    // even when nothing was installed.
    states.assign(count, nullptr);
    if (animation == nullptr)
        return;
    for (size_t slot = 0; slot < count; ++slot)
    {
        AnimationClip* clip = clips[slot].get();
        if (clip == nullptr)
            continue;
        AnimationState* state = CharAnimSet::SetAnimClip(animation, set.GetAnimName(static_cast<int32_t>(slot)), clip);
        if (state == nullptr)
            continue;
        // Each state starts disabled at weight 0, so installing it does not change the pose.
        state->enabled = false;
        state->speed = 1;
        state->weight = 0;
        state->wrapMode = QuorvEngine::WrapMode::Loop;
        // Movement sits one layer below the extras, which use 3 above 2 or 1 above 0 depending on
        // m_animatesHeadFace.
        state->layer = set.m_animatesHeadFace ? 2 : 0;
        states[slot] = state;
    }
}

}  // namespace

void CharAnimSet::InstallExtras(Animation* animation, const std::vector<Ref<AnimationClip>>& clips, const std::vector<std::string>& names,
                                int32_t layer, QuorvEngine::Transform* limit, std::vector<AnimationState*>* out) const
{
    for (size_t i = 0; i < clips.size() && i < names.size(); ++i)
    {
        if (!clips[i] || names[i].empty())
            continue;
        AnimationState* state = SetAnimClip(animation, names[i], clips[i].get());
        if (state == nullptr)
            continue;
        state->wrapMode = QuorvEngine::WrapMode::Once;
        // Extras add to the movement pose instead of replacing it, and play once.
        state->blendMode = QuorvEngine::AnimationBlendMode::Additive;
        state->layer = layer;
        // The limit confines an extra to that transform and its descendants. With no limit, no
        // mixing transform is added.
        if (limit != nullptr)
            state->AddMixingTransform(limit, true);
        if (out != nullptr)
            out->push_back(state);
    }
}

void CharAnimSet::Init(std::vector<AnimationState*>& states, WalkSlots& current, WalkSlots& defaults, float& idleTotal, float& walkTotal,
                       Animation* animation)
{
    // Has to run before the rest, since the totals and the extra names used below come from it.
    BuildOnce();
    InitWalkSlots(current, defaults);
    InstallMoveStates(animation, m_clips, *this, states);
    idleTotal = m_idleExtrasTotalWeight;
    walkTotal = m_walkExtrasTotalWeight;
    // Without a component the walk slots, totals and an all-null state list are still filled in
    // for the caller.
    if (animation == nullptr)
        return;
    const int32_t layer = m_animatesHeadFace ? 3 : 1;
    QuorvEngine::Transform* root = animation->transform();
    // Idle extras affect the body from the spine up, walk extras only from the neck up, leaving
    // arms and torso to the walk itself.
    InstallExtras(animation, m_idleExtras, m_idleAnimNames, layer, root->Find("Reference/Hips/Spine"), nullptr);
    InstallExtras(animation, m_walkExtras, m_walkAnimNames, layer, root->Find("Reference/Hips/Spine/Spine1/Spine2/Neck"), nullptr);
}

void CharAnimSet::InitProp(std::vector<AnimationState*>& propStates)
{
    // Emptied first, so each early return below leaves the caller without prop states.
    propStates.clear();
    QuorvEngine::Transform* parent = transform()->parent();
    // An instance made earlier is kept, so repeated calls do not create a second prop.
    if (m_Prop && !m_PropInstance)
        m_PropInstance = QuorvEngine::Instantiate(m_Prop.get(), parent);
    else if (m_Prop && m_PropInstance && m_Prop->transform()->parent() == nullptr)
        m_PropInstance->transform()->SetParent(parent, false);
    QuorvEngine::Entity* prop = m_PropInstance.get();
    if (prop == nullptr)
        return;
    // The prop sits exactly at its parent's origin, whatever offset the template had.
    prop->transform()->SetLocalPosition(QuorvEngine::Vector3::zero);
    prop->transform()->SetLocalRotation(QuorvEngine::Quaternion::identity);
    // Remembered because ClearAnims needs the same component to take the prop's clips off again.
    m_PropAnimComp = prop->GetComponent<Animation>();
    Animation* animation = m_PropAnimComp.get();
    if (animation == nullptr || m_PropClips.empty())
        return;
    // Prop states use the character's slot names and layers, so the same slot index finds the
    // matching state in either list.
    InstallMoveStates(animation, m_PropClips, *this, propStates);
    const int32_t layer = m_animatesHeadFace ? 3 : 1;
    // The names come from the character's extras, so a prop extra is installed only where the
    // character has one at that index.
    InstallExtras(animation, m_PropIdles, m_idleAnimNames, layer, nullptr, nullptr);
    InstallExtras(animation, m_PropWalks, m_walkAnimNames, layer, nullptr, nullptr);
}

// Removes clips by the names they were installed under, from the character and then from the prop.
// The null check inside the helper covers a set whose prop was never installed.
void CharAnimSet::ClearAnims(Animation* animation)
{
    auto clear = [this](Animation* target, const std::vector<Ref<AnimationClip>>& clips, const std::vector<Ref<AnimationClip>>& idles,
                        const std::vector<Ref<AnimationClip>>& walks) {
        if (target == nullptr)
            return;
        for (size_t slot = 0; slot < clips.size() && slot < static_cast<size_t>(kNumAnims); ++slot)
            if (clips[slot])
                target->RemoveClip(GetAnimName(static_cast<int32_t>(slot)));
        for (size_t i = 0; i < idles.size() && i < m_idleAnimNames.size(); ++i)
            if (!m_idleAnimNames[i].empty())
                target->RemoveClip(m_idleAnimNames[i]);
        for (size_t i = 0; i < walks.size() && i < m_walkAnimNames.size(); ++i)
            if (!m_walkAnimNames[i].empty())
                target->RemoveClip(m_walkAnimNames[i]);
    };
    clear(animation, m_clips, m_idleExtras, m_walkExtras);
    clear(m_PropAnimComp.get(), m_PropClips, m_PropIdles, m_PropWalks);
}

// An existing state is reused when it already holds this clip, so installing the same set again
// adds nothing. Otherwise the clip is added and the state looked up afresh; callers check the
// answer for null.
AnimationState* CharAnimSet::SetAnimClip(Animation* animation, const std::string& name, AnimationClip* clip)
{
    if (animation == nullptr)
        return nullptr;
    if (AnimationState* state = animation->GetState(name); state != nullptr && state->clip() == clip)
        return state;
    animation->AddClip(clip, name);
    return animation->GetState(name);
}

// Null for a slot out of range, a slot without data, and any slot before BuildOnce has run. The
// set keeps ownership of what it returns.
EngineData::RootMotionData* CharAnimSet::MotionData(int32_t slot) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= m_motionData.size())
        return nullptr;
    return m_motionData[static_cast<size_t>(slot)].get();
}
