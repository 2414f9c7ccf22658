/*
 * Sends play and stop requests through a fresh command each time and reads the result from the
 * timeline that TimelineManager holds for the sequence, so what carries over between requests does
 * not live in the command.
 */
#include "story/BehaviorTimelineCommand.h"

#include <gtest/gtest.h>

#include "tests/timeline/TimelineFixture.h"

namespace {

using Type = PlotloomData::BehaviorSequenceEvent::BehaviorSeqEventType;

class BehaviorTimelineCommandTest : public TimelineFixture
{
protected:
    bool Run(PlotloomData::Sequence* sequence, Type type)
    {
        BehaviorTimelineCommand step;
        step.sequence = sequence;
        step.Type = type;
        const bool triggered = step.Trigger();
        EXPECT_TRUE(step.IsComplete());
        return triggered;
    }
};

}  // namespace

TEST_F(BehaviorTimelineCommandTest, PlaysFromTheStartAndStopsAtOnceOrAtTheEnd)
{
    PlayMain(0.0f);
    PlotloomData::Sequence* idle = MakeSequence("Seq_Idle", 2.0f, 2.5f);
    ASSERT_TRUE(Run(idle, Type::PlayLoop));
    Timeline* timeline = TimelineManager::GetTimeline(idle);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->Enabled());
    EXPECT_TRUE(timeline->Loop);
    EXPECT_FLOAT_EQ(timeline->EntryTime(), 2.0f);

    ASSERT_TRUE(Run(idle, Type::StopAtEnd));
    EXPECT_TRUE(timeline->Enabled()) << "plays on to the sequence's end";
    // The stop request alone left the timeline enabled. Moving the time to 2.6, past the 2.5 given
    // for the sequence, is what switches it off.
    timeline->SetTime(2.6f);
    EXPECT_FALSE(timeline->Enabled());

    PlotloomData::Sequence* wave = MakeSequence("Seq_Wave", 0.0f, 5.0f);
    ASSERT_TRUE(Run(wave, Type::PlayOnce));
    Timeline* once = TimelineManager::GetTimeline(wave);
    ASSERT_NE(once, nullptr);
    EXPECT_FALSE(once->Loop);
    ASSERT_TRUE(Run(wave, Type::StopNow));
    EXPECT_FALSE(once->Enabled());
}

TEST_F(BehaviorTimelineCommandTest, WithoutASequenceTheEndRequestIsReported)
{
    // A null sequence still counts as triggered and complete, so the caller sees no failure from
    // the step itself; the problem shows only in the error log.
    EXPECT_TRUE(Run(nullptr, Type::PlayLoop));
    EXPECT_TRUE(m_output.HasError("EndTimelineFor() : Trying to end with null sceneObj.")) << m_output.Dump();
}
