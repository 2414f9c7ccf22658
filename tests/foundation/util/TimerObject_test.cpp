/*
 * Checks a timer's start, elapsed time and printed duration against known frame times.
 */
#include "foundation/util/TimerObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/CaptureOutput.h"

#include <gtest/gtest.h>

// Without an installed clock the engine's real time follows the frame times given to Step.
TEST(TimerObject, MeasuresRealTimeSinceStart)
{
    QuorvEngine::Engine engine;
    engine.Step(0.5f);
    TimerObject timer;
    timer.Start();
    EXPECT_FLOAT_EQ(timer.m_startTime, 0.5f);
    // At scale 0 scaled time stands still, so the measured 0.25 must come from real time: 0.75 now
    // minus the start at 0.5.
    QuorvEngine::Time::SetTimeScale(0.0f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(timer.ElapsedTime(), 0.25f) << "real time ignores the time scale";
    EXPECT_TRUE(timer.Elapsed(0.25f)) << "holds from the moment the time is reached";
    EXPECT_FALSE(timer.Elapsed(0.26f));

    BrimorTest::CaptureOutput output;
    timer.PrintDuration("Load");
    EXPECT_EQ(output.Infos(), std::vector<std::string>{"Load: 0.25"});
}
