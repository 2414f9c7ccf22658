/*
 * Runs fires made of a controller, one line and corner points through an engine stepped by hand
 * and judges them by the particles they emit. FireScene builds the hierarchy and gives the
 * controller particle systems that emit nothing themselves and keep what they get, so counts and
 * positions are a record of past emissions. Between two corners burning steadily a flame comes
 * every 1 / (length x rate) seconds, the figure from which expected times are worked out. The last
 * test needs a game master, because a checkpoint restart is flagged there.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "effects/FireController.h"
#include "effects/FireLine.h"
#include "effects/FirePoint.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/master/GameMaster.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaptureOutput.h"

namespace {

using namespace QuorvEngine;

// A power of two, so the fire clock adds up exactly.
constexpr float c_step = 1.0f / 64.0f;

// A fire of one line; its systems keep every particle where it was emitted.
struct FireScene
{
    Scene* scene = nullptr;
    FireController* controller = nullptr;
    FireLine* line = nullptr;
    std::vector<FirePoint*> corners;
    MeshRenderer* mesh = nullptr;

    Entity* Node(const std::string& name, Entity* parent)
    {
        Entity* node = Entity::Create(name, scene);
        if (parent != nullptr)
            node->transform()->SetParent(parent->transform(), false);
        return node;
    }

    ParticleSystem* System(const std::string& name)
    {
        // The system's own emission is off, so the particles come from the controller. A lifetime
        // of 1000 s outlasts the runs here and speed 0 keeps positions, so particles() stays in
        // emission order and back() is the newest flame.
        auto* system = Node(name, nullptr)->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->emissionEnabled = false;
        system->rateOverTime = 0;
        system->startLifetime = 1000;
        system->startSpeedMultiplier = 0;
        return system;
    }

    // Corners along x at the given positions, catching fire at the given times.
    void Build(Scene* into, float rate, const std::vector<std::pair<float, float>>& xAndStart, bool allSystems = true)
    {
        scene = into;
        Entity* root = Node("Fire", nullptr);
        controller = root->AddComponent<FireController>();
        controller->m_emissionRate = rate;
        controller->m_growLinearly = true;
        controller->m_fireSystem = System("Flames");
        if (allSystems)
        {
            controller->m_smokeSystem = System("Smoke");
            controller->m_risingFlameSystem = System("Rising");
            controller->m_emberSystem = System("Embers");
        }
        Entity* lineNode = Node("Line", root);
        line = lineNode->AddComponent<FireLine>();
        for (size_t i = 0; i < xAndStart.size(); ++i)
        {
            Entity* corner = Node("Corner" + std::to_string(i), lineNode);
            corner->transform()->SetLocalPosition(Vector3(xAndStart[i].first, 0, 0));
            auto* point = corner->AddComponent<FirePoint>();
            point->m_startTime = xAndStart[i].second;
            corners.push_back(point);
        }
    }

    void AddBurningMesh(float lifeTime)
    {
        mesh = Node("Poster", nullptr)->AddComponent<MeshRenderer>();
        mesh->SetSharedMaterial(Material::Create());
        line->m_lifeTime = lifeTime;
        line->m_meshToBurn = mesh;
    }

    static int32_t Count(const Ref<ParticleSystem>& system) { return system ? system->particleCount() : 0; }
    int32_t Flames() const { return Count(controller->m_fireSystem); }
    int32_t Smoke() const { return Count(controller->m_smokeSystem); }
    int32_t Rising() const { return Count(controller->m_risingFlameSystem); }
    int32_t Embers() const { return Count(controller->m_emberSystem); }
    // Particle storage grown ahead, as a level's warm-up leaves it.
    void Reserve() const
    {
        // Emitting 900 extra grows the storage; the copy taken beforehand is then put back, so the
        // counts a test sees do not change.
        for (const Ref<ParticleSystem>* system : {&controller->m_fireSystem, &controller->m_smokeSystem,
                                                  &controller->m_risingFlameSystem, &controller->m_emberSystem})
            if (ParticleSystem* s = system->get())
            {
                const std::vector<ParticleSystem::Particle> kept = s->particles();
                s->Emit(900);
                s->SetParticles(kept);
            }
    }
    float Material(const char* name) const { return mesh->material()->GetFloat(name); }
};

class FireTest : public ::testing::Test
{
protected:
    void SetUp() override { Random::InitState(7); }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(c_step);
    }
    // Steps until the fire clock reaches the time.
    void RunTo(float seconds)
    {
        // Ends on the first step at or past the time, so it overshoots by less than 1/64 s. The
        // guard ends the loop if the fire clock stands still.
        for (int32_t guard = 0; guard < 100000 && m_fire.controller->m_fireTime < seconds; ++guard)
            m_engine.Step(c_step);
    }

    Engine m_engine;
    FireScene m_fire;
    BrimorTest::CaptureOutput m_output;
};

TEST_F(FireTest, NothingBurnsWithoutRateOrSegment)
{
    // (emission rate, corners): a rate of 0, a lone corner, and two corners on one spot.
    const std::vector<std::tuple<float, std::vector<std::pair<float, float>>>> cases = {
        {0.0f, {{0, 0}, {2, 0}, {4, 0}}},
        {5.0f, {{0, 0}}},
        {5.0f, {{1, 0}, {1, 0}}},
    };
    for (const auto& [rate, corners] : cases)
    {
        FireScene fire;
        fire.Build(m_engine.entryScene(), rate, corners);
        // 320 steps are 5 s, long enough for many emissions at rate 5 if a segment had any length.
        // Two corners on one spot give a length of 0, and with it an interval of 1 / 0.
        for (int32_t i = 0; i < 320; ++i)
            m_engine.Step(c_step);
        SCOPED_TRACE(corners.size());
        EXPECT_EQ(fire.Flames() + fire.Smoke() + fire.Rising() + fire.Embers(), 0);
    }
}

TEST_F(FireTest, ASegmentGrowsFromItsEarlierCornerThenBurnsSteadily)
{
    // Length 2, corners catching fire at 0 and 1, rate 2: the front crosses in 1 s in 8 steps.
    for (const bool backwards : {false, true})
    {
        FireScene fire;
        fire.Build(m_engine.entryScene(), 2.0f, backwards ? std::vector<std::pair<float, float>>{{0, 1}, {2, 0}}
                                                        : std::vector<std::pair<float, float>>{{0, 0}, {2, 1}},
                   false);
        std::vector<std::pair<int32_t, int32_t>> emissions;  // (frame, flames added)
        int32_t before = 0;
        for (int32_t frame = 0; frame < 64 * 3; ++frame)
        {
            m_engine.Step(c_step);
            // Nothing dies during the run, so a rise in the count is exactly what this frame
            // emitted.
            const int32_t now = fire.Flames();
            if (now != before)
                emissions.emplace_back(frame, now - before);
            before = now;
        }
        SCOPED_TRACE(backwards);
        ASSERT_GE(emissions.size(), 12u);
        // Eight growing steps give two flames and the ninth emission gives one. A step lasts 1 s /
        // 8 = 0.125 s, which is 8 frames of 1/64 s.
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(emissions[i].second, i < 8 ? 2 : 1) << i;
        for (size_t i = 1; i < 9; ++i)
            EXPECT_EQ(emissions[i].first - emissions[i - 1].first, 8) << i;  // 0.125 s
        // The last growing step was timed as a growing step; from then on, 1 / (2 x 2) s.
        for (size_t i = 9; i < emissions.size(); ++i)
        {
            EXPECT_EQ(emissions[i].second, 1);
            EXPECT_EQ(emissions[i].first - emissions[i - 1].first, i == 9 ? 8 : 16) << i;
        }
        // The second flame of each growing step stands at the front; the first lies behind it.
        const auto& flames = fire.controller->m_fireSystem->particles();
        for (int32_t step = 0; step < 8; ++step)
        {
            // At step 3 the front is at 2 x 3 / 8 = 0.75, or at 2 - 0.75 = 1.25 when backwards.
            // Flames 6 and 7 belong to that step, and 7 is the one on the front.
            const float front = backwards ? 2.0f - 2.0f * step / 8.0f : 2.0f * step / 8.0f;
            EXPECT_FLOAT_EQ(flames[2 * step + 1].position.x, front) << step;
            if (backwards)
                EXPECT_GE(flames[2 * step].position.x, front - 1e-5f);
            else
                EXPECT_LE(flames[2 * step].position.x, front + 1e-5f);
        }
    }
}

TEST_F(FireTest, AFullyLitSegmentWithoutLinearGrowthBurnsAtOnce)
{
    m_fire.Build(m_engine.entryScene(), 4.0f, {{0, 0}, {1, 0}}, false);
    m_fire.controller->m_growLinearly = false;
    // 1 / (1 x 4) is 0.25 s: flames at about 0, 0.25, 0.5 and 0.75 s, and perhaps one at 1 s.
    RunTo(1.0f);
    // One flame every 1 / (1 x 4) s from the first frame, anywhere along the segment.
    EXPECT_NEAR(m_fire.Flames(), 5, 1);
    for (const auto& flame : m_fire.controller->m_fireSystem->particles())
    {
        EXPECT_GE(flame.position.x, 0.0f);
        EXPECT_LE(flame.position.x, 0.98f);
    }
}

TEST_F(FireTest, ALineBurnsOutOverItsLifetimeAndBurnsAwayItsMesh)
{
    m_fire.Build(m_engine.entryScene(), 8.0f, {{0, 0}, {1, 0}});
    m_fire.controller->m_growLinearly = false;
    // With a lifetime of 10 s the first half burns at full scale. Over the second half the flame
    // scale falls from 1 to 0, _BurnVal rises from 0 to 1 and _Cutoff from 0.04 to 0.4; at 7.5 s
    // that makes a scale of 0.5 and a cutoff of (0.04 + 0.4) / 2 = 0.22.
    m_fire.AddBurningMesh(10.0f);
    RunTo(0.5f);
    EXPECT_FLOAT_EQ(m_fire.Material("_Cutoff"), 0.04f);
    RunTo(5.0f);
    EXPECT_NEAR(m_fire.line->m_flameScale, 1.0f, 0.01f);
    EXPECT_NEAR(m_fire.Material("_BurnVal"), 0.0f, 0.01f);
    const int32_t smokeBeforeHalf = m_fire.Smoke();
    // Without smoke by now, the later check that none is added would prove nothing.
    EXPECT_GT(smokeBeforeHalf, 0);
    RunTo(7.5f);
    EXPECT_NEAR(m_fire.line->m_flameScale, 0.5f, 0.01f);
    EXPECT_NEAR(m_fire.Material("_Cutoff"), 0.22f, 0.01f);
    const float lastSize = m_fire.controller->m_fireSystem->particles().back().startSize;
    EXPECT_NEAR(lastSize, 0.7f * 0.5f, 0.03f);
    // From half scale on, flames make no more smoke or rising flames: only puffs already due come.
    RunTo(7.5f + 1.1f);
    // A puff waits about a second, so 1.1 s lets those queued before half scale come out first.
    const int32_t smoke = m_fire.Smoke();
    const int32_t rising = m_fire.Rising();
    RunTo(9.9f);
    EXPECT_EQ(m_fire.Smoke(), smoke);
    EXPECT_EQ(m_fire.Rising(), rising);
    RunTo(10.2f);
    EXPECT_TRUE(m_fire.line->m_finished);
    EXPECT_FLOAT_EQ(m_fire.Material("_Cutoff"), 0.4f);
    EXPECT_FLOAT_EQ(m_fire.Material("_BurnVal"), 1.0f);
    // Flames born just before the end have a scale near 0, and their size must not slip below it.
    EXPECT_GE(m_fire.controller->m_fireSystem->particles().back().startSize, 0.0f);
    EXPECT_TRUE(m_output.Warnings().empty()) << m_output.Dump();
    const int32_t flames = m_fire.Flames();
    RunTo(12.0f);
    EXPECT_EQ(m_fire.Flames(), flames);
}

TEST_F(FireTest, SmokeWaitsItsDelayAndAtMostFourPuffsArePending)
{
    m_fire.Build(m_engine.entryScene(), 20.0f, {{0, 0}, {1, 0}});
    m_fire.controller->m_growLinearly = false;
    m_fire.controller->m_smokeHeight = 1.5f;
    RunTo(0.9f);
    EXPECT_GT(m_fire.Flames(), 10);
    EXPECT_EQ(m_fire.Smoke(), 0);
    // About thirty or more flames have come by 1.9 s, yet four puffs: a corner has four waiting
    // places, and a flame that finds them taken adds no puff. Places free up as puffs leave, after
    // about 1 s, so a second group is still waiting.
    RunTo(1.9f);
    EXPECT_EQ(m_fire.Smoke(), 4);
    for (const auto& puff : m_fire.controller->m_smokeSystem->particles())
        EXPECT_FLOAT_EQ(puff.position.y, 1.5f);
}

TEST_F(FireTest, EmbersComeAfterOneIntervalThenAtIrregularIntervals)
{
    m_fire.Build(m_engine.entryScene(), 2.0f, {{0, 0}, {1, 0}});
    m_fire.controller->m_growLinearly = false;
    RunTo(0.45f);
    EXPECT_EQ(m_fire.Embers(), 0);  // the first waits 1 / (1 x 2) s
    RunTo(0.6f);
    EXPECT_EQ(m_fire.Embers(), 1);
    // About 10 s after the first ember: at least 10 / 0.6, or 16 more, and at most 10 / 0.2 = 50,
    // with one to spare.
    RunTo(10.5f);
    // Later embers come 0.4 to 1.2 intervals apart: 0.2 to 0.6 s.
    EXPECT_GE(m_fire.Embers(), 1 + 16);
    EXPECT_LE(m_fire.Embers(), 1 + 51);
    for (const auto& ember : m_fire.controller->m_emberSystem->particles())
        EXPECT_FLOAT_EQ(ember.position.y, 0.5f);

    // A corner that emits no smoke sends no embers either.
    FireScene quiet;
    quiet.Build(m_engine.entryScene(), 2.0f, {{0, 0}, {1, 0}});
    // Only the first corner of the segment is changed, and that is enough to silence smoke, rising
    // flames and embers while the flames go on.
    quiet.corners[0]->m_emitSmoke = false;
    for (int32_t i = 0; i < 64 * 3; ++i)
        m_engine.Step(c_step);
    EXPECT_GT(quiet.Flames(), 0);
    EXPECT_EQ(quiet.Embers() + quiet.Smoke() + quiet.Rising(), 0);
}

TEST_F(FireTest, MisplacedPiecesReportAndBurnNothing)
{
    // Three wrong placings: a line without a controller above it, a corner below that line, and a
    // corner with no parent at all. Each must report under its own entity's name and get through
    // the frames.
    Entity* lone = Entity::Create("StrayLine", m_engine.entryScene());
    lone->AddComponent<FireLine>();
    Entity* corner = Entity::Create("StrayCorner", m_engine.entryScene());
    corner->transform()->SetParent(lone->transform(), false);
    corner->AddComponent<FirePoint>();
    Entity* orphan = Entity::Create("Orphan", m_engine.entryScene());
    orphan->AddComponent<FirePoint>();
    Frames(3);
    EXPECT_TRUE(m_output.HasError("Error, fire StrayLine didn't have a FireController as a parent")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("Error, fire point StrayCorner didn't have a FireController as a parent parent")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("Error, fire line Orphan didn't have a FireController as a parent")) << m_output.Dump();
}

TEST_F(FireTest, AReEnabledFireRegrowsFromItsStartAndAWarmFrameAllocatesNothing)
{
    m_fire.Build(m_engine.entryScene(), 2.0f, {{0, 0}, {2, 1}});
    // Three seconds are well past the 1 s of growth, so the fire burns steadily when it is
    // measured and later switched off.
    RunTo(3.0f);
    m_fire.Reserve();
    {
        BrimorTest::AllocationCounter counter;
        Frames(64);
        EXPECT_EQ(counter.count(), 0);
    }
    Entity* root = m_fire.controller->entity();
    root->SetActive(false);
    // Disabling keeps the particles, so the old flames are removed by hand; otherwise the count of
    // 2 below would include them.
    m_fire.controller->m_fireSystem->Clear();
    root->SetActive(true);
    // Read before a step, so the clock is back at 0 as soon as the fire is on again.
    EXPECT_FLOAT_EQ(m_fire.controller->m_fireTime, 0.0f);
    Frames(1);
    // Growth starts over: two flames at the first step, the front at the first corner.
    ASSERT_EQ(m_fire.Flames(), 2);
    EXPECT_FLOAT_EQ(m_fire.controller->m_fireSystem->particles()[1].position.x, 0.0f);
}

class FireRestartTest : public GameMasterFixture
{
};

TEST_F(FireRestartTest, ACheckpointRestartClearsEverySystemAndUnburnsTheMaterial)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    FireScene fire;
    fire.Build(m_engine->entryScene(), 8.0f, {{0, 0}, {1, 0}});
    fire.controller->m_growLinearly = false;
    fire.AddBurningMesh(4.0f);
    // 3 s into a 4 s lifetime is past the halfway point at 2 s, so _BurnVal has risen to about 0.5
    // and there is something to undo.
    Frames(64 * 3, c_step);
    ASSERT_GT(fire.Flames(), 0);
    ASSERT_GT(fire.Smoke(), 0);
    ASSERT_GT(fire.Material("_BurnVal"), 0.0f);

    // A plain disable keeps the particles; a restart's clears them.
    Entity* root = fire.controller->entity();
    root->SetActive(false);
    EXPECT_GT(fire.Flames(), 0);
    root->SetActive(true);
    // The flag is read while the object is being disabled, so it has to be set before
    // SetActive(false) and is lowered straight after.
    master->m_RestartingFromCheckpoint = true;
    root->SetActive(false);
    master->m_RestartingFromCheckpoint = false;
    EXPECT_EQ(fire.Flames() + fire.Smoke() + fire.Rising() + fire.Embers(), 0);
    EXPECT_FLOAT_EQ(fire.Material("_BurnVal"), 0.0f);
    EXPECT_FLOAT_EQ(fire.Material("_Cutoff"), 0.04f);
    EXPECT_FALSE(fire.line->m_burnStarted);
    // The corner's ember and puff times go back to -1, so nothing scheduled before the restart is
    // carried over.
    EXPECT_EQ(fire.corners[0]->m_nextEmitEmberTime, -1.0f);
    EXPECT_EQ(fire.corners[0]->m_smokeTimes[0], -1.0f);
}

}  // namespace
