/*
 * Plays a level through the fixture and follows its log: one wait ends when the brazier's
 * particles play, a second when they stop. The flame count and the vane's rotation are taken
 * between those two messages, so the checks at the end speak only for the burn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "effects/FireController.h"
#include "effects/WeatherVane.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

class SampleFirePropsTest : public BrimorTest::LevelPlayFixture
{
};

TEST_F(SampleFirePropsTest, TheHarbourBrazierBurnsDuringTheStepsAndTheVaneSpins)
{
    CWindowManager::s_uiSceneLoaded.Invoke();
    std::vector<WeatherVane*> vanes = m_engine->FindObjectsOfType<WeatherVane>();
    ASSERT_EQ(vanes.size(), 1u) << "the harbour's vane prop";
    WeatherVane* vane = vanes[0];
    ASSERT_TRUE(StepUntil([this] { return m_output.HasMsg("HarbourBrazier\t particles play"); })) << m_output.Dump();
    const float spunFrom = vane->m_wheelRotation.x;
    int32_t mostFlames = 0;
    // The condition also gathers the peak, since the flames may be gone once the stop message
    // appears. It counts before looking for the message, so the last evaluation is included.
    ASSERT_TRUE(StepUntil([&] {
        for (FireController* fire : m_engine->FindObjectsOfType<FireController>())
            if (fire->m_fireSystem)
                mostFlames = std::max(mostFlames, fire->m_fireSystem->particleCount());
        return m_output.HasMsg("HarbourBrazier\t particles stop");
    })) << m_output.Dump();
    EXPECT_GT(mostFlames, 0) << "the brazier's rim caught fire";
    EXPECT_GT(vane->m_wheelRotation.x, spunFrom);
    EXPECT_NE(vane->m_wheel.get(), nullptr);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace
