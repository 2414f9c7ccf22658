/*
 * Runs one actor through frames in which emotion, speech and look-at act together, checks that
 * each leaves its mark on the animation states or the look-at component, and then counts the
 * allocations of a later frame. The fixture hands its own mode to the graph manager once the base
 * set-up is done, and the scene is built on that same mode.
 */
#include <gtest/gtest.h>

#include "actors/ActorEmotionComponent.h"
#include "actors/ActorLookAtComponent.h"
#include "actors/ActorSpeechComponent.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "story/GraphManager.h"
#include "storydata/ModeObject.h"
#include "tests/story/GameStateFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/FaceFrameScene.h"

namespace {

class ActorFaceFrameTest : public BrimorTest::GameStateFixture
{
protected:
    ActorFaceFrameTest() { m_withStartUpUIBundles = true; }

    void SetUp() override
    {
        GameStateFixture::SetUp();
        m_master->m_graphManager->SetCurrentMode(&m_mode);
    }

    void TearDown() override
    {
        // The mode is a member of this fixture, so the manager is given null before the mode goes
        // away with the fixture.
        m_master->m_graphManager->SetCurrentMode(nullptr);
        GameStateFixture::TearDown();
    }

    DataEditor::ModeObject m_mode;
};

}  // namespace

TEST_F(ActorFaceFrameTest, AFaceThatFeelsTalksAndLooksAllocatesNothingOnAWarmFrame)
{
    BrimorTest::FaceFrameScene scene(m_mode);
    PlotloomData::ActorInstance& actor = scene.AddActor("Talker");
    ASSERT_NE(actor.EmotionComponent(), nullptr);
    ASSERT_TRUE(actor.EmotionComponent()->valid());
    ASSERT_NE(actor.SpeechComponent(), nullptr);
    ASSERT_TRUE(actor.SpeechComponent()->valid());
    ASSERT_NE(actor.LookAtComponent(), nullptr);
    scene.Frame();

    // Every part of the face takes part in the frame.
    QuorvEngine::Animation* clips = actor.animationComponent();
    EXPECT_GT(clips->GetState("E_Happy")->weight, 0.0f);
    EXPECT_EQ(clips->GetState("E_Face_Neutral")->weight, 1.0f);
    // Which viseme carries the sound does not matter here, so the sum only has to rise above zero.
    float spoken = 0.0f;
    for (const char* viseme : {"V_AA", "V_EE", "V_OO", "V_MM"})
        spoken += clips->GetState(viseme)->weight;
    EXPECT_GT(spoken, 0.0f);
    PlotloomData::ActorLookAtComponent& look = *actor.LookAtComponent();
    EXPECT_TRUE(look.active);
    EXPECT_FLOAT_EQ(look.m_overallWeight, 1.0f) << "two events at half each";
    BrimorTest::ExpectNear(look.m_mainTargetPos, QuorvEngine::Vector3(0.0f, 1.5f, 3.0f), 1e-5f);

    // Two frames have run before the counter is created, so buffers that grow on first use do not
    // count.
    scene.Frame();
    BrimorTest::AllocationCounter counter;
    scene.Frame();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(m_output.Count(BrimorTest::CaptureOutput::Kind::ErrorMsg), 0u) << m_output.Dump();
}
