/*
 * Drives tweens by stepping the engine with chosen time deltas and reads the result from the
 * transform, image or panel they animate. A tween turns elapsed time into a factor, bends it by
 * its style and easing curve, and hands it to the kind's OnUpdate, which applies it between the
 * start and end values. Begin starts a tween on an entity or reuses the one of that kind already
 * there, and onFinished runs when a run ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenFill.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Records the factors a tween hands its kind.
class RecordingTween : public UITweener
{
public:
    std::vector<float> factors;
    int finishedSamples = 0;

protected:
    // Receives the factor after the easing curve, so recorded values may exceed 1. isFinished
    // marks the sample that ends a run.
    void OnUpdate(float factor, bool isFinished) override
    {
        factors.push_back(factor);
        finishedSamples += isFinished ? 1 : 0;
    }
};

class UITweenerTest : public ::testing::Test
{
protected:
    // The time scale is static and would leak into later tests if a failed assertion ended a test
    // before it was put back.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    Engine engine;
};

}  // namespace

TEST_F(UITweenerTest, AScaleTweenRunsForwardThenBackAndFinishesOncePerRun)
{
    Entity* button = Entity::Create("Button");
    int finished = 0;
    TweenScale* tween = TweenScale::Begin(button, 0.25f, Vector3(1.1f, 1.1f, 1.1f));
    tween->onFinished.emplace_back([&finished] { ++finished; });
    // Half of 0.25 s takes the scale halfway from its present 1 to 1.1, which is 1.05. The third
    // step runs past the end and must neither overshoot nor finish again.
    engine.Step(0.125f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 1e-5f);
    engine.Step(0.125f);
    engine.Step(0.125f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.1f, 1e-5f);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(finished, 1);
    engine.Step(0.125f);
    EXPECT_EQ(finished, 1) << "a finished tween stays put";

    // Playing in reverse wakes the tween, which had switched itself off at the end of its run.
    tween->PlayReverse();
    EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
    engine.Step(0.125f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 1e-5f);
    // 0.125 + 0.25 s is longer than the run; the factor stops at 0, so the scale returns to
    // exactly where it began.
    engine.Step(0.25f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(finished, 2);

    // Reset goes to the start of the current direction: the end, when reversed.
    tween->ResetToBeginning();
    EXPECT_NEAR(button->transform()->localScale().x, 1.1f, 1e-5f);
}

TEST_F(UITweenerTest, PingPongLoopTimeScaleAndDisabledTweens)
{
    Entity* e = Entity::Create("Glow");
    auto* pingPong = e->AddComponent<TweenPosition>();
    pingPong->from = Vector3(0, 0, 0);
    pingPong->to = Vector3(10, 0, 0);
    pingPong->SetDuration(0.5f);
    pingPong->style = UITweener::Style::PingPong;
    // Five steps of 0.1 s fill the 0.5 s duration and reach 10, five more lead back to 0, and the
    // eleventh turns again: 0.1 / 0.5 * 10 = 2.
    for (int i = 0; i < 5; ++i)
        engine.Step(0.1f);
    EXPECT_NEAR(e->transform()->localPosition().x, 10.0f, 1e-4f);
    for (int i = 0; i < 5; ++i)
        engine.Step(0.1f);
    EXPECT_NEAR(e->transform()->localPosition().x, 0.0f, 1e-4f) << "back at 1 s";
    engine.Step(0.1f);
    EXPECT_NEAR(e->transform()->localPosition().x, 2.0f, 1e-4f);
    EXPECT_TRUE(pingPong->enabled());

    Entity* f = Entity::Create("Spinner");
    auto* loop = f->AddComponent<TweenHeight>();
    // The image is added after the tween that sets its height, so the tween has to find it even
    // when it was not there at first.
    f->AddComponent<UIRawImage>();
    loop->from = 0;
    loop->to = 100;
    loop->SetDuration(1.0f);
    loop->style = UITweener::Style::Loop;
    // Only this tween follows the time scale. The ping-pong one keeps the default and goes on
    // running at scale 0 below.
    loop->ignoreTimeScale = false;
    engine.Step(0.5f);
    EXPECT_EQ(f->GetComponent<UIRawImage>()->height(), 50);
    // 0.5 + 0.75 = 1.25 of a one-second loop: the whole part is dropped and 0.25 remains.
    engine.Step(0.75f);
    EXPECT_NEAR(loop->tweenFactor(), 0.25f, 1e-5f) << "wrapped";

    // Scaled time stands still at time scale 0, unscaled time runs on.
    Time::SetTimeScale(0.0f);
    const float scaledBefore = loop->tweenFactor();
    const float unscaledBefore = pingPong->tweenFactor();
    engine.Step(0.1f);
    EXPECT_EQ(loop->tweenFactor(), scaledBefore);
    EXPECT_NE(pingPong->tweenFactor(), unscaledBefore);
    Time::SetTimeScale(1.0f);

    pingPong->SetEnabled(false);
    const float stopped = pingPong->tweenFactor();
    engine.Step(0.1f);
    EXPECT_EQ(pingPong->tweenFactor(), stopped) << "a disabled tween does not advance";
}

TEST_F(UITweenerTest, BeginWithoutDurationEndsAtOnceAndReusesTheTween)
{
    Entity* overlay = Entity::Create("Overlay");
    auto* panel = overlay->AddComponent<UIPanel>();
    int finished = 0;
    TweenAlpha* first = TweenAlpha::Begin(overlay, 0.5f, 0.0f);
    first->onFinished.emplace_back([&finished] { ++finished; });
    // A zero duration finishes inside Begin itself, before any step. The callback added to the
    // first tween runs because this is the same object, its list intact.
    TweenAlpha* again = TweenAlpha::Begin(overlay, 0.0f, 0.25f);
    EXPECT_EQ(again, first) << "one tween of a kind per entity";
    std::vector<TweenAlpha*> all;
    overlay->GetComponents(all);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.25f);
    EXPECT_FALSE(again->enabled());
    EXPECT_EQ(finished, 1);
    engine.Step(0.1f);
    EXPECT_EQ(finished, 1);

    // NaN and negative durations finish at once too.
    TweenAlpha::Begin(overlay, NAN, 0.75f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.75f);
    TweenAlpha::Begin(overlay, -2.0f, 0.5f);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
    // Without an entity, Begin returns null instead of a tween.
    EXPECT_EQ(TweenAlpha::Begin(nullptr, 1.0f, 0.0f), nullptr);
}

TEST_F(UITweenerTest, TheEasingCurveReachesTheKindUnclamped)
{
    Entity* e = Entity::Create("Label");
    auto* tween = e->AddComponent<RecordingTween>();
    // The middle key sets 1.2 at half time. This overshoot must reach OnUpdate as it is, so that
    // bouncing curves can pass the end value.
    tween->animationCurve = AnimationCurve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    tween->SetDuration(1.0f);
    engine.Step(0.5f);
    ASSERT_FALSE(tween->factors.empty());
    EXPECT_FLOAT_EQ(tween->factors.back(), 1.2f);
    // 1.1 s in total is held to the end of the curve, giving 1, and counts as a single finished
    // sample.
    engine.Step(0.6f);
    EXPECT_FLOAT_EQ(tween->factors.back(), 1.0f);
    EXPECT_EQ(tween->finishedSamples, 1);

    // An empty curve is the identity.
    tween->animationCurve = AnimationCurve();
    // Sample evaluates the curve directly, with no engine step and no finish.
    tween->Sample(0.3f, false);
    EXPECT_FLOAT_EQ(tween->factors.back(), 0.3f);
}

TEST_F(UITweenerTest, FillTweensAndARunningStepAllocatesNothing)
{
    Entity* e = Entity::Create("Bar");
    auto* image = e->AddComponent<UIRawImage>();
    TweenFill* fill = TweenFill::Begin(e, 1.0f, 0.0f);
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    // Ten seconds keep this tween running through all the steps below. The fill tween lasts 1 s
    // and has used 0.65 s by the end, so both are at work while allocations are counted.
    TweenScale::Begin(e, 10.0f, Vector3(2, 2, 2));
    // Two steps outside the counter let first-time allocations happen before the measurement.
    engine.Step(0.1f);
    engine.Step(0.1f);
    {
        BrimorTest::AllocationCounter counter;
        engine.Step(0.1f);
        engine.Step(0.1f);
        EXPECT_EQ(counter.count(), 0);
    }
    // Shows that the measured steps had a running tween to update, so the zero count is not that
    // of an idle engine.
    EXPECT_TRUE(fill->enabled());
}
