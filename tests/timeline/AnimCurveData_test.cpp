/*
 * Checks how a piecewise curve picks a segment for a time and evaluates it, and how an iterator
 * steps along such a curve. Time is divided by the span to give x, and a segment's polynomial then
 * takes the distance from that segment's start. The curve remembers the segment it used last, so
 * the cases build fresh curves where that memory could colour the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "timeline/AnimCurveData.h"

using DataEditor::AnimCurveData;
using DataEditor::AnimCurveIterator;

namespace {

// Rises from 0 to 1 over the first half of a 2 s span, falls back to 0 over the second, then stays 0.
AnimCurveData Tent()
{
    AnimCurveData curve;
    curve.xScale = 2.0f;
    curve.fx1 = {0.0f, 0.5f, 1.0f};
    curve.fCoeff = {{0, 0, 2, 0}, {0, 0, -2, 1}, {0, 0, 0, 0}};
    return curve;
}

}  // namespace

TEST(AnimCurveDataTest, EvaluatesTheSegmentOfEachTime)
{
    struct Case { float t; float value; int segment; };
    const Case cases[] = {
        {0.5f, 0.5f, 0}, {1.0f, 1.0f, 1}, {1.5f, 0.5f, 1}, {2.0f, 0.0f, 2}, {3.0f, 0.0f, 2},
        {0.999f, 0.999f, 0}, {1.001f, 0.999f, 1}, {-0.5f, -0.5f, 0},
    };
    for (const Case& c : cases) {
        // At t 1.5 x is 0.75, which lies 0.25 past the start of segment 1, so the value is -2 *
        // 0.25 + 1 = 0.5. Below zero the first segment simply runs on.
        AnimCurveData curve = Tent();
        EXPECT_NEAR(curve.EvaluateCurve(c.t), c.value, 1e-5f) << "t " << c.t;
        EXPECT_EQ(curve.m_lastEvalIdx, c.segment) << "t " << c.t;
    }
}

TEST(AnimCurveDataTest, XPastEveryStartFallsBackToTheFirstSegment)
{
    AnimCurveData curve;
    curve.xScale = 1.0f;
    curve.fx1 = {0.0f, 0.5f, 0.9f};
    curve.fCoeff = {{0, 0, 1, 0}, {0, 0, 0, 7}, {0, 0, 0, 9}};
    // No start lies at or beyond 0.95, so segment 0 answers with 1 * 0.95; the last segment would
    // have given 9.
    EXPECT_NEAR(curve.EvaluateCurve(0.95f), 0.95f, 1e-6f);
    EXPECT_EQ(curve.m_lastEvalIdx, 0);
}

TEST(AnimCurveDataTest, SingleKeyAndMissingDataAnswerWithoutPolynomial)
{
    AnimCurveData single;
    single.xScale = 1.0f;
    single.fx1 = {0.75f};
    single.fCoeff = {{1, 2, 3, 4}};
    // The answer is the lone entry of fx1, whatever the time and the coefficients.
    for (float t : {-1.0f, 0.0f, 0.3f, 5.0f})
        EXPECT_FLOAT_EQ(single.EvaluateCurve(t), 0.75f);

    AnimCurveData empty;
    empty.xScale = 1.0f;
    EXPECT_EQ(empty.EvaluateCurve(0.5f), 0.0f);
    AnimCurveData tent = Tent();
    // The curve has entries 0 to 2, and an index on either side of them answers 0.
    EXPECT_EQ(tent.EvaluateCurve(0.5f, 3), 0.0f);
    EXPECT_EQ(tent.EvaluateCurve(0.5f, -1), 0.0f);
    EXPECT_EQ(tent.EvaluateNormalizedCurve(0.5f, 7), 0.0f);
}

TEST(AnimCurveDataTest, ScaleAndOffsetApplyToTheCurveButNotToTheNormalisedForm)
{
    AnimCurveData curve = Tent();
    curve.SetYScale(2.0f);
    curve.yAdd = 10.0f;
    // x is 0.5 / 2 = 0.25 and the bare value 0.5, so the result is 0.5 * 2 + 10 = 11.
    EXPECT_NEAR(curve.EvaluateCurve(0.5f), 11.0f, 1e-5f);
    EXPECT_NEAR(curve.EvaluateNormalizedCurve(0.25f, 0), 0.5f, 1e-6f);
}

TEST(AnimCurveDataTest, YScaleAtOrBelowZeroStoresTheSmallestScale)
{
    AnimCurveData curve;
    for (float scale : {-3.0f, 0.0f}) {
        curve.SetYScale(scale);
        EXPECT_FLOAT_EQ(curve.yScale(), 0.0001f);
    }
    curve.SetYScale(2.0f);
    EXPECT_FLOAT_EQ(curve.yScale(), 2.0f);
    // NaN passes through the lower limit unchanged.
    curve.SetYScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(curve.yScale()));
}

TEST(AnimCurveDataTest, BackwardEvaluationEqualsAFreshCurve)
{
    for (float back : {0.2f, 0.9f, 1.2f}) {
        AnimCurveData used = Tent();
        // Leaves the remembered segment at 1, so the earlier times must search backwards.
        used.EvaluateCurve(1.5f);
        AnimCurveData fresh = Tent();
        EXPECT_EQ(used.EvaluateCurve(back), fresh.EvaluateCurve(back)) << back;
        EXPECT_EQ(used.m_lastEvalIdx, fresh.m_lastEvalIdx) << back;
    }
}

TEST(AnimCurveDataTest, ZeroSpanEvaluatesAtTheEndAndStaysFinite)
{
    AnimCurveData curve = Tent();
    curve.xScale = 0.0f;
    for (float t : {0.0f, 0.5f, -1.0f}) {
        const float value = curve.EvaluateCurve(t);
        EXPECT_TRUE(std::isfinite(value)) << t;
        EXPECT_EQ(value, 0.0f) << t;
        EXPECT_EQ(curve.m_lastEvalIdx, 2) << t;
    }
}

TEST(AnimCurveIteratorTest, WalksTheCurveOntoTheRange)
{
    AnimCurveData curve = Tent();
    curve.xScale = 1.0f;
    AnimCurveIterator it;
    it.Init(&curve, 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(it.GetFirstValue(), 10.0f);
    // The argument is a step, not a time: 0.25 and then 0.5 add up to 0.75, where the curve gives
    // 0.5 and the range 10 to 20 gives 15.
    EXPECT_NEAR(it.GetNextValue(0.25f), 15.0f, 1e-4f);
    EXPECT_EQ(it.m_lastIndex, 0);
    EXPECT_NEAR(it.GetNextValue(0.5f), 15.0f, 1e-4f);
    EXPECT_EQ(it.m_lastIndex, 1);
    // Time stops at 1 and the last entry holds.
    EXPECT_NEAR(it.GetNextValue(5.0f), 10.0f, 1e-4f);
    EXPECT_EQ(it.m_lastIndex, 1);
}
