#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Time.h"
#include "engine/anim/AnimFixture.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

class AnimationTest : public AnimFixture
{
protected:
    // A rig with one component playing nothing yet, holding a clip "Move" of B along x from 0 to 10.
    Animation* Mover(Entity* rig)
    {
        auto* animation = rig->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->AddClip(Line("Move", "B", {0, 0, 0}, {10, 0, 0}), "Move");
        return animation;
    }

    // Records the events handed to its node.
    class Listener : public QuorvEngine::Component, public AnimationEventReceiver
    {
    public:
        void OnAnimationEvent(std::string_view functionName, int32_t intParameter) override
        {
            calls.push_back(std::string(functionName) + ":" + std::to_string(intParameter));
            if (removeOnEvent != nullptr)
                removeOnEvent->RemoveClip("Move");
        }
        std::vector<std::string> calls;
        Animation* removeOnEvent = nullptr;
    };
};

}  // namespace

TEST_F(AnimationTest, TimeAdvancesByScaledFrameTimeAndWrapsByMode)
{
    Entity* rig = Rig();
    Animation* animation = Mover(rig);
    AnimationState* move = animation->GetState("Move");
    ASSERT_NE(move, nullptr);

    move->enabled = true;
    move->weight = 1;
    move->time = 0.5f;
    animation->Sample();
    EXPECT_FLOAT_EQ(X(rig, "B"), 5);
    EXPECT_FLOAT_EQ(move->time, 0.5f) << "sampling advances nothing";

    animation->Stop();
    ASSERT_TRUE(animation->Play("Move"));
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(move->time, 0.25f);
    EXPECT_FLOAT_EQ(X(rig, "B"), 2.5f);
    move->speed = 0;
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(move->time, 0.25f);
    move->speed = 1;
    Time::SetTimeScale(0);
    engine.Step(0.25f);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(move->time, 0.25f);

    struct Case
    {
        WrapMode mode;
        float x;
        bool playing;
    };
    for (const Case& c : {Case{WrapMode::Loop, 2.5f, true}, Case{WrapMode::ClampForever, 10, true}, Case{WrapMode::Once, 10, false}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        animation->Stop();
        rig->transform()->Find("B")->SetLocalPosition({10, 0, 0});
        move->wrapMode = c.mode;
        animation->Play("Move");
        engine.Step(0.75f);
        engine.Step(0.5f);
        EXPECT_FLOAT_EQ(X(rig, "B"), c.x);
        EXPECT_EQ(animation->IsPlaying("Move"), c.playing);
        EXPECT_EQ(move->enabled, c.playing);
        EXPECT_FLOAT_EQ(move->normalizedTime(), c.playing ? 1.25f : 0.0f);
    }
}

TEST_F(AnimationTest, LayersWeightsAdditiveStatesAndMixingMakeThePose)
{
    Entity* rig = Rig();
    auto* animation = rig->AddComponent<Animation>();
    animation->AddClip(Line("Ten", "B", {0, 0, 0}, {10, 0, 0}), "Ten");
    animation->AddClip(Line("Zero", "B", {0, 0, 0}, {0, 0, 0}), "Zero");
    animation->AddClip(Line("Twenty", "B", {20, 0, 0}, {20, 0, 0}), "Twenty");
    auto set = [&](const char* name, int32_t layer, float weight, float time) {
        AnimationState* s = animation->GetState(name);
        s->enabled = weight > 0;
        s->layer = layer;
        s->weight = weight;
        s->time = time;
    };
    set("Ten", 60, 0.5f, 1);
    set("Zero", 30, 1, 0);
    set("Twenty", 0, 0, 0);
    animation->Sample();
    EXPECT_FLOAT_EQ(X(rig, "B"), 5) << "half of the top layer, the rest from the layer below";

    set("Ten", 60, 0.75f, 1);
    set("Twenty", 60, 0.75f, 0);
    set("Zero", 30, 1, 0);
    animation->Sample();
    EXPECT_FLOAT_EQ(X(rig, "B"), 15) << "equal shares of one full layer; nothing left for below";

    // An additive state at its end adds its last-minus-first change on top.
    animation->AddClip(Line("Nudge", "B", {1, 0, 0}, {4, 0, 0}), "Nudge");
    AnimationState* nudge = animation->GetState("Nudge");
    nudge->blendMode = AnimationBlendMode::Additive;
    nudge->enabled = true;
    nudge->weight = 1;
    nudge->SetNormalizedTime(1);
    animation->Sample();
    EXPECT_FLOAT_EQ(X(rig, "B"), 18);

    // Mixing limits a state to a branch: the spine and below move, the leg and C keep their pose.
    auto* clip = Line("Body", "Reference/Hips/Spine", {1, 0, 0}, {1, 0, 0});
    for (const char* path : {"Reference/Hips/Spine/Chest", "Reference/Hips/Leg", "C"})
    {
        AnimationClipCurve curve = clip->curves.front();
        curve.path = path;
        clip->curves.push_back(curve);
    }
    Entity* rig2 = Rig("Rig2");
    auto* animation2 = rig2->AddComponent<Animation>();
    animation2->AddClip(clip, "Body");
    AnimationState* state = animation2->GetState("Body");
    state->AddMixingTransform(rig2->transform()->Find("Reference/Hips/Spine"), true);
    state->enabled = true;
    state->weight = 1;
    animation2->Sample();
    EXPECT_FLOAT_EQ(X(rig2, "Reference/Hips/Spine"), 1);
    EXPECT_FLOAT_EQ(X(rig2, "Reference/Hips/Spine/Chest"), 1);
    EXPECT_FLOAT_EQ(X(rig2, "Reference/Hips/Leg"), 0);
    EXPECT_FLOAT_EQ(X(rig2, "C"), 0);
    // Without the subtree only the named node moves.
    state->RemoveMixingTransform(rig2->transform()->Find("Reference/Hips/Spine"));
    state->AddMixingTransform(rig2->transform()->Find("Reference/Hips/Leg"), false);
    animation2->Sample();
    EXPECT_FLOAT_EQ(X(rig2, "Reference/Hips/Leg"), 1);
}

TEST_F(AnimationTest, BlendsCrossFadesAndQueuedCrossFades)
{
    Entity* rig = Rig();
    Animation* animation = Mover(rig);
    animation->AddClip(Line("Other", "B", {0, 0, 0}, {0, 0, 0}), "Other");
    AnimationState* move = animation->GetState("Move");
    AnimationState* other = animation->GetState("Other");
    move->wrapMode = WrapMode::Loop;
    animation->Play("Move");
    animation->Blend("Move", 0, 0.3f);
    engine.Step(0.1f);
    EXPECT_NEAR(move->weight, 2.0f / 3.0f, 1e-5f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(move->weight, 0);
    EXPECT_TRUE(move->enabled) << "a blend does not stop the state";

    animation->Play("Move");
    animation->CrossFade("Other", 0.2f);
    engine.Step(0.1f);
    EXPECT_NEAR(move->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(other->weight, 0.5f, 1e-5f);
    engine.Step(0.1f);
    EXPECT_FALSE(move->enabled) << "the faded-out state stops";
    EXPECT_FLOAT_EQ(other->weight, 1);

    // Queued after the others: waits while "Other" plays, leaves the named state alone.
    other->wrapMode = WrapMode::Once;
    const int32_t before = animation->stateCount();
    AnimationState* queued = animation->CrossFadeQueued("Move", 0.1f, QueueMode::CompleteOthers);
    ASSERT_NE(queued, nullptr);
    EXPECT_NE(queued, move);
    EXPECT_EQ(animation->stateCount(), before + 1);
    EXPECT_FALSE(move->enabled);
    EXPECT_FLOAT_EQ(move->weight, 0);
    EXPECT_FALSE(animation->IsPlaying(queued->name()));
    engine.Step(0.9f);  // "Other" reaches its end
    engine.Step(0.05f);
    EXPECT_TRUE(animation->IsPlaying(queued->name()));
    EXPECT_NEAR(queued->weight, 0.5f, 1e-5f);
    EXPECT_FALSE(move->enabled);
    animation->Stop(queued->name());
    EXPECT_EQ(animation->stateCount(), before);

    // Now: starts at once, fading in.
    animation->Play("Other");
    AnimationState* now = animation->CrossFadeQueued("Move", 0.2f, QueueMode::PlayNow);
    engine.Step(0.1f);
    EXPECT_NEAR(now->weight, 0.5f, 1e-5f);
}

TEST_F(AnimationTest, EventsFireOncePerCrossingEveryLoopAndNeverThroughSampling)
{
    Entity* rig = Rig();
    Animation* animation = Mover(rig);
    auto* listener = rig->AddComponent<Listener>();
    AnimationState* move = animation->GetState("Move");
    move->wrapMode = WrapMode::Loop;
    move->clip()->AddEvent({0.5f, "Trigger", 1});
    animation->Play("Move");
    engine.Step(0.25f);
    EXPECT_TRUE(listener->calls.empty());
    engine.Step(0.25f);
    ASSERT_EQ(listener->calls, std::vector<std::string>{"Trigger:1"});
    engine.Step(0.25f);
    EXPECT_EQ(listener->calls.size(), 1u) << "a crossing fires once";
    engine.Step(0.5f);  // 1.25: the second loop's event still ahead
    EXPECT_EQ(listener->calls.size(), 1u);
    engine.Step(0.5f);
    EXPECT_EQ(listener->calls.size(), 2u);
    engine.Step(2.0f);
    EXPECT_EQ(listener->calls.size(), 4u) << "one frame over two loops fires both";

    move->time = 0.4f;
    move->SetNormalizedTime(0.6f);
    animation->Sample();
    EXPECT_EQ(listener->calls.size(), 4u);

    // A handler may remove the very state whose event it takes.
    listener->removeOnEvent = animation;
    engine.Step(1.0f);
    EXPECT_EQ(listener->calls.size(), 5u);
    EXPECT_EQ(animation->GetState("Move"), nullptr);
    engine.Step(1.0f);
    EXPECT_EQ(listener->calls.size(), 5u);
}

TEST_F(AnimationTest, BadNamesNodesAndFadesAreReportedNotFatal)
{
    Entity* rig = Rig();
    Animation* animation = Mover(rig);
    EXPECT_FALSE(animation->Play("Missing"));
    animation->CrossFade("Missing");
    animation->Blend("Missing", 1, 0.1f);
    EXPECT_EQ(animation->CrossFadeQueued("Missing"), nullptr);
    animation->Stop("Missing");
    EXPECT_TRUE(Logged("no state \"Missing\""));

    animation->Play("Move");
    animation->Blend("Move", 0, -1);
    EXPECT_TRUE(Logged("fade length must be 0 or more"));
    EXPECT_FLOAT_EQ(animation->GetState("Move")->weight, 0);

    animation->AddClip(Line("Ghost", "Nowhere/Node", {0, 0, 0}, {1, 0, 0}), "Ghost");
    animation->AddClip(Line("Empty", "B", {0, 0, 0}, {1, 0, 0}, 0), "Empty");
    animation->AddClip(nullptr, "None");
    animation->Play("Ghost");
    animation->Blend("Empty", 1, 0);
    engine.Step(0.1f);
    EXPECT_TRUE(Logged("\"Nowhere/Node\", which the rig does not have"));
    EXPECT_FLOAT_EQ(animation->GetState("Empty")->normalizedTime(), 0);
    EXPECT_EQ(animation->GetState("None"), nullptr);
}

TEST_F(AnimationTest, WarmFramesAllocateNothing)
{
    Entity* rig = Rig();
    Animation* animation = Mover(rig);
    animation->AddClip(Line("Other", "C", {0, 0, 0}, {1, 0, 0}), "Other");
    rig->AddComponent<Listener>()->calls.reserve(256);
    animation->GetState("Move")->wrapMode = WrapMode::Loop;
    animation->GetState("Move")->clip()->AddEvent({0.5f, "Trigger", 1});
    animation->GetState("Other")->wrapMode = WrapMode::Loop;
    animation->Play("Move");
    animation->Blend("Other", 0.5f, 0.5f);
    engine.Step(0.1f);
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 100; ++i)
        engine.Step(0.1f);
    EXPECT_EQ(counter.count(), 0);
}

// A behaviour's round: two clips take turns under one state name (each taking the name replaces the
// other's state) and every turn cross-fades in a queued copy that the next turn fades out. Once a few
// rounds have been played, a round makes and lets go of its states without the heap.
TEST_F(AnimationTest, StatesReplacedAndQueuedEveryRoundAllocateNothingOnceWarm)
{
    Entity* rig = Rig();
    auto* animation = rig->AddComponent<Animation>();
    AnimationClip* bob = Line("Bob", "B", {0, 0, 0}, {1, 0, 0}, 0.3f);
    AnimationClip* preen = Line("Preen", "C", {0, 0, 0}, {0, 1, 0}, 0.2f);
    std::string name = "AnimBeh_Gull";
    const auto round = [&](AnimationClip* clip) {
        animation->AddClip(clip, name);
        AnimationState* queued = animation->CrossFadeQueued(name, 0.1f, QueueMode::PlayNow);
        queued->wrapMode = WrapMode::Loop;
        for (int i = 0; i < 4; ++i)
            engine.Step(0.1f);
    };
    for (int i = 0; i < 4; ++i)
        round(i % 2 == 0 ? bob : preen);
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        round(i % 2 == 0 ? bob : preen);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_LE(animation->stateCount(), 3);
}

// A behaviour moving on silences the copy it queued (switches it off from outside, no fade) and queues
// the next: the silenced copy goes at the next step, as one that ran out would. However many rounds
// go by, the states stay as few as one round needs and are made from kept ones.
TEST_F(AnimationTest, AQueuedStateSwitchedOffFromOutsideIsLetGoAtTheNextStep)
{
    Entity* rig = Rig();
    auto* animation = rig->AddComponent<Animation>();
    animation->AddClip(Line("Bob", "B", {0, 0, 0}, {1, 0, 0}, 0.3f), "Gull");
    Ref<AnimationState> last;
    const auto round = [&] {
        if (AnimationState* previous = last.get())
        {
            previous->enabled = false;
            previous->weight = 0;
        }
        last = animation->CrossFadeQueued("Gull", 0.1f, QueueMode::PlayNow);
        ASSERT_NE(last.get(), nullptr);
        last->wrapMode = WrapMode::Loop;
        engine.Step(0.1f);
        engine.Step(0.1f);
    };
    // Warm: a copy is made, one let go, and one made again from the kept one.
    for (int i = 0; i < 3; ++i)
        round();
    const int32_t warm = animation->stateCount();
    EXPECT_EQ(warm, 2) << "the named state and the copy playing";
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 20; ++i)
        round();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(animation->stateCount(), warm);
}

// A state let go (replaced under its name, or a queued copy that stopped) reads null through every Ref
// made to it, even once the object is used again for a new state; the new state is a new object to
// the world, with an instance id of its own.
TEST_F(AnimationTest, RefsToAStateLetGoStayNullWhenItsObjectIsUsedAgain)
{
    Entity* rig = Rig();
    auto* animation = rig->AddComponent<Animation>();
    AnimationClip* first = Line("First", "B", {0, 0, 0}, {1, 0, 0});
    AnimationClip* second = Line("Second", "B", {0, 0, 0}, {2, 0, 0});
    animation->AddClip(first, "Shared");
    const Ref<AnimationState> replaced = animation->GetState("Shared");
    const int32_t replacedId = replaced->GetInstanceID();
    animation->AddClip(second, "Shared");
    EXPECT_EQ(replaced.get(), nullptr);
    // The object let go is what the next state is made from; the old Ref still reads null.
    const Ref<AnimationState> queued = animation->CrossFadeQueued("Shared", 0, QueueMode::PlayNow);
    ASSERT_NE(queued.get(), nullptr);
    EXPECT_EQ(replaced.get(), nullptr);
    EXPECT_EQ(queued->name(), "Shared - Queued Clone");
    EXPECT_EQ(queued->clip(), second);
    EXPECT_NE(queued->GetInstanceID(), replacedId);
    EXPECT_TRUE(queued->enabled);
    EXPECT_FLOAT_EQ(queued->speed, 1);
    animation->Stop("Shared - Queued Clone");
    EXPECT_EQ(queued.get(), nullptr);
    EXPECT_EQ(animation->GetState("Shared - Queued Clone"), nullptr);
    // Made again from a kept object, a state starts from a new state's settings.
    animation->AddClip(first, "Again");
    AnimationState* again = animation->GetState("Again");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->clip(), first);
    EXPECT_FALSE(again->enabled);
    EXPECT_FLOAT_EQ(again->weight, 0);
    EXPECT_FLOAT_EQ(again->time, 0);
    EXPECT_EQ(again->layer, 0);
}
