#include "actors/CharAnimSet.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CharAnimSet, "CharAnimSet", QuorvEngine::Component)
{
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

CharAnimSet::stepData::stepData(std::vector<float> timings) : steps(std::move(timings))
{
    if (steps.size() < 2)
        QuorvEngine::Debug::LogError("CharController StepData: There were too few entries passed in for the step timing data!");
}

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

float CharAnimSet::stepData::TimeInSegment(int32_t segment, float fraction) const
{
    const int32_t count = static_cast<int32_t>(steps.size());
    if (count < 2)
        return count == 1 ? steps[0] : 0.0f;
    const int32_t n = std::clamp(segment, 1, count - 1);
    return steps[n - 1] + fraction * (steps[n] - steps[n - 1]);
}

std::array<CharAnimSet::stepData, CharAnimSet::c_numStepTimings> CharAnimSet::DefaultStepTimings()
{
    return {stepData({0, 0, 0}),    stepData({0, 0.3f, 1}), stepData({0, 0.36f, 1}),
            stepData({0, 0.6f, 1}), stepData({0, 0, 0}),    stepData({0, 0.58f, 1})};
}

float CharAnimSet::NormalisedTime(float time, float length) { return length > 0 ? time / length : 0.0f; }

int32_t CharAnimSet::NearestPosition(float progression)
{
    return static_cast<int32_t>(std::nearbyint(progression));  // the default rounding mode sends halves to even
}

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
    static const std::string none;
    return slot >= 0 && slot < kNumAnims ? m_baseClipNames[static_cast<size_t>(slot)] : none;
}

std::string CharAnimSet::GetIdleExtraName(int32_t index) const { return "IdleExtra" + std::to_string(index); }

std::string CharAnimSet::GetWalkExtraName(int32_t index) const { return "WalkExtra" + std::to_string(index); }

void CharAnimSet::InitWalkSlots(WalkSlots& current, WalkSlots& defaults)
{
    defaults = {kWalkSlow, kWalk, kJog};
    for (size_t i = 0; i < defaults.size(); ++i)
        if (current[i] != kIdle)
            defaults[i] = current[i];
    current = defaults;
}

int32_t CharAnimSet::SlotPosition(int32_t slot, const WalkSlots& current)
{
    if (slot == kIdle)
        return 0;
    for (size_t j = 0; j < current.size(); ++j)
        if (current[j] == slot)
            return static_cast<int32_t>(j) + 1;
    return -1;
}
