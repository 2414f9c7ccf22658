/*
 * Steps an equaliser component through its switch-on sweep, its random wandering and its
 * switch-off, comparing levels, state and the vectors sent to the material. The tests work the
 * component through m_startAnimating, which takes effect while the engine steps. Later checks
 * build on the time already run, so changing one StepFor shifts those after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/EqualizerController.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 0.025f;

class EqualizerControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Random::InitState(7);
        m_eq = Entity::Create("Equaliser", m_engine.entryScene())->AddComponent<EqualizerController>();
        m_eq->m_equalizerMaterial = Material::Create();
    }

    // Steps until the time has passed, checking every band after each frame.
    template <class Check>
    void StepFor(float seconds, Check&& check)
    {
        // Rounded, not cut: 0.075 / 0.025 can come out just under 3 in float, and truncation would
        // then lose a frame.
        for (int32_t i = 0, n = static_cast<int32_t>(std::lround(seconds / c_frame)); i < n; ++i)
        {
            m_engine.Step(c_frame);
            check();
        }
    }
    void StepFor(float seconds) { StepFor(seconds, [] {}); }

    bool AllAt(float level)
    {
        for (int32_t band = 0; band < EqualizerController::c_numBands; ++band)
            if (std::fabs(m_eq->Level(band) - level) > 1e-4f)
                return false;
        return true;
    }

    Engine m_engine;
    EqualizerController* m_eq = nullptr;
};

TEST_F(EqualizerControllerTest, StartingSweepsUpHoldsFallsHoldsThenWanders)
{
    m_eq->m_startAnimating = 1.0f;
    m_engine.Step(c_frame);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kStarting);
    // One frame at 10 levels a second adds 0.25, so the band set off from 0.055.
    EXPECT_FLOAT_EQ(m_eq->m_eqLevels[1][1], 0.305f);

    // Up to level 2 at 10 levels a second: 0.2 s.
    StepFor(0.2f);
    EXPECT_TRUE(AllAt(2.0f));
    const Vector4 shown = m_eq->m_equalizerMaterial->GetVector("_Levels03");
    EXPECT_FLOAT_EQ(shown.x, 0.351f);
    EXPECT_FLOAT_EQ(shown.y, 0.352f);
    EXPECT_FLOAT_EQ(m_eq->m_equalizerMaterial->GetVector("_Levels46").z, 1.0f);
    // Held for 0.1 s, then down to the rest level, shown as level 0.
    StepFor(0.075f);
    // Full level was reached on the eighth frame, so one frame of the hold was already gone and
    // three more make up the 0.1 s.
    EXPECT_TRUE(AllAt(2.0f));
    StepFor(0.25f);
    EXPECT_TRUE(AllAt(EqualizerController::c_minEq));
    EXPECT_FLOAT_EQ(m_eq->m_equalizerMaterial->GetVector("_Levels03").x, 0.26f);
    // Held 0.5 s, then every band wanders between whole levels.
    StepFor(0.4f);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kStarting);
    StepFor(0.15f);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kAnimating);
    bool moved = false;
    StepFor(1.0f, [&] {
        for (int32_t band = 0; band < EqualizerController::c_numBands; ++band)
        {
            const float target = m_eq->Target(band);
            EXPECT_EQ(target, std::floor(target));
            EXPECT_GE(target, 0.0f);
            EXPECT_LE(target, 6.0f);
            // Guards against a run in which the targets are valid but the bands stay at rest.
            moved = moved || m_eq->Level(band) > 1.0f;
        }
    });
    EXPECT_TRUE(moved);

    // 2 is no switch value.
    m_eq->m_startAnimating = 2.0f;
    StepFor(0.1f);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kAnimating);

    // Stopping: bands fall at 4 levels a second, the track level at 12, and the state ends off.
    for (int32_t band = 0; band < EqualizerController::c_numBands; ++band)
        m_eq->Level(band) = 2.0f;
    m_eq->m_startAnimating = 0.0f;
    // One frame from level 2 takes off 4 x 0.025 = 0.1, and from a track level of 1 takes off 12 x
    // 0.025 = 0.3.
    m_engine.Step(c_frame);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kStopping);
    EXPECT_TRUE(AllAt(1.9f));
    EXPECT_NEAR(m_eq->m_levels46.z, 0.7f, 1e-5f);
    // Nineteen more frames of 0.1 bring 1.9 to 0; the track level gets there sooner and must stop
    // at 0 and not pass it.
    StepFor(0.475f);
    EXPECT_TRUE(AllAt(0.0f));
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kOff);
    EXPECT_FLOAT_EQ(m_eq->m_levels46.z, 0.0f);

    // The same value must not switch it on from the off state either.
    m_eq->m_startAnimating = 2.0f;
    StepFor(0.1f);
    EXPECT_EQ(m_eq->m_animState, EqualizerController::AnimState::kOff);
}

TEST(EqualizerControllerSetupTest, WithoutAMaterialItReportsAndStaysOff)
{
    Engine engine;
    BrimorTest::CaptureOutput output;
    auto* eq = Entity::Create("Equaliser", engine.entryScene())->AddComponent<EqualizerController>();
    // Asks for a start on purpose, so that staying off is due to the missing material.
    eq->m_startAnimating = 1.0f;
    engine.Step(0.1f);
    EXPECT_TRUE(output.HasError("Error, you must assign a material to the EqualizerController"));
    EXPECT_EQ(eq->m_animState, EqualizerController::AnimState::kOff);
}

}  // namespace
