/*
 * Checks the components that start, stop and delay prop animations: the trigger control, driven by
 * enter and exit, and the random time initializer for animators and plain animations. The fixture
 * steps a fixed 30 frames a second, so the frame counts stand for times: 15 frames are half a
 * second. Components are added while their node is inactive, so that their fields are set before
 * they start. The tests then read playback times, timers and flags between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "actors/AnimationTriggerControl.h"
#include "actors/AnimatorRandomTimeInitializer.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using namespace QuorvEngine;

// Calls the collider callbacks directly, so the tests need no physics. The collider passed is
// null, so this works only as long as the control does not read it.
class TestTrigger : public AnimationTriggerControl
{
public:
    void Enter() { OnTriggerEnter(nullptr); }
    void Exit() { OnTriggerExit(nullptr); }
};

class AnimationTriggersTest : public GameMasterFixture
{
protected:
    // A prop whose default clip "Swing" lasts a second and plays once.
    Animation* Prop()
    {
        // The fixture owns a single clip, and a second call frees the first one, so a test can use
        // only one prop at a time.
        m_clip = std::make_unique<AnimationClip>();
        m_clip->SetName("Swing");
        m_clip->length = 1;
        m_clip->wrapMode = WrapMode::Once;
        Entity* node = Entity::Create("Door", m_engine->entryScene());
        node->SetActive(false);
        auto* animation = node->AddComponent<Animation>();
        animation->clip = m_clip.get();
        animation->playAutomatically = false;
        node->SetActive(true);
        return animation;
    }
    TestTrigger* Trigger(Animation* animation, float delay)
    {
        Entity* node = animation->entity();
        node->SetActive(false);
        auto* trigger = node->AddComponent<TestTrigger>();
        trigger->m_animation = animation;
        trigger->m_delayBetweenActions = delay;
        node->SetActive(true);
        // Gives the trigger its first frame, so that its start-up work is done before a test sets
        // more flags or sends an entry.
        Frames(1);
        return trigger;
    }
    std::unique_ptr<AnimationClip> m_clip;
};

TEST_F(AnimationTriggersTest, StartAndStopOnEnterPlaysAndADelayIgnoresASecondEntryTooSoon)
{
    Animation* door = Prop();
    door->entity()->SetActive(false);
    auto* both = door->entity()->AddComponent<TestTrigger>();
    both->m_animation = door;
    // These flags contradict each other on purpose. Start-up settles them and also fills in the
    // empty clip name, so the checks come after the first frame.
    both->m_stopOnEnter = true;
    both->m_startOnExit = true;
    both->m_stopOnExit = true;
    door->entity()->SetActive(true);
    Frames(1);
    EXPECT_FALSE(both->m_stopOnEnter) << "start-on-enter wins";
    EXPECT_FALSE(both->m_startOnExit) << "stop-on-exit wins";
    EXPECT_EQ(both->m_animationName, "Swing") << "the default clip";

    both->Enter();
    EXPECT_TRUE(door->IsPlaying("Swing"));
    both->Exit();
    EXPECT_FALSE(door->IsPlaying("Swing"));
    // Delay 1: an entry half a second later only marks inside; one after the delay plays again.
    Frames(15);
    both->Enter();
    EXPECT_FALSE(door->IsPlaying("Swing"));
    EXPECT_TRUE(both->m_insideCollider);
    // With the 15 frames before, 31 have passed since the first entry, just over the delay of 1 s.
    Frames(16);
    both->Exit();
    both->Enter();
    EXPECT_TRUE(door->IsPlaying("Swing"));
}

TEST_F(AnimationTriggersTest, StartOnExitReplaysOnlyAFinishedClipAndAutoRestartNeedsADelay)
{
    TestTrigger* trigger = Trigger(Prop(), 0);
    trigger->m_startOnExit = true;
    Animation* door = trigger->m_animation.get();
    trigger->Enter();
    // Ten frames are a third of a second, well inside the 1 s clip, so the exit comes while it
    // plays. The 40 frames further down carry it past its end.
    Frames(10);
    const float midway = door->GetState("Swing")->time;
    ASSERT_GT(midway, 0.2f);
    trigger->Exit();
    EXPECT_EQ(door->GetState("Swing")->time, midway) << "still playing: no replay";
    trigger->Enter();
    Frames(40);
    ASSERT_FALSE(door->IsPlaying("Swing"));
    trigger->Exit();
    EXPECT_TRUE(door->IsPlaying("Swing")) << "finished: played again";

    // With no delay the timer never starts, so restarting while outside never fires.
    trigger->m_autoRestartWhileOutside = true;
    // 40 frames are 1.33 s, enough for the replayed clip to end and for a restart to show if one
    // came.
    Frames(40);
    EXPECT_FALSE(door->IsPlaying("Swing"));
    EXPECT_FALSE(trigger->m_delayTimer.Running());
}

TEST_F(AnimationTriggersTest, AutoRestartReplaysEachDelayWhileInsideAndAPropWithoutAClipSwitchesOff)
{
    TestTrigger* trigger = Trigger(Prop(), 0.6f);
    // With a delay of 0.6 s the replays fall at 0.6 s and 1.2 s. After 20 frames (0.67 s) the clip
    // is past 0.6, so the first did not rewind it. After 40 frames (1.33 s) it is about 0.13 s
    // into its second run.
    trigger->m_autoRestartWhileInside = true;
    Animation* door = trigger->m_animation.get();
    trigger->Enter();
    // Replaying a clip still playing does not rewind it; the replay after its end at 1 s starts it again.
    Frames(20);
    EXPECT_GT(door->GetState("Swing")->time, 0.6f);
    Frames(20);
    EXPECT_TRUE(door->IsPlaying("Swing")) << "replayed at 1.2 s";
    EXPECT_LT(door->GetState("Swing")->time, 0.3f);

    Entity* bare = Entity::Create("Sign", m_engine->entryScene());
    bare->SetActive(false);
    auto* none = bare->AddComponent<TestTrigger>();
    // The animation component exists but has no clip, so there is nothing to play and the trigger
    // disables itself.
    none->m_animation = bare->AddComponent<Animation>();
    bare->SetActive(true);
    Frames(1);
    EXPECT_FALSE(none->enabled());
}

TEST(AnimatorRandomTimeTest, ARangeGivenBackwardsDrawsBetweenItsEnds)
{
    // A fixed seed makes the draws the same in each run. The two starting values lie outside the
    // range on the wrong sides, so the first draw within it replaces both.
    Random::InitState(7);
    float low = 1;
    float high = 0;
    for (int32_t i = 0; i < 500; ++i)
    {
        const float value = AnimatorRandomTimeInitializer::RandomBetween(0.8f, 0.2f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, 0.2f);
    EXPECT_LE(high, 0.8f);
    // Each margin of 0.05 is a twelfth of the range, so 500 even draws practically always reach
    // both, which shows that the whole range is used.
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
}

TEST_F(AnimationTriggersTest, AnAnimatorPausesAtTheFractionOfItsLoopAndResumesThere)
{
    AnimationClip clip;
    clip.length = 1;
    AnimatorController controller;
    controller.states.push_back({"Bob", Ref<AnimationClip>(&clip), 1, true});
    Entity* node = Entity::Create("Buoy", m_engine->entryScene());
    node->SetActive(false);
    auto* animator = node->AddComponent<Animator>();
    animator->controller = &controller;
    auto* random = node->AddComponent<AnimatorRandomTimeInitializer>();
    random->m_animator = animator;
    // Equal ends leave the random start only one possible value, 0.9.
    random->m_startRange = random->m_endRange = 0.9f;
    random->m_delayBetweenLoops = 1;
    node->SetActive(true);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f, 1e-5f) << "a random start";
    // No pause before it loops: force it onto its third loop.
    animator->Play("Bob", 0, 2.4f);
    Frames(1);
    EXPECT_TRUE(random->m_DelayTimer.Running());
    // Play at 2.4 means two full loops and 0.4 of the third. Only the fraction is kept, so the
    // pause and the resume work within one loop.
    EXPECT_NEAR(random->m_lastAnimatorTime, 0.4f, 1e-4f);
    const float held = random->m_lastAnimatorTime;
    Frames(15);
    // The tolerance leaves room for one frame of movement, 1/30 or about 0.033 of this 1 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held, 0.04f) << "held during the pause";
    // 35 frames now lie behind the start of the pause, past its 1 s. The few frames since it ended
    // move the clip on from 0.4 but not to the end of the loop.
    Frames(20);
    EXPECT_FALSE(random->m_DelayTimer.Running());
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, held) << "resumes from where it paused";
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimationTriggersTest, AStartHoldKeepsTheClipAtItsStartAndAMissingStateIsReportedWithTheNodesName)
{
    Animation* prop = Prop();
    Entity* node = prop->entity();
    node->SetActive(false);
    auto* random = node->AddComponent<AnimatorRandomTimeInitializer>();
    random->m_animation = prop;
    random->m_delayStartInstead = true;
    random->m_delayBeforeStart = 0.5f;
    node->SetActive(true);
    prop->Play("Swing");
    // The hold lasts 0.5 s, or 15 frames: after 10 it is still on, after 20 it is over and the
    // clip has moved.
    Frames(10);
    // Held at the start by each step; the frame's animation then moves it one frame on.
    EXPECT_LE(prop->GetState("Swing")->time, 1.0f / 30 + 1e-5f);
    EXPECT_TRUE(random->m_delayingStart);
    Frames(10);
    EXPECT_FALSE(random->m_delayingStart);
    EXPECT_GT(prop->GetState("Swing")->time, 0.0f);

    // Taking the clip away during play shows that the component looks it up again while running.
    // It reports the node's name once it finds nothing and then disables itself.
    prop->RemoveClip("Swing");
    Frames(1);
    EXPECT_TRUE(m_output.HasError("AnimationRandomTimeInitializer: No clip was found on the animation component  Door, please drag one in"));
    EXPECT_FALSE(random->enabled());
}

}  // namespace
