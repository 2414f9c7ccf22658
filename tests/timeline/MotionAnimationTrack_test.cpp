/*
 * Checks the tracks of timed points that drive a motion, the data object that groups them, the
 * stored form of a point, and the blend helpers. A track keeps its points in time order through
 * AddPoint and answers a time either with the point in force or with a value interpolated between
 * neighbours. Interpolated reads remember the last point used, so the tests also cover a stale
 * memory, reads that go backwards, and points stored out of order. MotionAnimationData forwards to
 * whichever tracks it holds and supplies defaults for the others.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/json/JsonSerializer.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"
#include "timeline/BlendUtil.h"
#include "timeline/MotionAnimationData.h"
#include "timeline/MotionAnimationTrack.h"

namespace {

using namespace EngineData;
using QuorvEngine::Quaternion;
using QuorvEngine::Vector3;

// Compares each component within 1e-5, since interpolated values carry rounding errors. The label
// tells apart the many calls within one test.
void ExpectVector(const Vector3& actual, const Vector3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Points at 0 s (0, 0, 0) and 1 s (10, 0, 0) on a track of either vector kind.
template <class Track>
std::unique_ptr<Track> ZeroToTen()
{
    // With these two points x is ten times the time, so expected values can be read off directly.
    auto track = std::make_unique<Track>();
    track->AddPoint(0.0f, Vector3(0, 0, 0));
    track->AddPoint(1.0f, Vector3(10, 0, 0));
    return track;
}

TEST(MotionAnimationTrack, PositionAndLookAtTracksHoldTheFirstPointThenInterpolateAndKeepTheLast)
{
    auto owned = ZeroToTen<MotionAnimationPositionTrack>();
    MotionAnimationPositionTrack& position = *owned;
    struct Case
    {
        float time;
        float x;
    };
    // Time 0.01 still gives 0 because the track holds its first value for a short while after the
    // first point. Times before the first point or after the last give the end values, with no
    // extrapolation.
    for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.01f, 0.0f}, Case{0.5f, 5.0f}, Case{1.0f, 10.0f}, Case{7.0f, 10.0f}})
        ExpectVector(position.GetInterpolatedValueAtTime(c.time), Vector3(c.x, 0, 0), "position track");

    // The look-at track holds twice as long at its start.
    auto ownedLookAt = ZeroToTen<MotionAnimationLookAtTrack>();
    MotionAnimationLookAtTrack& lookAt = *ownedLookAt;
    ExpectVector(lookAt.GetInterpolatedValueAtTime(0.03f), Vector3(0, 0, 0), "look-at hold");
    ExpectVector(lookAt.GetInterpolatedValueAtTime(0.25f), Vector3(2.5f, 0, 0), "look-at between");
    // The hold does not shift the interpolation: once it is over, the value is the one the
    // straight line gives, 0.03 * 10 = 0.3, so the track steps from 0 to that value.
    ExpectVector(position.GetInterpolatedValueAtTime(0.03f), Vector3(0.3f, 0, 0), "position past its hold");

    // A point marked against interpolation is a hard cut.
    position.m_points[1]->IgnoreInterpolate = true;
    // The mark sits on the later point and affects the span that leads up to it: the earlier value
    // stays until the marked point's own time is reached.
    lookAt.m_points[1]->IgnoreInterpolate = true;
    ExpectVector(position.GetInterpolatedValueAtTime(0.5f), Vector3(0, 0, 0), "cut position");
    ExpectVector(position.GetInterpolatedValueAtTime(1.0f), Vector3(10, 0, 0), "cut reached");
    ExpectVector(lookAt.GetInterpolatedValueAtTime(0.5f), Vector3(0, 0, 0), "cut look-at");

    // Without points every read is the zero vector.
    MotionAnimationPositionTrack empty;
    // The interpolated read needs no check for an empty track, but the reads that return a point
    // give null, so a caller has to test them before use.
    ExpectVector(empty.GetInterpolatedValueAtTime(0.5f), Vector3::zero, "empty");
    EXPECT_EQ(empty.GetValueAtTime(0.5f), nullptr);
    EXPECT_EQ(empty.GetFirstValue(), nullptr);
    EXPECT_EQ(empty.GetLastValue(), nullptr);
}

TEST(MotionAnimationTrack, TheStepReadGivesThePointInForce)
{
    MotionAnimationPositionTrack track;
    for (float t : {1.0f, 2.0f, 3.0f})
        track.AddPoint(t, Vector3(t, 0, 0));
    struct Case
    {
        float time;
        float point;
    };
    // A time between points gives the earlier one, so 2.5 gives the point at 2. Before the first
    // point the answer is the first point, not null, so a result does not prove that a point has
    // been reached.
    for (const Case& c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{2.5f, 2.0f}, Case{3.0f, 3.0f}, Case{9.0f, 3.0f}})
        EXPECT_FLOAT_EQ(track.GetValueAtTime(c.time)->Time, c.point) << "at " << c.time;
    EXPECT_FLOAT_EQ(track.GetFirstValue()->Time, 1.0f);
    EXPECT_FLOAT_EQ(track.GetLastValue()->Time, 3.0f);
}

TEST(MotionAnimationTrack, AddPointKeepsTimeOrderAndReplacesAPointWithinTheTolerance)
{
    MotionAnimationPositionTrack track;
    track.AddPoint(1.0f, Vector3(1, 0, 0));
    track.AddPoint(2.0f, Vector3(2, 0, 0));
    // Replacing takes over the new time as well as the new value, so the point now sits at
    // 1.00005.
    track.AddPoint(1.00005f, Vector3(7, 0, 0));
    ASSERT_EQ(track.Points().size(), 2u) << "a point within 0.0001 s replaces the one there";
    EXPECT_FLOAT_EQ(track.Points()[0]->Value.x, 7.0f);
    track.AddPoint(0.5f, Vector3(5, 0, 0));
    ASSERT_EQ(track.Points().size(), 3u);
    EXPECT_FLOAT_EQ(track.Points()[0]->Time, 0.5f) << "an earlier point goes first";
    track.AddPoint(1.5f, Vector3(15, 0, 0));
    // 2.00009 lies within 0.0001 of the point at 2 and replaces it, moving that point. The next
    // time, 2.0002, is then 0.00011 away from it and becomes a point of its own.
    track.AddPoint(2.00009f, Vector3(20, 0, 0));
    track.AddPoint(2.0002f, Vector3(21, 0, 0));
    track.AddPoint(9.0f, Vector3(90, 0, 0));
    std::vector<float> times;
    for (const auto& point : track.Points())
        times.push_back(point->Time);
    // Six times remain out of eight added, since two of the calls replaced a point.
    EXPECT_EQ(times, (std::vector<float>{0.5f, 1.00005f, 1.5f, 2.00009f, 2.0002f, 9.0f}));
    EXPECT_FLOAT_EQ(track.Points()[3]->Value.x, 20.0f) << "replaced, not inserted, inside the tolerance";
    track.ClearPoints();
    EXPECT_TRUE(track.Points().empty());
}

TEST(MotionAnimationTrack, RotationsInterpolateSphericallyAndReportTheirSamples)
{
    MotionAnimationRotationTrack track;
    // The third and fourth arguments are the sample count and combined weight that
    // GetSampleInfoAtTime reports.
    track.AddPoint(0.0f, Quaternion::identity, 3, 0.25f);
    // Exactly half a turn about y (an angle-axis build leaves a w of about -4e-8, past which the
    // shorter arc runs the other way).
    track.AddPoint(1.0f, Quaternion(0.0f, 1.0f, 0.0f, 0.0f), 5, 0.75f);
    const Quaternion half = track.GetInterpolatedValueAtTime(0.5f);
    const Quaternion expected = Quaternion::AngleAxis(90.0f, Vector3(0, 1, 0));
    // The dot product of two unit quaternions is 1 when they are equal and -1 when one is the
    // negative of the other, so this checks the sign as well as the rotation.
    EXPECT_NEAR(Quaternion::Dot(half, expected), 1.0f, 1e-5f);

    int32_t samples = -1;
    float weight = -1.0f;
    // Sample info is not interpolated: halfway between the points it is still that of the first
    // one, and after the last point it is that of the last.
    track.GetSampleInfoAtTime(0.5f, samples, weight);
    EXPECT_EQ(samples, 3);
    EXPECT_FLOAT_EQ(weight, 0.25f);
    track.GetSampleInfoAtTime(1.5f, samples, weight);
    EXPECT_EQ(samples, 5);
    MotionAnimationRotationTrack empty;
    // A caller has to set both outputs beforehand, because an empty track writes neither and gives
    // no other sign.
    empty.GetSampleInfoAtTime(1.0f, samples, weight);
    EXPECT_EQ(samples, 5) << "no points leave the outputs alone";
    EXPECT_EQ(empty.GetInterpolatedValueAtTime(1.0f), Quaternion::identity);

    MotionAnimationEulerTrack euler;
    euler.AddPoint(0.0f, Vector3(0, 10, 0), 1, 1.0f);
    // Euler angles are interpolated component by component: halfway from 10 to 30 degrees is 20.
    euler.AddPoint(1.0f, Vector3(0, 30, 0), 2, 1.0f);
    ExpectVector(euler.GetInterpolatedValueAtTime(0.5f), Vector3(0, 20, 0), "Euler between");
    // The Euler track does not look at the cut mark.
    euler.m_points[1]->IgnoreInterpolate = true;
    ExpectVector(euler.GetInterpolatedValueAtTime(0.5f), Vector3(0, 20, 0), "Euler ignores the cut");
}

TEST(MotionAnimationTrack, FloatTracksInterpolateLinearlyAndIgnoreTheCutMark)
{
    MotionAnimationWeightTrack track;
    for (auto [time, value] : {std::pair{0.0f, 0.0f}, std::pair{1.0f, 1.0f}})
    {
        // Both points carry the cut mark, yet the read at 0.25 still gives 0.25, so the mark has
        // no effect on this track.
        auto point = std::make_unique<MotionAnimationWeightPoint>();
        point->Time = time;
        point->Value = value;
        point->IgnoreInterpolate = true;
        track.AddPoint(std::move(point));
    }
    // 0.02 is still inside the hold after the first point; without it the value would be 0.02.
    EXPECT_FLOAT_EQ(track.GetInterpolatedValueAtTime(0.02f), 0.0f);
    EXPECT_FLOAT_EQ(track.GetInterpolatedValueAtTime(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(track.GetInterpolatedValueAtTime(3.0f), 1.0f);
    // The element type is reported as the common base of the points, not as the weight point class
    // that was added.
    EXPECT_EQ(&track.ElementType(), &MotionAnimationPoint<>::StaticType());
}

TEST(MotionAnimationTrack, PointsReadFromDataOutOfOrderOrAtOneTimeGiveFiniteValues)
{
    // Readers fill the lists as stored, without AddPoint's ordering.
    const std::vector<std::pair<float, float>> stored{{0.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 1.0f},
                                                      {1.0f, 5.0f}, {1.0f, 6.0f}, {3.0f, 3.0f}};
    MotionAnimationPositionTrack track;
    MotionAnimationLookAtTrack lookAt;
    MotionAnimationFloatTrack floats;
    // Three points share time 1 and the one at 2 s is stored before them, so the lists have both a
    // span of zero length and one that runs backwards.
    for (auto [time, x] : stored)
    {
        track.m_points.push_back(std::make_unique<MotionAnimationPositionPoint>());
        lookAt.m_points.push_back(std::make_unique<MotionAnimationLookAtPoint>());
        floats.m_points.push_back(std::make_unique<MotionAnimationFacingPoint>());
        track.m_points.back()->Time = lookAt.m_points.back()->Time = floats.m_points.back()->Time = time;
        track.m_points.back()->Value = lookAt.m_points.back()->Value = Vector3(x, 0, 0);
        floats.m_points.back()->Value = x;
    }
    // Small steps from before the first time to past the last carry the reads across the equal
    // times, where dividing by a span of zero would give infinity or NaN. Only finiteness is
    // checked, since unsorted points have no single right value.
    for (float time = -1.0f; time < 4.0f; time += 0.05f)
    {
        EXPECT_TRUE(std::isfinite(track.GetInterpolatedValueAtTime(time).x)) << time;
        EXPECT_TRUE(std::isfinite(lookAt.GetInterpolatedValueAtTime(time).x)) << time;
        EXPECT_TRUE(std::isfinite(floats.GetInterpolatedValueAtTime(time))) << time;
    }
    // A cache left pointing past the points of a shortened track is not followed.
    track.m_lastPrevEvalIdx = 40;
    // The scan from the second point meets the point at 2 s first.
    ExpectVector(track.GetInterpolatedValueAtTime(0.5f), Vector3(0.5f, 0, 0), "stale cache");
}

TEST(MotionAnimationTrack, NeighbouringReadsStartAtTheCachedPointAndAllocateNothing)
{
    // Points sit at whole seconds, so the index of a point equals its time, and the value is twice
    // the time.
    MotionAnimationPositionTrack track;
    for (int32_t i = 0; i < 100; ++i)
        track.AddPoint(static_cast<float>(i), Vector3(static_cast<float>(i) * 2.0f, 0, 0));
    // 10.5 lies between points 10 and 11, and the index of the earlier one is remembered as the
    // start for the next search.
    track.GetInterpolatedValueAtTime(10.5f);
    EXPECT_EQ(track.m_lastPrevEvalIdx, 10);
    const auto values = track.GetEvaluateValues(42.25f);
    // The index is that of the point before the time; before and after are its two neighbours.
    EXPECT_EQ(values.index, 42);
    EXPECT_FLOAT_EQ(values.before->Time, 42.0f);
    EXPECT_FLOAT_EQ(values.after->Time, 43.0f);
    // A read behind the cache searches from the start again.
    ExpectVector(track.GetInterpolatedValueAtTime(3.5f), Vector3(7, 0, 0), "backwards");
    // The remembered index also moves back, so the following reads start near the new time.
    EXPECT_EQ(track.m_lastPrevEvalIdx, 3);

    // Counting starts after the points have been added, so only the allocations of the reads are
    // seen.
    BrimorTest::AllocationCounter counter;
    float sum = 0.0f;
    for (float time = 3.5f; time < 99.0f; time += 0.1f)
        sum += track.GetInterpolatedValueAtTime(time).x;
    EXPECT_EQ(counter.count(), 0);
    EXPECT_GT(sum, 0.0f);
}

TEST(MotionAnimationData, ReadsFallBackWithoutTracksAndClearKeepsTheLookAtTrack)
{
    MotionAnimationData data;
    // Without a weight track the weight is 1, not 0, so a motion that has no weights counts in
    // full.
    EXPECT_FLOAT_EQ(data.GetWeightAtTime(3.0f), 1.0f);
    ExpectVector(data.GetPositionAtTime(1.0f), Vector3::zero, "no position track");
    ExpectVector(data.GetInterpolatedPositionAtTime(1.0f), Vector3::zero, "no position track");
    EXPECT_EQ(data.GetRotationAtTime(1.0f), Quaternion::identity);
    EXPECT_EQ(data.GetInterpolatedRotationAtTime(1.0f), Quaternion::identity);
    ExpectVector(data.GetLookAtAtTime(1.0f), Vector3::zero, "no look-at track");
    EXPECT_FALSE(data.HasPositionBeforeOrAtTime(5.0f));

    data.SetPositionTrack(std::make_unique<MotionAnimationPositionTrack>());
    EXPECT_FALSE(data.HasPositionBeforeOrAtTime(5.0f)) << "a track without points";
    data.PositionTrack()->AddPoint(2.0f, Vector3(4, 0, 0));
    // The check includes the point's own time: the only point is at 2, so 1.9 fails and 2.0
    // passes.
    EXPECT_FALSE(data.HasPositionBeforeOrAtTime(1.9f));
    EXPECT_TRUE(data.HasPositionBeforeOrAtTime(2.0f));
    // The position read answers with the first point even at 0 s, where HasPositionBeforeOrAtTime
    // would say no. Code that has to know whether the motion has begun must ask that question
    // separately.
    ExpectVector(data.GetPositionAtTime(0.0f), Vector3(4, 0, 0), "the first point before it");
    data.SetWeightTrack(std::make_unique<MotionAnimationWeightTrack>());
    EXPECT_FLOAT_EQ(data.GetWeightAtTime(3.0f), 1.0f) << "a weight track without points";
    data.SetLookAtTrack(ZeroToTen<MotionAnimationLookAtTrack>());
    data.SetRotationTrack(std::make_unique<MotionAnimationRotationTrack>());

    // Clear removes the position, rotation and weight tracks only. Code that reuses the object for
    // another motion has to replace the look-at track itself, or the old one goes on answering.
    data.Clear();
    EXPECT_FALSE(data.HasPositionTrack());
    EXPECT_FALSE(data.HasRotationTrack());
    EXPECT_FALSE(data.HasWeightTrack());
    EXPECT_TRUE(data.HasLookAtTrack());
    ExpectVector(data.GetInterpolateLookAtAtTime(0.25f), Vector3(2.5f, 0, 0), "look-at kept");
}

TEST(MotionAnimationData, TheTypesAreInTheRegistryForTheReaders)
{
    // Types are looked up by full name including the namespace, the same form the "$type" entry of
    // the JSON uses, so renaming a class would break reading of stored data.
    const auto& registry = QuorvEngine::TypeRegistry::Instance();
    for (const char* name : {"EngineData.MotionAnimationData", "EngineData.MotionAnimationPositionTrack",
                             "EngineData.MotionAnimationRotationTrack", "EngineData.MotionAnimationEulerTrack",
                             "EngineData.MotionAnimationLookAtTrack", "EngineData.MotionAnimationFacingTrack",
                             "EngineData.MotionAnimationWeightTrack", "EngineData.MotionAnimationPositionPoint",
                             "EngineData.MotionAnimationLookAtPoint", "EngineData.MotionAnimationRotationPoint",
                             "EngineData.MotionAnimationEulerRotationPoint", "EngineData.MotionAnimationFacingPoint",
                             "EngineData.MotionAnimationWeightPoint", "EngineData.MotionAnimationValueMode"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const QuorvEngine::TypeInfo* lookAt = registry.Find("EngineData.MotionAnimationLookAtPoint");
    ASSERT_NE(lookAt, nullptr);
    // The look-at point has to be known as a kind of the common base point, and its members must
    // be found by name through its own type.
    EXPECT_TRUE(lookAt->IsA(MotionAnimationPoint<>::StaticType()));
    EXPECT_NE(lookAt->FindMember("Value"), nullptr);
    EXPECT_NE(lookAt->FindMember("CombinedWeight"), nullptr);
}

// A point's sample count and combined weight stay out of what is written, yet a file that still holds
// them reads them back.
template <class Point>
void ExpectSampleInfoReadButNotWritten()
{
    const std::string type(Point::StaticType().fullName);
    // Three point types share this helper, so a failure message needs the type name to show which
    // of them was being checked.
    SCOPED_TRACE(type);
    Point point;
    // The fields get values other than zero, so a writer that merely skips zeros would still write
    // them and the checks below would fail.
    point.Time = 2.0f;
    point.NumSamples = 3;
    point.CombinedWeight = 0.5f;
    const std::string json = DataEditor::JsonSerializer::SerializeObject(point, DataEditor::JsonFormat::kMinimal);
    EXPECT_NE(json.find("\"Time\""), std::string::npos) << json;
    EXPECT_EQ(json.find("NumSamples"), std::string::npos) << json;
    EXPECT_EQ(json.find("CombinedWeight"), std::string::npos) << json;

    // Written by hand because the serializer no longer produces these two entries. Both must
    // arrive in the point even though they are not written back.
    const std::string older = "{\"$type\":\"" + type + "\",\"Time\":2,\"NumSamples\":3,\"CombinedWeight\":0.5}";
    std::unique_ptr<Point> read = DataEditor::JsonSerializer::DeserializeJsonObject<Point>(older);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Time, 2.0f);
    EXPECT_EQ(read->NumSamples, 3);
    EXPECT_EQ(read->CombinedWeight, 0.5f);
}

TEST(MotionAnimationData, SampleInfoOfAPointIsReadButNeverWritten)
{
    // Catches what is logged while reading, so the count at the end shows that the two entries are
    // taken without any message.
    BrimorTest::CaptureOutput output;
    ExpectSampleInfoReadButNotWritten<MotionAnimationLookAtPoint>();
    ExpectSampleInfoReadButNotWritten<MotionAnimationEulerRotationPoint>();
    ExpectSampleInfoReadButNotWritten<MotionAnimationRotationPoint>();
    EXPECT_EQ(output.Count(), 0u) << output.Dump();
}

TEST(BlendUtil, EachFormReadsItsOwnWeightAndRefusesWhatItCannotBlend)
{
    BrimorTest::CaptureOutput output;
    // The first weight's share of the sum sets how far to move from the first value to the second:
    // 1 / (1 + 3) = 0.25, and 2 + 0.25 * (4 - 2) = 2.5. A single value is multiplied by its
    // weight, 3 * 2 = 6, and empty lists give 0.
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{2, 4}, std::vector<float>{1, 3}), 2.5f);
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{3}, std::vector<float>{2}), 6.0f);
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{}, std::vector<float>{}), 0.0f);
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{2, 4}, std::vector<float>{0, 0}), 2.0f)
        << "two zero weights keep the first value, not a NaN";
    const std::vector<Vector3> pair{Vector3(0, 0, 0), Vector3(4, 0, 0)};
    ExpectVector(BlendUtil::Blend(pair, std::vector<float>{0.25f, 0.75f}), Vector3(3, 0, 0), "vector pair");
    // Vector weights are used as given, unlike the float pair: 4 times its weight of 3 is 12,
    // where dividing by the sum of 4 would give 3. Callers have to pass weights that add up to 1.
    ExpectVector(BlendUtil::Blend(pair, std::vector<float>{1, 3}), Vector3(12, 0, 0), "not normalised");
    // This form takes one factor instead of a list and limits it to 1, so 2 gives the second
    // vector and nothing beyond it.
    ExpectVector(BlendUtil::Blend(Vector3(0, 0, 0), Vector3(4, 0, 0), 2.0f), Vector3(4, 0, 0), "two-vector clamps");
    const Quaternion turn = Quaternion::AngleAxis(40.0f, Vector3(1, 0, 0));
    // A single rotation comes back unchanged whatever its weight, while a single float is scaled.
    EXPECT_EQ(BlendUtil::Blend(std::vector<Quaternion>{turn}, std::vector<float>{0.1f}), turn);
    // Checked before the refused calls below, since those log errors and would raise the count.
    EXPECT_EQ(output.Count(), 0u) << output.Dump();

    // Three or more values are refused with an error and a neutral result: 0, the zero vector or
    // identity. The result alone looks like a valid blend, so only the log shows the refusal.
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{1, 2, 3}, std::vector<float>{1, 1, 1}), 0.0f);
    EXPECT_TRUE(output.HasError("blend for more than two floats not yet implemented"));
    ExpectVector(BlendUtil::Blend(std::vector<Vector3>{Vector3(1, 0, 0), Vector3(), Vector3()}, std::vector<float>{1, 1, 1}),
                 Vector3::zero, "three vectors");
    EXPECT_TRUE(output.HasError("blend for more than two Vector3s not yet implemented"));
    EXPECT_EQ(BlendUtil::Blend(std::vector<Quaternion>(3, turn), std::vector<float>{1, 1, 1}), Quaternion::identity);
    EXPECT_TRUE(output.HasError("blend for more than two Quaternions not yet implemented"));
    // Lists of different lengths are also refused, with a message of their own.
    EXPECT_FLOAT_EQ(BlendUtil::Blend(std::vector<float>{1, 2}, std::vector<float>{1}), 0.0f);
    EXPECT_TRUE(output.HasError("positions and weights must have the same number of elements"));
}

}  // namespace
