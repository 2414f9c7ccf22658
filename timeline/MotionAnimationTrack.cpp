/*
 * Registers the track types and implements adding points and reading an interpolated value at a
 * time. The typed AddPoint overloads build a point and hand it to the template's AddPoint, which
 * keeps the list sorted; the reads rely on that order. A read first answers for an empty track,
 * then lets EndValue deal with both ends, and only then scans for the two neighbours and mixes
 * them. Position and rotation reads change a cached index and scratch lists, so two must not run
 * at once on one track; the other reads are const.
 */
#include "timeline/MotionAnimationTrack.h"

#include "engine/reflect/TypeRegistry.h"
#include "timeline/BlendUtil.h"

namespace EngineData {

using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

// The root holds no points and so lists no field; m_points is listed by the tracks that fix a
// point type.
QUORV_REGISTER_TYPE(MotionAnimationTrack<void>, "EngineData.MotionAnimationTrack", QuorvEngine::Reflected) {}

QUORV_REGISTER_TYPE(MotionAnimationPositionTrack, "EngineData.MotionAnimationPositionTrack", MotionAnimationTrack<void>)
{
    type.Field("m_points", &MotionAnimationPositionTrack::m_points);
}

QUORV_REGISTER_TYPE(MotionAnimationRotationTrack, "EngineData.MotionAnimationRotationTrack", MotionAnimationTrack<void>)
{
    type.Field("m_points", &MotionAnimationRotationTrack::m_points);
}

QUORV_REGISTER_TYPE(MotionAnimationEulerTrack, "EngineData.MotionAnimationEulerTrack", MotionAnimationTrack<void>)
{
    type.Field("m_points", &MotionAnimationEulerTrack::m_points);
}

QUORV_REGISTER_TYPE(MotionAnimationLookAtTrack, "EngineData.MotionAnimationLookAtTrack", MotionAnimationTrack<void>)
{
    type.Field("m_points", &MotionAnimationLookAtTrack::m_points);
}

QUORV_REGISTER_TYPE(MotionAnimationFloatTrack, "EngineData.MotionAnimationFloatTrack", MotionAnimationTrack<void>)
{
    type.Field("m_points", &MotionAnimationFloatTrack::m_points);
}

// Nothing to add here: the point list is already listed by the parent float track, as it is for
// the weight track below.
QUORV_REGISTER_TYPE(MotionAnimationFacingTrack, "EngineData.MotionAnimationFacingTrack", MotionAnimationFloatTrack) {}

QUORV_REGISTER_TYPE(MotionAnimationWeightTrack, "EngineData.MotionAnimationWeightTrack", MotionAnimationFloatTrack) {}

namespace {

// The sample count and weight of the point in force: the last one whose successor is not yet reached.
template <class Points>
void SampleInfoAtTime(const Points& points, float time, int32_t& numSamples, float& combinedWeight)
{
    // Without points the outputs keep whatever the caller put in them, so the caller should set
    // them beforehand.
    if (points.empty())
        return;
    // The comparison is strict: with points at 0, 1 and 2, a time of 1 still reads the point at 0,
    // and a time of 1.5 reads the point at 1. A time before the first point reads the first.
    size_t at = 0;
    while (at + 1 < points.size() && points[at + 1]->Time < time)
        ++at;
    numSamples = points[at]->NumSamples;
    combinedWeight = points[at]->CombinedWeight;
}

}  // namespace

// --- position ---

void MotionAnimationPositionTrack::AddPoint(float time, const Vector3& value)
{
    auto point = std::make_unique<MotionAnimationPositionPoint>();
    point->Time = time;
    point->Value = value;
    // The list may shift here without a reset of the cached index, because ScanCached checks the
    // index's range and its point's time before starting from it.
    AddPoint(std::move(point));
}

MotionAnimationPositionTrack::EvaluateValues MotionAnimationPositionTrack::GetEvaluateValues(float time)
{
    EvaluateValues values;
    // An empty track gives index 0 with both pointers null and leaves the cache as it was. With
    // points, before is set, and after is null when no later point is found.
    if (m_points.empty())
        return values;
    const Neighbours around = ScanCached(time, m_lastPrevEvalIdx);
    values.index = around.earlierIndex;
    values.before = around.earlier;
    values.after = around.later;
    return values;
}

Vector3 MotionAnimationPositionTrack::GetInterpolatedValueAtTime(float time)
{
    if (m_points.empty())
        return Vector3::zero;
    // EndValue reads the front and back of the list, so the empty check has to come first.
    if (const MotionAnimationPositionPoint* end = EndValue(time, c_shortHold))
        return end->Value;
    const EvaluateValues around = GetEvaluateValues(time);
    // The later point can be missing even though EndValue found no end: with the last point at 1,
    // a time of 0.99995 is before it but within the tolerance, so the scan takes the last point as
    // the earlier one.
    if (around.after == nullptr || around.after->IgnoreInterpolate)
        return around.before->Value;
    // With points at 1 and 3, a time of 1.5 gives w = 0.25, so the earlier value weighs 0.75 and
    // the later one 0.25.
    const float w = (time - around.before->Time) / (around.after->Time - around.before->Time);
    // The lists are members, so clearing and refilling them lets their storage serve again on the
    // next read.
    m_valBlendList.clear();
    m_valBlendList.push_back(around.before->Value);
    m_valBlendList.push_back(around.after->Value);
    m_weightBlendList.clear();
    m_weightBlendList.push_back(1.0f - w);
    m_weightBlendList.push_back(w);
    return BlendUtil::Blend(m_valBlendList, m_weightBlendList);
}

// --- rotation ---

void MotionAnimationRotationTrack::AddPoint(float time, const Quaternion& value, int32_t numSamples,
                                            float combinedWeight)
{
    auto point = std::make_unique<MotionAnimationRotationPoint>();
    point->Time = time;
    point->Value = value;
    point->NumSamples = numSamples;
    point->CombinedWeight = combinedWeight;
    AddPoint(std::move(point));
}

Quaternion MotionAnimationRotationTrack::GetInterpolatedValueAtTime(float time)
{
    if (m_points.empty())
        return Quaternion::identity;
    if (const MotionAnimationRotationPoint* end = EndValue(time, c_shortHold))
        return end->Value;
    // When time moves forward the scan resumes at the last earlier point; when it jumps back
    // before that point, the scan starts over at the second point.
    const Neighbours around = ScanCached(time, m_lastPrevEvalIdx);
    if (around.later == nullptr || around.later->IgnoreInterpolate)
        return around.earlier->Value;
    const float w = Fraction(around, time);
    m_valBlendList.clear();
    m_valBlendList.push_back(around.earlier->Value);
    m_valBlendList.push_back(around.later->Value);
    m_weightBlendList.clear();
    m_weightBlendList.push_back(w);
    m_weightBlendList.push_back(1.0f - w);
    return BlendUtil::Blend(m_valBlendList, m_weightBlendList);
}

void MotionAnimationRotationTrack::GetSampleInfoAtTime(float time, int32_t& numSamples, float& combinedWeight) const
{
    SampleInfoAtTime(m_points, time, numSamples, combinedWeight);
}

// --- Euler rotation ---

void MotionAnimationEulerTrack::AddPoint(float time, const Vector3& value, int32_t numSamples, float combinedWeight)
{
    auto point = std::make_unique<MotionAnimationEulerRotationPoint>();
    point->Time = time;
    point->Value = value;
    point->NumSamples = numSamples;
    point->CombinedWeight = combinedWeight;
    AddPoint(std::move(point));
}

Vector3 MotionAnimationEulerTrack::GetInterpolatedValueAtTime(float time) const
{
    if (m_points.empty())
        return Vector3::zero;
    if (const MotionAnimationEulerRotationPoint* end = EndValue(time, c_shortHold))
        return end->Value;
    // This read is const and keeps no cache, so it scans from the second point each time; the
    // first is already the default earlier point.
    const Neighbours around = ScanWithTolerance(time, 1);
    if (around.later == nullptr)
        return around.earlier->Value;
    return Vector3::Slerp(around.earlier->Value, around.later->Value, Fraction(around, time));
}

void MotionAnimationEulerTrack::GetSampleInfoAtTime(float time, int32_t& numSamples, float& combinedWeight) const
{
    SampleInfoAtTime(m_points, time, numSamples, combinedWeight);
}

// --- look-at ---

void MotionAnimationLookAtTrack::AddPoint(float time, const Vector3& value)
{
    // NumSamples and CombinedWeight stay at their defaults of 0, as this overload takes neither.
    auto point = std::make_unique<MotionAnimationLookAtPoint>();
    point->Time = time;
    point->Value = value;
    AddPoint(std::move(point));
}

Vector3 MotionAnimationLookAtTrack::GetInterpolatedValueAtTime(float time) const
{
    if (m_points.empty())
        return Vector3::zero;
    // The hold delays interpolation but does not shift it. With points at 0 and 1, a time of 0.03
    // reads the first value, while 0.04 is already 0.04 of the way to the second, so the value
    // makes a small step there.
    if (const MotionAnimationLookAtPoint* end = EndValue(time, c_longHold))
        return end->Value;
    // In the strict scan a time exactly on an inner point makes that point the later one, with a
    // fraction of 1, where the tolerant scan would make it the earlier one.
    const Neighbours around = ScanStrict(time);
    if (around.later == nullptr || around.later->IgnoreInterpolate)
        return around.earlier->Value;
    return around.earlier->Value + (around.later->Value - around.earlier->Value) * Fraction(around, time);
}

// --- float ---

float MotionAnimationFloatTrack::GetInterpolatedValueAtTime(float time) const
{
    if (m_points.empty())
        return 0.0f;
    if (const MotionAnimationPoint<float>* end = EndValue(time, c_longHold))
        return end->Value;
    const Neighbours around = ScanStrict(time);
    if (around.later == nullptr)
        return around.earlier->Value;
    // With 2 at time 0 and 6 at time 2, a time of 0.5 gives a fraction of 0.25 and a value of 3.
    return around.earlier->Value + (around.later->Value - around.earlier->Value) * Fraction(around, time);
}

}  // namespace EngineData
