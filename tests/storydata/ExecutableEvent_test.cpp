/*
 * Checks when a timed command of a sequence runs: on first play, while the continuous part loops,
 * and when the graph skips ahead. Events add one to "Foo", so its value tells how many commands
 * ran, counted from its starting value of 2.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "story/FWEvaluateCommand.h"
#include "story/FWValueChangeCommand.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "storydata/ExecutableEvent.h"
#include "storydata/SceneObject.h"
#include "tests/story/GameStateFixture.h"

namespace {

class ExecutableEventTest : public BrimorTest::GameStateFixture
{
protected:
    // An event that adds one to "Foo" at the given time of the sequence.
    std::unique_ptr<PlotloomData::ExecutableEvent> AddOne(float time)
    {
        auto event = std::make_unique<PlotloomData::ExecutableEvent>();
        auto command = std::make_unique<FWValueChangeCommand>();
        command->thisOp = FWValueChangeCommand::eValueOp::kAdd;
        command->variable = "Foo";
        command->opVal = 1;
        event->executable = std::move(command);
        event->startTime = time;
        // The event borrows the sequence and needs it in Started, where the continuous state and
        // its end time decide whether the command runs.
        event->mode = &m_sequence;
        return event;
    }

    PlotloomData::Sequence m_sequence;
};

TEST_F(ExecutableEventTest, WhileTheContinuousPartLoopsOnlyCommandsAfterItsOutPointRunAgain)
{
    // Puts the out point at 4, between the events at 2 and 5.
    m_sequence.sequenceContinuousEndTime = 4.0f;
    auto before = AddOne(2.0f);
    auto after = AddOne(5.0f);
    before->Started();
    after->Started();
    EXPECT_EQ(Model().GetVal("Foo"), 4) << "the first play runs both";

    m_sequence.BeginContinuous();
    before->Started();
    after->Started();
    after->Started();
    // The event at 2 stays silent while looping and the one at 5 runs on both calls: 4 + 2 = 6.
    EXPECT_EQ(Model().GetVal("Foo"), 6);

    PlotloomData::ExecutableEvent empty;
    // An event without a command does nothing when started and does not ask to run during a skip.
    empty.Started();
    EXPECT_FALSE(empty.evaluateDuringSkip());
}

TEST_F(ExecutableEventTest, OnlyARoomKeywordCommandRunsWhileTheGraphFastForwards)
{
    PlotloomData::ExecutableEvent event;
    auto keywords = std::make_unique<FWEvaluateCommand>();
    keywords->flags = {"Room", "harbour", "PLAY"};
    // The event now owns the command; this borrowed pointer lets the test change the flags in
    // place.
    FWEvaluateCommand* raw = keywords.get();
    event.executable = std::move(keywords);
    EXPECT_FALSE(event.evaluateDuringSkip()) << "letter case counts";
    raw->flags = {"room", "harbour", "PLAY"};
    EXPECT_TRUE(event.evaluateDuringSkip());
    EXPECT_FALSE(AddOne(1.0f)->evaluateDuringSkip());
}

TEST_F(ExecutableEventTest, ASkippedSequenceRunsEachOfItsCommandsOnce)
{
    DataEditor::SceneObject bus;
    m_sequence.timelineEventsPerSceneObject[&bus].push_back(AddOne(2.0f));
    m_sequence.timelineEventsPerSceneObject[&bus].push_back(AddOne(2.0f));
    // Equal start and end times give the sequence no length, which is what makes SkipNode agree.
    m_sequence.sequenceStartTime = m_sequence.sequenceEndTime = 2.0f;
    PlotloomData::GraphObjects::SequenceGraphObject node;
    node.modeObject = &m_sequence;
    ASSERT_TRUE(node.SkipNode());
    node.OnNodeSkipped();
    // Two commands at the same time, each run once: 2 + 1 + 1 = 4.
    EXPECT_EQ(Model().GetVal("Foo"), 4);
}

}  // namespace
