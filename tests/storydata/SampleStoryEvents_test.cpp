/*
 * Plays the sample level until its particles stop, then reads the captured output of the run: the
 * lamp's sparks played, the logo marker was reached and no error was logged.
 */
#include <gtest/gtest.h>

#include "tests/game/master/LevelPlayFixture.h"

namespace {

class SampleStoryEventsTest : public BrimorTest::LevelPlayFixture
{
};

TEST_F(SampleStoryEventsTest, TheStepsSequenceSparksTheLampFromItsBundledTemplateAndShowsTheLogo)
{
    ASSERT_TRUE(StepUntil([this] { return m_output.HasMsg("particles stop"); })) << m_output.Dump();
    EXPECT_TRUE(m_output.HasMsg("LampSparks\t particles play"));
    EXPECT_TRUE(m_output.HasMsg("Overlay Information Marker reached: kLogoIn - 0.5"));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace
