/*
 * Drives a ForceFeedback service through a fake that logs its platform hooks, and checks the event
 * list and the left and right sums. CreateRumble adds an event's current strengths to the sums;
 * Update calls the platform first, then steps the events from last to first, and an event that
 * ends is out of the sums before StopRumble is called. The log holds durations and sums as text,
 * so where events must be told apart they get different durations, and the strengths are binary
 * fractions that print exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/master/ForceFeedback.h"
#include "tests/game/master/FakePadRumble.h"
#include "support/CaptureOutput.h"

namespace {

using Rumble = ForceFeedback::RumbleEvent;

using BrimorTest::FakePadRumble;

// A duration of exactly zero brings this warning too.
constexpr const char* c_negativeTime = "RumbleEvent: negative time value supplied, Continuous mode will be used.";
constexpr const char* c_continuousFade = "RumbleEvent: Both Continuous and Fadeout modes specified, Continuous mode will be used.";

// A steady rumble: duration, strengths and optional fade lengths.
void Steady(ForceFeedback& pad, float duration, float left, float right, float fadeOut = 0.0f, float fadeIn = 0.0f)
{
    pad.CreateRumble(duration, left, right, fadeOut, fadeIn, false, 0.0f, 0.0f, false);
}

}  // namespace

TEST(ForceFeedbackTest, StrengthsAreClampedToZeroToOneAndAddedToTheSums)
{
    FakePadRumble pad;
    Steady(pad, 2.0f, -0.5f, 1.7f);
    ASSERT_EQ(pad.Rumbles().size(), 1u);
    EXPECT_EQ(pad.Rumbles()[0].StrengthL, 0.0f);
    EXPECT_EQ(pad.Rumbles()[0].StrengthR, 1.0f);
    // Clamping is per event, not per sum: the first event counts as 0 and 1, and this one lifts
    // the right sum to 1 + 0.5 = 1.5.
    Steady(pad, 2.0f, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.25f);
    EXPECT_FLOAT_EQ(pad.currRightStrength(), 1.5f);
}

TEST(ForceFeedbackTest, CreationWarnsOfANonPositiveDurationAndOfContinuousWithFadeOut)
{
    struct Case
    {
        const char* name;
        float duration;
        float fadeOut;
        bool continuous;
        std::vector<std::string> warnings;
        bool fadeOutKept;
    };
    // The last row warns twice, in this order, because the negative duration first turns the event
    // continuous, and continuous then rules out the fade-out.
    const std::vector<Case> cases = {
        {"timed with fade-out", 1.0f, 0.5f, false, {}, true},
        {"zero duration", 0.0f, 0.0f, false, {c_negativeTime}, false},
        {"negative duration", -1.0f, 0.0f, false, {c_negativeTime}, false},
        {"continuous without fade-out", 1.0f, 0.0f, true, {}, false},
        {"continuous with fade-out", 1.0f, 0.5f, true, {c_continuousFade}, false},
        {"negative duration with fade-out", -1.0f, 0.5f, false, {c_negativeTime, c_continuousFade}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BrimorTest::CaptureOutput output;
        Rumble rumble(c.duration, 0.5f, 0.5f, c.fadeOut, 0.0f, false, 0.0f, 0.0f, c.continuous);
        EXPECT_EQ(output.Warnings(), c.warnings);
        EXPECT_EQ(rumble.Continuous, c.continuous || c.duration <= 0.0f);
        EXPECT_EQ(rumble.FadeOut, c.fadeOutKept);
        // A fade-out starts from the event's own strength, here 0.5; the field stays 0 when there
        // is no fade-out or it was refused.
        EXPECT_EQ(rumble.StartFadeStrL, c.fadeOutKept ? 0.5f : 0.0f);
    }
}

TEST(ForceFeedbackTest, AFadeInStartsAtZeroAndBringsItsStrengthsIntoTheSums)
{
    FakePadRumble pad;
    Steady(pad, 1.0f, 0.5f, 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(pad.Rumbles()[0].StrengthL, 0.0f);
    EXPECT_EQ(pad.Rumbles()[0].OriginalStrengthR, 1.0f);
    EXPECT_EQ(pad.currRightStrength(), 0.0f);

    // Half of the 0.5 s fade-in has passed, so left is 0.5 x 0.5 = 0.25 and right is 1.0 x 0.5 =
    // 0.5.
    pad.Update(0.25f);
    EXPECT_FLOAT_EQ(pad.Rumbles()[0].StrengthL, 0.25f);
    EXPECT_FLOAT_EQ(pad.currRightStrength(), 0.5f);
    EXPECT_FLOAT_EQ(pad.Rumbles()[0].Time, 1.0f) << "the hold waits for the fade-in";
    pad.Update(0.25f);
    EXPECT_FALSE(pad.Rumbles()[0].FadeIn);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.5f);
    EXPECT_FLOAT_EQ(pad.currRightStrength(), 1.0f);
}

TEST(ForceFeedbackTest, ATimedEventHoldsThenFadesOutAndIsRemoved)
{
    FakePadRumble pad;
    Steady(pad, 0.5f, 1.0f, 0.5f, 0.5f);
    pad.Update(0.25f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 1.0f) << "held for its duration";
    pad.Update(0.25f);  // the time runs out and the fade begins in the same step
    // This step's 0.25 s uses up the hold and also counts as half of the 0.5 s fade, so both
    // strengths are halved.
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.5f);
    EXPECT_FLOAT_EQ(pad.currRightStrength(), 0.25f);
    ASSERT_EQ(pad.Rumbles().size(), 1u);
    pad.calls.clear();
    pad.Update(0.25f);
    EXPECT_TRUE(pad.Rumbles().empty());
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.0f);
    // The event leaves in the update that ends its fade, with StopRumble in place of UpdateRumble.
    EXPECT_EQ(pad.calls, (std::vector<std::string>{"PlatformUpdate", "StopRumble 0.5 0 0"}));
}

TEST(ForceFeedbackTest, EventsAreUpdatedLastToFirstAfterThePlatform)
{
    FakePadRumble pad;
    Steady(pad, 1.0f, 0.125f, 0.0f);
    Steady(pad, 2.0f, 0.125f, 0.0f);
    Steady(pad, 3.0f, 0.125f, 0.0f);
    // Three events of 0.125 make 0.375, which the last two see. The first is visited last and
    // stopped with 0.25, its own share already gone. Going backwards lets an event be erased
    // without shifting those still to be visited.
    pad.Update(1.0f);
    // The first event's time runs out in this update: it is removed after the others were updated.
    const std::vector<std::string> expected = {
        "PlatformUpdate",
        "UpdateRumble 3 0.375 0",
        "UpdateRumble 2 0.375 0",
        "StopRumble 1 0.25 0",
    };
    EXPECT_EQ(pad.calls, expected);
    ASSERT_EQ(pad.Rumbles().size(), 2u);
    EXPECT_EQ(pad.Rumbles()[0].Duration, 2.0f);
}

TEST(ForceFeedbackTest, ClearingAtOnceEmptiesTheListAndClearingWithATimeFadesEveryEventOverIt)
{
    FakePadRumble pad;
    Steady(pad, 5.0f, 1.0f, 1.0f);
    pad.CreateRumble(0.0f, 0.5f, 0.5f, 0.0f, 0.0f, false, 0.0f, 0.0f, true);
    // Unlike entering free roam, this fades the continuous event too. The left sum starts at 1 +
    // 0.5 = 1.5, is 0.75 half-way through the 0.5 s and 0 at its end; the list is checked one
    // update later.
    pad.ClearAllRumbles(0.5f);
    ASSERT_EQ(pad.Rumbles().size(), 2u);
    pad.Update(0.25f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.75f);
    pad.Update(0.25f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.0f);
    pad.Update(0.25f);
    EXPECT_TRUE(pad.Rumbles().empty());

    Steady(pad, 5.0f, 1.0f, 1.0f);
    pad.calls.clear();
    // A time of zero skips the fade: one StopAllRumbles covers the whole list, with no StopRumble
    // for the single events.
    pad.ClearAllRumbles(0.0f);
    EXPECT_TRUE(pad.Rumbles().empty());
    EXPECT_EQ(pad.currLeftStrength(), 0.0f);
    EXPECT_EQ(pad.currRightStrength(), 0.0f);
    EXPECT_EQ(pad.calls, std::vector<std::string>{"StopAllRumbles"});
}

TEST(ForceFeedbackTest, EnteringFreeRoamFadesEveryEventButTheContinuousOnes)
{
    FakePadRumble pad;
    Steady(pad, 5.0f, 1.0f, 0.0f);
    pad.CreateRumble(1.0f, 0.5f, 0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, true);
    pad.OnEnterFreeroam();
    EXPECT_TRUE(pad.Rumbles()[0].FadeOut);
    EXPECT_EQ(pad.Rumbles()[0].FadeOutDuration, 1.0f);
    EXPECT_FALSE(pad.Rumbles()[1].FadeOut);
    // Five steps of 0.25 s make 1.25 s, just past the 1 s fade set above.
    for (int32_t i = 0; i < 5; ++i)
        pad.Update(0.25f);
    ASSERT_EQ(pad.Rumbles().size(), 1u);
    EXPECT_TRUE(pad.Rumbles()[0].Continuous);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.5f);
}

TEST(ForceFeedbackTest, WhileDisabledNothingIsCreatedAndDisablingClearsAtOnce)
{
    FakePadRumble pad;
    Steady(pad, 1.0f, 1.0f, 1.0f);
    pad.SetDisable(true);
    EXPECT_TRUE(pad.Rumbles().empty());
    EXPECT_EQ(pad.currLeftStrength(), 0.0f);
    // Dropped, not queued: after enabling again, the list holds just the event created then.
    Steady(pad, 1.0f, 1.0f, 1.0f);
    EXPECT_TRUE(pad.Rumbles().empty());
    pad.SetDisable(false);
    Steady(pad, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(pad.Rumbles().size(), 1u);
}

TEST(ForceFeedbackTest, PausingStopsThePlatformAndHoldsEveryEvent)
{
    FakePadRumble pad;
    Steady(pad, 1.0f, 1.0f, 1.0f);
    pad.SetPauseRumbles(true);
    EXPECT_EQ(pad.calls, std::vector<std::string>{"StopAllRumbles"});
    // Five seconds would outlast the 1 s event if its time ran on during the pause.
    pad.Update(5.0f);
    EXPECT_EQ(pad.calls.size(), 1u);
    EXPECT_EQ(pad.Rumbles()[0].Time, 1.0f);
    pad.SetPauseRumbles(false);
    pad.Update(0.25f);
    EXPECT_FLOAT_EQ(pad.Rumbles()[0].Time, 0.75f);

    FakePadRumble idle;
    idle.Update(0.25f);
    EXPECT_TRUE(idle.calls.empty()) << "no event, no platform step";
}

TEST(ForceFeedbackTest, APulseAlternatesItsStrengthInAndOutOfTheSumsAndEndsWithItsTime)
{
    FakePadRumble pad;
    // 1 s of pulses: 0.25 s on, 0.25 s off.
    pad.CreateRumble(1.0f, 0.5f, 0.5f, 0.0f, 0.0f, true, 0.25f, 0.25f, false);
    Steady(pad, 10.0f, 0.25f, 0.0f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.75f);

    // The steps match the phase length, so the pulse flips at each one. In the off phase its 0.5
    // is out of the sums, leaving the steady event's 0.25, which is also what StopRumble is
    // handed.
    pad.Update(0.25f);  // the on phase ends
    EXPECT_FALSE(pad.Rumbles()[0].PulseActive);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.25f);
    EXPECT_NE(std::find(pad.calls.begin(), pad.calls.end(), "StopRumble 1 0.25 0"), pad.calls.end());
    pad.Update(0.25f);  // the pause ends
    EXPECT_TRUE(pad.Rumbles()[0].PulseActive);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.75f);
    pad.Update(0.25f);
    EXPECT_EQ(pad.Rumbles().size(), 2u);
    // Off phases count towards the duration, so four steps of 0.25 s use up the 1 s. The third
    // step had already taken the pulse out of the sums, so ending it must not subtract its 0.5
    // again.
    pad.Update(0.25f);  // time is up
    ASSERT_EQ(pad.Rumbles().size(), 1u);
    EXPECT_EQ(pad.Rumbles()[0].Duration, 10.0f);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.25f);
}

TEST(ForceFeedbackTest, StopAndRemoveTakesTheEventOutOfTheSumsAndRefusesABadIndex)
{
    FakePadRumble pad;
    Steady(pad, 1.0f, 0.75f, 0.25f);
    Steady(pad, 1.0f, 0.5f, 0.5f);
    pad.StopAndRemove(0);
    EXPECT_FLOAT_EQ(pad.currLeftStrength(), 0.5f);
    EXPECT_FLOAT_EQ(pad.currRightStrength(), 0.5f);
    // StopRumble gets the sums after the subtraction: 1.25 - 0.75 = 0.5 left and 0.75 - 0.25 = 0.5
    // right.
    EXPECT_EQ(pad.calls, std::vector<std::string>{"StopRumble 1 0.5 0.5"});

    BrimorTest::CaptureOutput output;
    // One event is left, so index 7 is out of range: an error is logged and the list stays as it
    // was.
    pad.StopAndRemove(7);
    EXPECT_EQ(pad.Rumbles().size(), 1u);
    EXPECT_EQ(output.Errors().size(), 1u);
}
