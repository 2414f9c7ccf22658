/*
 * Checks how a particle system plays, pauses, stops, clears and loops as the engine is stepped,
 * and how these controls pass down to systems on child nodes. Make gives a stopped system with
 * round numbers, so at the default frame of 0.1 s one particle appears a frame and expected counts
 * can be read off the frame count. Most state is then watched through particleCount, time and the
 * playing, paused and stopped queries. The allocation tests run once through the same work first
 * and count only the repeats.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// Each test gets an engine of its own, so systems made in one test are not stepped in another.
class ParticleSystemTest : public ::testing::Test
{
protected:
    // 10 particles a second, 1 s each, at most 8, played by hand (made in code, a system plays at once).
    ParticleSystem* Make(const std::string& name, Transform* parent = nullptr)
    {
        Entity* e = Entity::Create(name);
        if (parent != nullptr)
            e->transform()->SetParent(parent, false);
        auto* ps = e->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 10;
        ps->startLifetime = 1;
        // Rate times lifetime would keep about ten alive, so with 8 it is the maximum that limits
        // a system left running.
        ps->maxParticles = 8;
        ps->duration = 2;
        // The false matters for systems in a tree: only the new one is stopped.
        ps->Stop(false);
        return ps;
    }

    void Frames(int32_t count, float dt = 0.1f)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(dt);
    }

    Engine m_engine;
};

TEST_F(ParticleSystemTest, PlayPauseResumeStopAndClear)
{
    ParticleSystem* ps = Make("Sparks");
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 0);  // not played yet

    ps->Play();
    Frames(5);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);  // the rate
    EXPECT_NEAR(ps->time(), 0.5f, 1e-4f);
    // Ten frames in all would have made ten particles; the list stays at eight.
    Frames(5);
    EXPECT_EQ(ps->particleCount(), 8);  // the maximum

    ps->Pause();
    // A full second, as long as a lifetime. Had the particles aged while paused, they would be
    // gone by now.
    Frames(10);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_NEAR(ps->time(), 1.0f, 1e-4f);

    ps->Play();  // resumes, rather than starting a new cycle
    Frames(1);
    EXPECT_NEAR(ps->time(), 1.1f, 1e-4f);

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    Frames(9);
    EXPECT_GT(ps->particleCount(), 0);  // live particles run out...
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 0);  // ...within one lifetime

    ps->Play();
    Frames(3);
    EXPECT_NEAR(ps->time(), 0.3f, 1e-4f);  // a stopped system starts anew
    // Clear only empties the list; the system goes on playing.
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ControlsReachTheSystemsBelowUnlessToldOtherwise)
{
    ParticleSystem* root = Make("Root");
    ParticleSystem* child = Make("Child", root->transform());
    ParticleSystem* grandchild = Make("Grandchild", child->transform());

    root->Play(false);
    EXPECT_TRUE(child->isStopped());
    // The root already plays, but the call must still reach the two below. No frame has passed
    // since Play(false), so all three have emitted for the same three frames.
    root->Play();
    Frames(3);
    for (ParticleSystem* ps : {root, child, grandchild})
        EXPECT_EQ(ps->particleCount(), 3);

    root->Clear();
    for (ParticleSystem* ps : {root, child, grandchild})
        EXPECT_EQ(ps->particleCount(), 0);
    // Pausing in the middle goes downwards only: the grandchild follows, the root does not.
    child->Pause();
    EXPECT_TRUE(grandchild->isPaused());
    EXPECT_TRUE(root->isPlaying());
    root->Stop(false);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(child->isPaused());
}

TEST_F(ParticleSystemTest, NothingAdvancesWithoutEmissionTimeOrAnActiveNode)
{
    ParticleSystem* quiet = Make("Quiet");
    quiet->emissionEnabled = false;
    quiet->Play();
    ParticleSystem* hidden = Make("Hidden");
    hidden->Play();
    // Gives the system two particles to hold while its node is inactive.
    Frames(2);
    EXPECT_EQ(hidden->particleCount(), 2);
    hidden->entity()->SetActive(false);
    // Made after the first frames, so its time is still exactly 0 when the scale is set to 0.
    ParticleSystem* frozen = Make("Frozen");
    frozen->Play();

    Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(frozen->particleCount(), 0);
    EXPECT_EQ(frozen->time(), 0);
    // The scale has to be back at 1 before the next frames, or nothing below would advance.
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_EQ(quiet->particleCount(), 0);
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_EQ(hidden->particleCount(), 2);  // an inactive node neither ages nor emits
    EXPECT_EQ(frozen->particleCount(), 5);
    hidden->entity()->SetActive(true);
    Frames(1);
    // Two from before and one from this frame: the time spent inactive is not made up for.
    EXPECT_EQ(hidden->particleCount(), 3);
}

TEST_F(ParticleSystemTest, OneCycleWithoutLoopingThenStops)
{
    ParticleSystem* once = Make("Once");
    once->loop = false;
    // Lies between two frames, at 0.5 and 0.6 s, so rounding can't decide whether the sixth
    // particle, due at 0.6 s, is still emitted.
    once->duration = 0.55f;
    once->maxParticles = 100;
    once->Play();
    Frames(10);
    EXPECT_TRUE(once->isStopped());
    EXPECT_EQ(once->particleCount(), 5);  // emitted during its 0.55 s only, all still alive
    Frames(10);
    EXPECT_EQ(once->particleCount(), 0);

    ParticleSystem* looping = Make("Looping");
    looping->duration = 0.5f;
    looping->maxParticles = 100;
    looping->Play();
    Frames(7);
    EXPECT_TRUE(looping->isPlaying());
    // 0.7 s in a cycle of 0.5 s leaves 0.2 s. The seven particles show that emission carries on
    // across the wrap without a gap.
    EXPECT_NEAR(looping->time(), 0.2f, 1e-4f);
    EXPECT_EQ(looping->particleCount(), 7);
}

TEST_F(ParticleSystemTest, PlaysWhenCreatedAndTakesNegativeSettingsAsZero)
{
    // Built without Make, which would stop the system and hide that it starts by itself.
    Entity* e = Entity::Create("Auto");
    auto* automatic = e->AddComponent<ParticleSystem>();
    EXPECT_TRUE(automatic->isPlaying());

    ParticleSystem* negativeRate = Make("NegativeRate");
    negativeRate->rateOverTime = -5;
    ParticleSystem* negativeMax = Make("NegativeMax");
    negativeMax->maxParticles = -3;
    negativeRate->Play();
    negativeMax->Play();
    Frames(5);
    EXPECT_EQ(negativeRate->particleCount(), 0);
    EXPECT_EQ(negativeMax->particleCount(), 0);
    // A maximum of zero keeps the list empty but does not stop the system.
    EXPECT_TRUE(negativeMax->isPlaying());
}

TEST_F(ParticleSystemTest, SteadyFramesAllocateNothing)
{
    ParticleSystem* ps = Make("Steady");
    ps->Play();
    Frames(20);  // the count has reached its maximum and the list its size
    BrimorTest::AllocationCounter counter;
    // This second is as long as a lifetime, so every particle alive at its start dies and is
    // replaced while the counter runs.
    Frames(10);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace

// A story event plays, pauses and stops an effect with the systems below it whenever its span comes
// and goes: once it has done so, doing it again takes nothing from the heap.
TEST_F(ParticleSystemTest, PlayingPausingAndStoppingAFamilyAgainAllocatesNothing)
{
    ParticleSystem* fire = Make("Fire");
    ParticleSystem* smoke = Make("Smoke", fire->transform());
    Make("Embers", smoke->transform());
    // The first round is left uncounted, as it may size whatever storage the walk down the tree
    // uses.
    fire->Play();
    fire->Pause();
    fire->Stop();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 3; ++i)
    {
        fire->Play();
        fire->Pause();
        fire->Stop();
    }
    EXPECT_EQ(counter.count(), 0);
    // After the counted rounds the controls must still reach the systems below.
    fire->Play();
    EXPECT_TRUE(smoke->isPlaying());
}
