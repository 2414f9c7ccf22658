/*
 * Checks the movement animation set and the controller's choice of walk slots. Step tables split a
 * cycle into segments, and a segment number with a fraction carries a moment from one walk's table
 * to another's. Stick and jog input become a progression from idle at 0 to the last walk at 3, and
 * the slot lists say which animation sits at each position. Debug messages are collected by a sink
 * that the fixture installs, so tests can also assert what was reported. The final test draws
 * weighted idle extras from a seeded generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "engine/core/Random.h"
#include "engine/platform/Debug.h"

namespace {

using Slot = CharAnimSet::eCharMoveAnim;

class CharAnimSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the object goes;
        // otherwise a later message would write into a dead log.
        QuorvEngine::Debug::SetSink([this](QuorvEngine::LogType, std::string_view message) { m_log.emplace_back(message); });
    }
    void TearDown() override { QuorvEngine::Debug::SetSink({}); }

    CharAnimSet m_set;
    std::vector<std::string> m_log;
};

TEST_F(CharAnimSetTest, DefaultsNameEverySlotAndTimeThreeStepsPerWalkCycle)
{
    EXPECT_EQ(m_set.m_baseAnim, CharAnimSet::kJog);
    EXPECT_EQ(m_set.GetAnimName(CharAnimSet::kIdle), "kIdle");
    EXPECT_EQ(m_set.GetAnimName(CharAnimSet::kPushForwardRight), "kPushForwardRight");
    EXPECT_EQ(m_set.GetAnimName(CharAnimSet::kNumAnims), "");
    EXPECT_EQ(m_set.GetIdleExtraName(2), "IdleExtra2");
    EXPECT_EQ(m_set.GetWalkExtraName(0), "WalkExtra0");
    // One table per slot, in slot order, as normalised times. The slots with all zeros have no
    // steps to line up with; in the others the middle entry is where the second segment begins.
    const std::vector<std::vector<float>> expected = {{0, 0, 0}, {0, 0.3f, 1}, {0, 0.36f, 1}, {0, 0.6f, 1}, {0, 0, 0}, {0, 0.58f, 1}};
    for (size_t slot = 0; slot < expected.size(); ++slot)
        EXPECT_EQ(m_set.c_stepTimings[slot].steps, expected[slot]) << slot;
    EXPECT_TRUE(m_log.empty());
}

TEST_F(CharAnimSetTest, LeavingOneWalkStartsTheNextAtTheSamePointOfItsStepCycle)
{
    int32_t segment = 0;
    float fraction = -1;
    // Segment 1 of the slow walk runs from 0 to 0.3, so 0.15 is half of it. Half of the walk's
    // first segment, which ends at 0.36, is 0.18.
    m_set.c_stepTimings[Slot::kWalkSlow].FindSegment(0.15f, segment, fraction);
    EXPECT_EQ(segment, 1);
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    EXPECT_FLOAT_EQ(m_set.c_stepTimings[Slot::kWalk].TimeInSegment(segment, fraction), 0.18f);

    // Segment 2 of the walk runs from 0.36 to 1: (0.68 - 0.36) / 0.64 = 0.5. In the jog it runs
    // from 0.6 to 1, so the same point is 0.6 + 0.5 * 0.4 = 0.8.
    m_set.c_stepTimings[Slot::kWalk].FindSegment(0.68f, segment, fraction);
    EXPECT_EQ(segment, 2);
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    EXPECT_FLOAT_EQ(m_set.c_stepTimings[Slot::kJog].TimeInSegment(segment, fraction), 0.8f);

    // Past every step: the step count, clamped back to the last segment's start.
    m_set.c_stepTimings[Slot::kWalk].FindSegment(1.0f, segment, fraction);
    EXPECT_EQ(segment, 3);
    EXPECT_FLOAT_EQ(fraction, 0.0f);
    EXPECT_FLOAT_EQ(m_set.c_stepTimings[Slot::kJog].TimeInSegment(segment, fraction), 0.6f);
}

TEST_F(CharAnimSetTest, ShortTablesAndEqualStepsNeverDivideByZero)
{
    const CharAnimSet::stepData one({0.4f});
    const CharAnimSet::stepData none(std::vector<float>{});
    // One message for each of the two short tables; neither constructor call fails.
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_EQ(m_log[0], "CharController StepData: There were too few entries passed in for the step timing data!");
    EXPECT_EQ(one.steps, std::vector<float>{0.4f});  // still kept

    struct Case
    {
        const CharAnimSet::stepData* table;
        float t;
        int32_t segment;
    };
    const CharAnimSet::stepData flat({0.5f, 0.5f, 1});
    // Each table here would give a zero or missing segment width. The answer is segment 1 with
    // fraction 0, and the starting value of -1 shows that the fraction is really written.
    for (const Case& c : {Case{&one, 0.3f, 1}, Case{&none, 0.7f, 1}, Case{&flat, 0.2f, 1}})
    {
        int32_t segment = 0;
        float fraction = -1;
        c.table->FindSegment(c.t, segment, fraction);
        EXPECT_EQ(segment, c.segment);
        EXPECT_EQ(fraction, 0.0f);
    }
    // With no segment to interpolate, a table of one entry answers with that entry and an empty
    // one with 0. A clip length of 0 likewise reads as time 0.
    EXPECT_EQ(one.TimeInSegment(2, 0.5f), 0.4f);
    EXPECT_EQ(none.TimeInSegment(1, 0.5f), 0.0f);
    EXPECT_EQ(CharAnimSet::NormalisedTime(0.5f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CharAnimSet::NormalisedTime(0.5f, 2.0f), 0.25f);
}

TEST_F(CharAnimSetTest, ProgressionFollowsStickAndJog)
{
    struct Case
    {
        float length, jog, factor, wanted;
    };
    // The stick alone reaches 2 at full deflection, and jog input carries it on to 3 at most. The
    // factor is not a plain multiplier of the result: at 0.5 a full jog comes out as 1, not 1.5.
    for (const Case& c : {Case{0.3f, 0, 1, 1}, Case{0.5f, 0, 1, 1.5f}, Case{1, 0, 1, 2}, Case{1, 0.01f, 1, 2}, Case{1, 0.46f, 1, 2.5f},
                          Case{1, 1, 1, 3}, Case{1, 1, 0.5f, 1}})
        EXPECT_FLOAT_EQ(m_set.TargetProgression(c.length, c.jog, c.factor), c.wanted) << c.length << " " << c.jog;

    // Halves go to the even neighbour, so 2.5 gives 2 and 0.5 gives 0, where std::round would give
    // 3 and 1.
    EXPECT_EQ(CharAnimSet::NearestPosition(2.5f), 2);
    EXPECT_EQ(CharAnimSet::NearestPosition(0.5f), 0);
    EXPECT_EQ(CharAnimSet::NearestPosition(1.5f), 2);
    EXPECT_EQ(CharAnimSet::NearestPosition(1.49f), 1);

    // At a distance of three, the first position is moved to one short of the second: 0 towards 3
    // becomes 2, and 3 towards 0 becomes 1. A distance of two is left alone.
    EXPECT_EQ(CharAnimSet::LimitProgressionGap(0, 3), 2);  // a held jog from standing
    EXPECT_EQ(CharAnimSet::LimitProgressionGap(3, 0), 1);
    EXPECT_EQ(CharAnimSet::LimitProgressionGap(0, 2), 0);
}

TEST_F(CharAnimSetTest, AnOverrideInForceSurvivesASetChangeAndBecomesTheDefault)
{
    CharController controller;
    EXPECT_FALSE(controller.DefaultAnimsInitialized());
    // With no defaults yet, both lists are filled with the standard walks. The second call below
    // finds walks already in force, keeps them and stores them as the defaults, which is what
    // ResetWalkAnims returns to.
    CharAnimSet::InitWalkSlots(controller.m_currentAnims, controller.m_defaultAnims);
    const CharAnimSet::WalkSlots standard = {Slot::kWalkSlow, Slot::kWalk, Slot::kJog};
    EXPECT_EQ(controller.m_currentAnims, standard);
    EXPECT_TRUE(controller.DefaultAnimsInitialized());

    controller.SetWalkAnims(Slot::kWalk, Slot::kWalk, Slot::kWalkFast);
    CharAnimSet::InitWalkSlots(controller.m_currentAnims, controller.m_defaultAnims);
    const CharAnimSet::WalkSlots careful = {Slot::kWalk, Slot::kWalk, Slot::kWalkFast};
    EXPECT_EQ(controller.m_defaultAnims, careful);
    controller.SetWalkAnims(Slot::kWalkSlow, Slot::kWalk, Slot::kJog);
    controller.ResetWalkAnims();
    EXPECT_EQ(controller.m_currentAnims, careful);

    // A slot listed twice sits only at its first position.
    EXPECT_EQ(CharAnimSet::SlotPosition(Slot::kWalk, careful), 1);
    EXPECT_EQ(CharAnimSet::SlotPosition(Slot::kWalkFast, careful), 3);
    EXPECT_EQ(CharAnimSet::SlotPosition(Slot::kIdle, careful), 0);
    // A slot that is not in the list has no position and reads as -1, which is distinct from the
    // idle's 0.
    EXPECT_EQ(CharAnimSet::SlotPosition(Slot::kJog, careful), -1);
}

TEST(CharControllerExtrasTest, AWeightedPickNeverRepeatsThePreviousExtra)
{
    QuorvEngine::Random::InitState(7);
    const std::vector<float> weights = {1, 1, 1};
    bool sawFirst = false, sawLast = false;
    for (int i = 0; i < 200; ++i)
    {
        // The last argument is the previous pick. Index 1 is excluded, so 200 draws share out
        // between 0 and 2, and the fixed seed makes the run repeatable.
        const int32_t pick = CharController::GetWeightedExtra(weights, 3, 1);
        EXPECT_NE(pick, 1);
        sawFirst |= pick == 0;
        sawLast |= pick == 2;
    }
    EXPECT_TRUE(sawFirst && sawLast);
    // Nothing to pick from gives 0. In the next call the count of 5 exceeds the two weights and
    // the first weight is 0, which leaves index 1 as the one possible result.
    EXPECT_EQ(CharController::GetWeightedExtra({}, 0, -1), 0);
    EXPECT_EQ(CharController::GetWeightedExtra({0, 5}, 5, -1) , 1);
}

}  // namespace
