/*
 * Checks particles emitted by hand, read out, altered and written back, and settings changed while
 * a system plays. The tests take a stopped system from Make, so that what is in its list comes
 * from their own calls, and step m_engine through Frames where time has to pass. New particles
 * join the end of the list, which is why the checks can pick them out by index. The allocation
 * tests do their warm-up before the counter is made, since it must see only the frames that are
 * meant to be free of heap use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/EngineLog.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

// GoogleTest builds a new fixture for each test, so engine, entities and log start afresh and the
// log counts hold for one test alone.
class ParticleEmissionTest : public ::testing::Test
{
protected:
    // A stopped system emitting nothing by itself: particles of 2 s, size 0.5, at speed 1.
    ParticleSystem* Make(const std::string& name)
    {
        auto* ps = Entity::Create(name)->AddComponent<ParticleSystem>();
        // The system plays as soon as it is added, so it is stopped before it can emit. The false
        // keeps the call to this system and leaves any below it alone.
        ps->Stop(false);
        ps->playOnAwake = false;
        ps->startLifetime = 2;
        ps->startSize = 0.5f;
        ps->startSpeedMultiplier = 1;
        ps->maxParticles = 100;
        return ps;
    }

    // At the default step, ten frames make one second; the particle counts and ages expected below
    // rest on that.
    void Frames(int32_t count, float dt = 0.1f)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(dt);
    }

    // Members are destroyed in reverse order, so the log goes before the engine does.
    Engine m_engine;
    EngineLog m_log;
};

}  // namespace

TEST_F(ParticleEmissionTest, SingleEmissionsTakeTheirParametersAndClearedOnesTheSystemsOwn)
{
    ParticleSystem* flames = Make("Flames");
    // The node stands at x = 10, yet the particles are expected at exactly (1, 2, 3): in a local
    // system the given position is not shifted by the node's.
    flames->transform()->SetPosition(Vector3(10, 0, 0));
    ParticleSystem::EmitParams params;
    params.position = Vector3(1, 2, 3);
    params.startSize = 0.25f;
    flames->Emit(params, 3);
    ASSERT_EQ(flames->particleCount(), 3);
    for (const ParticleSystem::Particle& p : flames->particles())
    {
        EXPECT_EQ(p.position, Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(p.startSize, 0.25f);
        EXPECT_EQ(p.velocity, Vector3(0, 0, 1)) << "along the node's forward axis at the start speed";
        EXPECT_FLOAT_EQ(p.remainingLifetime, 2.0f);
        EXPECT_FLOAT_EQ(p.startLifetime, 2.0f);
        EXPECT_EQ(p.startColor, Color32(255, 255, 255, 255));
    }

    // Without this reset, the position and size set above would carry over into the next emission.
    params = {};  // cleared: the system's own values
    params.velocity = Vector3(0, 1, 0);
    flames->Emit(params, 1);
    flames->Emit(2);
    // 3 from the first call, 1 with a velocity of its own and 2 plain ones: index 3 is the one
    // with the velocity, and 5 is the last of the plain ones.
    ASSERT_EQ(flames->particleCount(), 6);
    EXPECT_FLOAT_EQ(flames->particles()[3].startSize, 0.5f);
    EXPECT_EQ(flames->particles()[3].position, Vector3::zero) << "a local system starts at its own origin";
    EXPECT_EQ(flames->particles()[3].velocity, Vector3(0, 1, 0));
    EXPECT_EQ(flames->particles()[5].velocity, Vector3(0, 0, 1));

    // Emitted particles live and move on whether or not the system plays.
    Frames(5);
    // Five frames are 0.5 s. At speed 1 along z the first particle goes from 3 to 3.5, and its 2 s
    // come down to 1.5.
    EXPECT_EQ(flames->particleCount(), 6);
    EXPECT_TRUE(Vector3::Approximately(flames->particles()[0].position, Vector3(1, 2, 3.5f)));
    EXPECT_NEAR(flames->particles()[0].remainingLifetime, 1.5f, 1e-5f);

    // A world-space system starts its particles where its node stands, along its forward axis.
    ParticleSystem* smoke = Make("Smoke");
    smoke->simulationSpace = ParticleSystemSimulationSpace::World;
    smoke->transform()->SetPosition(Vector3(4, 0, 0));
    // A quarter turn about y takes the forward axis from z to x, so the velocity must come out as
    // (1, 0, 0).
    smoke->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    smoke->Emit(1);
    EXPECT_EQ(smoke->particles()[0].position, Vector3(4, 0, 0));
    EXPECT_TRUE(Vector3::Approximately(smoke->particles()[0].velocity, Vector3(1, 0, 0)));
}

TEST_F(ParticleEmissionTest, LiveParticlesReadChangedAndWrittenBackKeepTheChanges)
{
    ParticleSystem* moths = Make("Moths");
    moths->Emit(4);
    // Larger than the four live particles, so the returned 4 has to be the number copied and not
    // the size of the buffer.
    std::vector<ParticleSystem::Particle> buffer(10);
    ASSERT_EQ(moths->GetParticles(buffer), 4);
    std::vector<ParticleSystem::Particle> tooSmall(2);
    EXPECT_EQ(moths->GetParticles(tooSmall), 2) << "as many as fit";
    for (int32_t i = 0; i < 4; ++i)
    {
        buffer[i].position = Vector3(static_cast<float>(i), 1, 0);
        buffer[i].velocity = Vector3::zero;
        buffer[i].startSize = 0.1f * static_cast<float>(i + 1);
        buffer[i].startColor = Color32(10, 20, 30, 40);
        buffer[i].remainingLifetime = 8;  // past its two-second lifetime
    }
    // Only the first four entries are handed over. The other six were never filled, and passing
    // the whole buffer would add them as particles.
    moths->SetParticles(std::span(buffer.data(), 4));
    ASSERT_EQ(moths->particleCount(), 4);
    EXPECT_EQ(moths->particles()[2].position, Vector3(2, 1, 0));
    EXPECT_FLOAT_EQ(moths->particles()[3].startSize, 0.4f);
    EXPECT_EQ(moths->particles()[1].startColor, Color32(10, 20, 30, 40));

    // Kept alive by hand, they outlive their lifetime; left alone, they run out.
    for (int32_t frame = 0; frame < 40; ++frame)
    {
        // Each pass takes 0.1 s off and then puts the remaining lifetime back to 6, so age never
        // catches up however many passes there are.
        Frames(1);
        const int32_t count = moths->GetParticles(buffer);
        for (int32_t i = 0; i < count; ++i)
            buffer[i].remainingLifetime = 6;
        moths->SetParticles(std::span(buffer.data(), static_cast<size_t>(count)));
    }
    EXPECT_EQ(moths->particleCount(), 4) << "4 s after they would have died";
    EXPECT_EQ(moths->particles()[2].position, Vector3(2, 1, 0)) << "still particles stay put";
    // The last write left 6 s. 61 frames are 6.1 s, and the extra frame keeps rounding in the
    // repeated 0.1 s steps from leaving a particle just alive.
    Frames(61);
    EXPECT_EQ(moths->particleCount(), 0);

    // Writing fewer particles than live removes the rest.
    moths->Emit(5);
    moths->SetParticles(std::span(buffer.data(), 2));
    EXPECT_EQ(moths->particleCount(), 2);
    // The system's own list may be handed back, whole or in part.
    moths->Emit(3);
    // Source and destination are the same list here, so SetParticles must not empty its own list
    // before it has read the span.
    moths->SetParticles(moths->particles());
    EXPECT_EQ(moths->particleCount(), 5);
    // A copy, because the next write changes the list that the expectations have to be compared
    // with.
    const std::vector<ParticleSystem::Particle> before = moths->particles();
    // Old entries 2, 3 and 4 move to 0, 1 and 2 within the same storage, so source and target
    // overlap at entry 2. The checks on both ends show that none was overwritten before it was
    // read.
    moths->SetParticles(std::span(moths->particles()).subspan(2, 3));
    ASSERT_EQ(moths->particleCount(), 3);
    EXPECT_EQ(moths->particles()[0].position, before[2].position);
    EXPECT_EQ(moths->particles()[2].remainingLifetime, before[4].remainingLifetime);
}

TEST_F(ParticleEmissionTest, MainSettingsAndTheRateChangeWhileItPlays)
{
    ParticleSystem* fire = Make("Fire");
    // At 0.1 s a frame this makes one particle a frame, hence 5 after five frames.
    fire->rateOverTime = 10;
    fire->maxParticles = 10;
    fire->Play();
    Frames(5);
    EXPECT_EQ(fire->particleCount(), 5);

    fire->rateOverTime = 0;  // as a trash can's fire dies down
    // After this second the oldest particle is about 1.5 s into its 2 s, so none has run out yet.
    Frames(10);
    EXPECT_EQ(fire->particleCount(), 5) << "a rate of 0 adds none, and these still live";

    // Three a frame now, so the five free places fill within two frames. Over the 2 s that follow
    // the old particles die and are replaced, and the limit is checked in every one of those
    // frames.
    fire->rateOverTime = 30;
    for (int32_t frame = 0; frame < 20; ++frame)
    {
        Frames(1);
        ASSERT_LE(fire->particleCount(), 10) << "frame " << frame;
    }
    EXPECT_EQ(fire->particleCount(), 10);
    fire->Emit(5);
    EXPECT_EQ(fire->particleCount(), 10) << "single emissions stop at the maximum too";
    // One more than the maximum, each with a second to live, so it is the limit and not age that
    // drops the eleventh.
    std::vector<ParticleSystem::Particle> many(11);
    for (ParticleSystem::Particle& p : many)
        p.remainingLifetime = 1;
    fire->SetParticles(many);
    EXPECT_EQ(fire->particleCount(), 10);
    // The setting is lowered with ten particles alive; the surplus is gone after the next step,
    // without waiting for lifetimes to end.
    fire->maxParticles = 4;
    Frames(1);
    EXPECT_EQ(fire->particleCount(), 4) << "a lowered maximum takes effect at once";

    // A start speed multiplier of 0 emits still particles.
    ParticleSystem* still = Make("Still");
    still->startSpeedMultiplier = 0;
    still->rateOverTime = 10;
    still->Play();
    Frames(2);
    Frames(5);
    ASSERT_GT(still->particleCount(), 0);
    // Exact comparison is possible because a velocity of zero adds nothing, whatever the step.
    for (const ParticleSystem::Particle& p : still->particles())
        EXPECT_EQ(p.position, Vector3::zero);
    still->startSize = 2;
    still->startLifetime = 0.5f;
    Frames(1);
    // One particle is emitted in this frame and stands last in the list, so it shows the size and
    // lifetime just set.
    EXPECT_FLOAT_EQ(still->particles().back().startSize, 2.0f);
    EXPECT_FLOAT_EQ(still->particles().back().startLifetime, 0.5f);
}

TEST_F(ParticleEmissionTest, BadCountsSizesAndPositionsAreRefusedOrMended)
{
    ParticleSystem* ps = Make("Sparks");
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(m_log.Count("-3 is no particle count"), 1u);

    ParticleSystem::EmitParams params;
    // Three unusable values in one call: a position with NaN, an infinite velocity and a negative
    // size. Each is replaced on its own by what the system would have used.
    params.position = Vector3(std::nanf(""), 0, 0);
    params.velocity = Vector3(0, INFINITY, 0);
    params.startSize = -1;
    ps->Emit(params, 2);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[0].position, Vector3::zero);
    EXPECT_EQ(ps->particles()[0].velocity, Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(ps->particles()[0].startSize, 0.5f);
    // One warning for each bad value, not for each particle: two particles were emitted, yet the
    // count is 3 and not 6.
    EXPECT_EQ(m_log.Count("is not usable; the system's own is used"), 3u);

    // Unlike a bad size in EmitParams, a bad size of the system itself has nothing to fall back
    // on, so it is clamped.
    ps->startSize = -4;
    ps->Emit(1);
    EXPECT_FLOAT_EQ(ps->particles()[2].startSize, 0.0f) << "a negative start size counts as 0";

    std::vector<ParticleSystem::Particle> written(2);
    // A single NaN component costs the whole vector: the expected position is zero, not (1, 0, 0).
    written[0].position = Vector3(1, std::nanf(""), 0);
    written[0].remainingLifetime = 1;
    written[1].position = Vector3(5, 5, 5);
    written[1].velocity = Vector3(-INFINITY, 0, 0);
    written[1].startSize = std::nanf("");
    written[1].remainingLifetime = 1;
    ps->SetParticles(written);
    ASSERT_EQ(ps->particleCount(), 2);
    EXPECT_EQ(ps->particles()[0].position, Vector3::zero);
    EXPECT_EQ(ps->particles()[1].position, Vector3(5, 5, 5));
    EXPECT_EQ(ps->particles()[1].velocity, Vector3::zero);
    EXPECT_FLOAT_EQ(ps->particles()[1].startSize, 0.0f);
    // Position, velocity and size were mended across two particles, and they share this one line
    // in the log.
    EXPECT_EQ(m_log.Count("were set to zero"), 1u) << "one warning a call";
    Frames(3);
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(ParticleEmissionTest, AWarmReadChangeAndWriteBackFrameAllocatesNothing)
{
    ParticleSystem* ps = Make("Moths");
    ps->maxParticles = 50;
    ps->Emit(50);
    std::vector<ParticleSystem::Particle> buffer(50);
    // The buffer lives outside and is captured by reference, so the test's own side of the loop
    // takes nothing from the heap.
    const auto frame = [&] {
        m_engine.Step(0.1f);
        const int32_t count = ps->GetParticles(buffer);
        for (int32_t i = 0; i < count; ++i)
        {
            buffer[i].position += Vector3(0, 0.01f, 0);
            buffer[i].remainingLifetime = 5;
        }
        ps->SetParticles(std::span(buffer.data(), static_cast<size_t>(count)));
    };
    // These warm-up frames let any storage that is kept between frames reach its size before
    // counting starts.
    for (int32_t i = 0; i < 3; ++i)
        frame();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleEmissionTest, ASystemsRendererHoldsItsMaterial)
{
    ParticleSystem* ps = Make("Embers");
    auto* renderer = ps->entity()->AddComponent<ParticleSystemRenderer>();
    Material* material = Material::Create();
    renderer->SetSharedMaterial(material);
    EXPECT_EQ(ps->GetComponent<ParticleSystemRenderer>()->sharedMaterial(), material);
    // Asking for the base type must find the same component.
    EXPECT_EQ(ps->GetComponent<Renderer>(), renderer);
    // Nothing has been emitted, so the bounds have no size.
    EXPECT_EQ(renderer->bounds().size(), Vector3::zero);
}

// A fire that builds up one particle a frame, as the brazier's emitters do, takes its list's full size
// with the first and grows it no more while it burns toward its maximum.
TEST_F(ParticleEmissionTest, AFireBuildingUpAParticleAFrameAllocatesOnlyForItsFirst)
{
    ParticleSystem* flames = Make("Flames");
    // The first emission and step happen before the counter exists, so the one allocation for the
    // list is left out.
    flames->Emit(1);
    m_engine.Step(0.1f);
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 14; ++i)
    {
        // A list that grew by doubling would allocate several times on the way from 1 to 15, and
        // the counter would show it. The first particle is 1.5 s old at the end, short of its 2 s,
        // so none drops out of the count.
        flames->Emit(1);
        m_engine.Step(0.1f);
    }
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(flames->particleCount(), 15);
}
