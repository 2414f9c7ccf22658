/*
 * Checks a timer that moves only when its owner calls Update, first through whole runs and then
 * through a table of single operations on prepared states. Elapsed time, duration and running flag
 * are separate: stopping keeps the elapsed time, and elapsed time may go past the duration or
 * below zero. A timer counts as elapsed once its time reaches the duration, which is why a new one
 * with 0 of 0 already does.
 */
#include "foundation/util/CTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

TEST(CTimer, FreshTimerIsStoppedAndAlreadyElapsed)
{
    CTimer timer;
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.TimeElapsed(), 0.0f);
    EXPECT_EQ(timer.TimeSet(), 0.0f);
    EXPECT_TRUE(timer.IsElapsed());
}

TEST(CTimer, OwnerAdvancesItUntilElapsed)
{
    CTimer timer;
    timer.Init(1.0f);
    timer.Update(0.5f);
    EXPECT_EQ(timer.TimeElapsed(), 0.0f) << "a stopped timer does not count";
    timer.Restart();
    int32_t frames = 0;
    // Four steps of 0.25 reach exactly 1.0, and reaching the duration is enough. The limit of 100
    // ends the loop if the timer never advances.
    while (!timer.IsElapsed() && frames < 100) {
        timer.Update(0.25f);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    timer.Stop();
    timer.Update(1.0f);
    EXPECT_EQ(timer.TimeElapsed(), 1.0f);
    timer.Start();
    timer.Update(0.5f);
    EXPECT_EQ(timer.TimeElapsed(), 1.5f) << "Start resumes from the kept time";
    // Percent is a plain ratio, 1.5 / 1.0, neither scaled to 100 nor capped at 1; the remaining
    // time likewise turns negative.
    EXPECT_FLOAT_EQ(timer.Percent(), 1.5f);
    EXPECT_FLOAT_EQ(timer.TimeRemaining(), -0.5f);
}

TEST(CTimer, Operations)
{
    struct Case {
        const char* name;
        float duration;
        float elapsed;
        bool running;
        std::function<void(CTimer&)> op;
        float expectedElapsed;
        bool expectedRunning;
    };
    // Restart with a minimum changes the elapsed time only when less than the minimum remains,
    // setting it to duration minus minimum: 5 - 2 = 3, or 5 - 8 = -3. Lap removes all whole
    // periods, not just one: 5.5 on a 2 s timer leaves 1.5, not 3.5.
    const Case cases[] = {
        {"Restart(2) with 1 of 5 remaining raises the remaining time to 2", 5, 4, false, [](CTimer& t) { t.Restart(2); }, 3, true},
        {"Restart(2) with 4 of 5 remaining keeps the elapsed time", 5, 1, false, [](CTimer& t) { t.Restart(2); }, 1, true},
        {"Restart(8) on a 5 s timer starts below zero", 5, 0, false, [](CTimer& t) { t.Restart(8); }, -3, true},
        {"Restart() starts from zero", 5, 4, false, [](CTimer& t) { t.Restart(); }, 0, true},
        {"Reset stops at zero", 5, 4, true, [](CTimer& t) { t.Reset(); }, 0, false},
        {"SetToEnd keeps the running state", 5, 1, false, [](CTimer& t) { t.SetToEnd(); }, 5, false},
        {"Init keeps elapsed time and state", 5, 1, true, [](CTimer& t) { t.Init(9); }, 1, true},
        {"Lap keeps the overshoot", 2, 5.5f, true, [](CTimer& t) { t.Lap(); }, 1.5f, true},
        {"Lap on a stopped timer does nothing", 2, 5.5f, false, [](CTimer& t) { t.Lap(); }, 5.5f, false},
        {"Lap before the end does nothing", 2, 1.5f, true, [](CTimer& t) { t.Lap(); }, 1.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTimer timer;
        // The fields are set directly so that each case starts from an exact state, without
        // relying on other timer calls.
        timer.m_time = c.duration;
        timer.m_timeElapsed = c.elapsed;
        timer.m_running = c.running;
        c.op(timer);
        EXPECT_FLOAT_EQ(timer.TimeElapsed(), c.expectedElapsed);
        EXPECT_EQ(timer.Running(), c.expectedRunning);
    }
}

TEST(CTimer, ZeroDurationFollowsFloatingPointDivision)
{
    CTimer timer;
    // With a duration of zero, 0 / 0 is NaN and, after one second, 1 / 0 is infinite. Lap then
    // leaves NaN as the elapsed time, because a remainder by zero has no value.
    EXPECT_TRUE(std::isnan(timer.Percent()));
    timer.Restart();
    timer.Update(1.0f);
    EXPECT_TRUE(std::isinf(timer.Percent()));
    timer.Lap();
    EXPECT_TRUE(std::isnan(timer.TimeElapsed()));
}

TEST(CTimer, RestartWithLongMinimumRunsThatLong)
{
    CTimer timer;
    timer.Init(5);
    timer.Restart(8);
    int32_t seconds = 0;
    // Counting starts at 5 - 8 = -3, so eight one-second updates are needed to reach 5.
    while (!timer.IsElapsed() && seconds < 20) {
        timer.Update(1);
        ++seconds;
    }
    EXPECT_EQ(seconds, 8);
}
