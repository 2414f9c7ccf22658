#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/reflect/Reflected.h"
#include "timeline/MotionAnimationPoint.h"

namespace EngineData {

// A list of motion points in ascending time, read as a step (the point in force) or interpolated
// between the two points around a time. MotionAnimationTrack<> is the untyped root of every track;
// MotionAnimationTrack<P> holds points of type P.
template <class P = void>
class MotionAnimationTrack;

template <>
class MotionAnimationTrack<void> : public QuorvEngine::Reflected
{
    QUORV_TYPE(MotionAnimationTrack<void>, QuorvEngine::Reflected)

public:
    // Points closer than this in time are one point.
    static constexpr float c_pointTolerance = 0.0001f;
    // How long the first point's value holds at the start of a track before interpolation begins.
    static constexpr float c_shortHold = 0.016666668f;
    static constexpr float c_longHold = 0.033333335f;

    // The point type of the track.
    virtual const QuorvEngine::TypeInfo& ElementType() const = 0;
};

template <class P>
class MotionAnimationTrack : public MotionAnimationTrack<void>
{
public:
    using PointType = P;
    using PointList = std::vector<std::unique_ptr<P>>;

    MotionAnimationTrack() = default;
    // The track owns its points.
    MotionAnimationTrack(const MotionAnimationTrack&) = delete;
    MotionAnimationTrack& operator=(const MotionAnimationTrack&) = delete;

    const QuorvEngine::TypeInfo& ElementType() const override { return P::StaticType(); }

    const PointList& Points() const { return m_points; }
    void ClearPoints() { m_points = PointList(); }

    // Keeps the points in ascending time, never two within the tolerance of each other: a point that
    // close to one already held replaces it.
    void AddPoint(std::unique_ptr<P> point)
    {
        if (point == nullptr)
            return;
        const float time = point->Time;
        if (m_points.empty())
        {
            m_points.push_back(std::move(point));
            return;
        }
        const float first = m_points.front()->Time;
        if (std::fabs(time - first) < c_pointTolerance)
        {
            m_points.front() = std::move(point);
            return;
        }
        if (first - time >= c_pointTolerance)
        {
            m_points.insert(m_points.begin(), std::move(point));
            return;
        }
        for (size_t i = 1; i < m_points.size(); ++i)
        {
            const float at = m_points[i]->Time;
            if (at < time - c_pointTolerance)
                continue;
            if (at < time + c_pointTolerance)
                m_points[i] = std::move(point);
            else
                m_points.insert(m_points.begin() + static_cast<std::ptrdiff_t>(i), std::move(point));
            return;
        }
        m_points.push_back(std::move(point));
    }

    // The point in force at the time: the last one not after it, or the first point when every point
    // is later; none without points.
    P* GetValueAtTime(float time) const
    {
        if (m_points.empty())
            return nullptr;
        P* found = m_points.front().get();
        for (size_t i = 1; i < m_points.size() && m_points[i]->Time <= time; ++i)
            found = m_points[i].get();
        return found;
    }
    P* GetFirstValue() const { return m_points.empty() ? nullptr : m_points.front().get(); }
    P* GetLastValue() const { return m_points.empty() ? nullptr : m_points.back().get(); }

    PointList m_points;

protected:
    // The two points around a time, found by a scan.
    struct Neighbours
    {
        int32_t earlierIndex = 0;
        P* earlier = nullptr;
        P* later = nullptr;
    };

    // A time at or after the last point reads the last value; within the hold of the first point (or
    // before it) the first value. Otherwise none, and the caller interpolates.
    const P* EndValue(float time, float hold) const
    {
        if (time >= m_points.back()->Time)
            return m_points.back().get();
        if (time - m_points.front()->Time < hold)
            return m_points.front().get();
        return nullptr;
    }

    // From the start index on, every point earlier than the time or within the tolerance of it is the
    // earlier point (the first point to begin with); the first point that is neither is the later one.
    Neighbours ScanWithTolerance(float time, size_t start) const
    {
        Neighbours found;
        found.earlier = m_points.front().get();
        for (size_t i = start; i < m_points.size(); ++i)
        {
            P* point = m_points[i].get();
            if (point->Time < time || std::fabs(point->Time - time) < c_pointTolerance)
            {
                found.earlier = point;
                found.earlierIndex = static_cast<int32_t>(i);
                continue;
            }
            found.later = point;
            break;
        }
        return found;
    }

    // The same scan, starting at the cached earlier point when that is not past the time (else at the
    // second point); the earlier point found becomes the cache.
    Neighbours ScanCached(float time, int32_t& cache) const
    {
        size_t start = 1;
        if (cache >= 0 && static_cast<size_t>(cache) < m_points.size())
        {
            const float at = m_points[static_cast<size_t>(cache)]->Time;
            if (at < time || std::fabs(at - time) < c_pointTolerance)
                start = static_cast<size_t>(cache);
        }
        const Neighbours found = ScanWithTolerance(time, start);
        cache = found.earlierIndex;
        return found;
    }

    // From the second point on, a point strictly earlier than the time is the earlier point; the first
    // other point is the later one.
    Neighbours ScanStrict(float time) const
    {
        Neighbours found;
        found.earlier = m_points.front().get();
        for (size_t i = 1; i < m_points.size(); ++i)
        {
            P* point = m_points[i].get();
            if (point->Time < time)
            {
                found.earlier = point;
                found.earlierIndex = static_cast<int32_t>(i);
                continue;
            }
            found.later = point;
            break;
        }
        return found;
    }

    // The fraction of the way from the earlier to the later point. The scans give a later point whose
    // time is past both the time and the earlier point's, so the span is never zero.
    static float Fraction(const Neighbours& around, float time)
    {
        return (time - around.earlier->Time) / (around.later->Time - around.earlier->Time);
    }
};

class MotionAnimationPositionTrack : public MotionAnimationTrack<MotionAnimationPositionPoint>
{
    QUORV_TYPE(MotionAnimationPositionTrack, MotionAnimationTrack<void>)

public:
    using MotionAnimationTrack<MotionAnimationPositionPoint>::AddPoint;
    void AddPoint(float time, const QuorvEngine::Vector3& value);

    // The earlier point's index (which becomes the search cache) and the points around the time.
    struct EvaluateValues
    {
        int32_t index = 0;
        MotionAnimationPositionPoint* before = nullptr;
        MotionAnimationPositionPoint* after = nullptr;
    };
    EvaluateValues GetEvaluateValues(float time);
    QuorvEngine::Vector3 GetInterpolatedValueAtTime(float time);

    std::vector<QuorvEngine::Vector3> m_valBlendList;
    std::vector<float> m_weightBlendList;
    int32_t m_lastPrevEvalIdx = -1;
};

class MotionAnimationRotationTrack : public MotionAnimationTrack<MotionAnimationRotationPoint>
{
    QUORV_TYPE(MotionAnimationRotationTrack, MotionAnimationTrack<void>)

public:
    using MotionAnimationTrack<MotionAnimationRotationPoint>::AddPoint;
    void AddPoint(float time, const QuorvEngine::Quaternion& value, int32_t numSamples, float combinedWeight);

    QuorvEngine::Quaternion GetInterpolatedValueAtTime(float time);
    // The sample count and weight of the point in force; both left alone without points.
    void GetSampleInfoAtTime(float time, int32_t& numSamples, float& combinedWeight) const;

    std::vector<QuorvEngine::Quaternion> m_valBlendList;
    std::vector<float> m_weightBlendList;
    int32_t m_lastPrevEvalIdx = -1;
};

class MotionAnimationEulerTrack : public MotionAnimationTrack<MotionAnimationEulerRotationPoint>
{
    QUORV_TYPE(MotionAnimationEulerTrack, MotionAnimationTrack<void>)

public:
    using MotionAnimationTrack<MotionAnimationEulerRotationPoint>::AddPoint;
    void AddPoint(float time, const QuorvEngine::Vector3& value, int32_t numSamples, float combinedWeight);

    QuorvEngine::Vector3 GetInterpolatedValueAtTime(float time) const;
    void GetSampleInfoAtTime(float time, int32_t& numSamples, float& combinedWeight) const;

    // Scratch values for blending, kept beside the rotation track's; the Euler track blends without them.
    std::vector<QuorvEngine::Vector3> m_valBlendList;
};

class MotionAnimationLookAtTrack : public MotionAnimationTrack<MotionAnimationLookAtPoint>
{
    QUORV_TYPE(MotionAnimationLookAtTrack, MotionAnimationTrack<void>)

public:
    using MotionAnimationTrack<MotionAnimationLookAtPoint>::AddPoint;
    void AddPoint(float time, const QuorvEngine::Vector3& value);

    QuorvEngine::Vector3 GetInterpolatedValueAtTime(float time) const;
};

// A float track over any point of float value; the facing and weight tracks are its kinds.
class MotionAnimationFloatTrack : public MotionAnimationTrack<MotionAnimationPoint<float>>
{
    QUORV_TYPE(MotionAnimationFloatTrack, MotionAnimationTrack<void>)

public:
    float GetInterpolatedValueAtTime(float time) const;
};

class MotionAnimationFacingTrack : public MotionAnimationFloatTrack
{
    QUORV_TYPE(MotionAnimationFacingTrack, MotionAnimationFloatTrack)
};

class MotionAnimationWeightTrack : public MotionAnimationFloatTrack
{
    QUORV_TYPE(MotionAnimationWeightTrack, MotionAnimationFloatTrack)
};

}  // namespace EngineData
