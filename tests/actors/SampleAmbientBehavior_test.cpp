/*
 * Loads the sample level and checks that its gull is already playing an idle behaviour and later
 * moves on to another entry. SetUp finishes the level switch and keeps the first scene project,
 * from which the test walks down to the gull's instance, its GullIdle node and the behaviour
 * component there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/ActorBehaviorComponent.h"
#include "actors/ActorBehaviorManager.h"
#include "storydata/PropInstance.h"
#include "storydata/SceneProject.h"
#include "tests/game/levels/LevelFixture.h"

namespace {

// The sample level's gull, idling as the game loads it.
class SampleAmbientBehaviorTest : public BrimorTest::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        m_levels->SwitchToLevel(SampleLevel());
        // The switch must be complete before the next line reads the loaded level and its first
        // scene project.
        ASSERT_TRUE(FinishSwitch()) << m_output.Dump();
        m_scene = m_levels->CurrentLoadedLevel()->m_sceneProjects.front();
    }

    PlotloomData::SceneProject* m_scene = nullptr;
};

}  // namespace

TEST_F(SampleAmbientBehaviorTest, TheGullIdlesFromTheLoadOnAndCyclesItsEntries)
{
    // A missing child and a child of another type both end as null here.
    auto* gull = dynamic_cast<PlotloomData::PropInstance*>(m_scene->GetChild("HarbourGull"));
    ASSERT_NE(gull, nullptr);
    ASSERT_NE(gull->Instance(), nullptr);
    QuorvEngine::Transform* root = gull->Instance()->transform()->Find("GullIdle");
    ASSERT_NE(root, nullptr) << "the behaviour's template sits under the gull";
    auto* behavior = root->entity()->GetComponent<ActorBehaviorComponent>();
    ASSERT_NE(behavior, nullptr);
    EXPECT_TRUE(behavior->enabled());
    EXPECT_TRUE(behavior->m_updateOnStart);
    ASSERT_TRUE(behavior->HasActiveBehaviorEntry()) << m_output.Dump();
    ASSERT_NE(ActorBehaviorManager::s_instance, nullptr);
    const auto& active = ActorBehaviorManager::s_instance->m_ActiveBehaviors;
    EXPECT_NE(std::find(active.begin(), active.end(), QuorvEngine::Ref<ActorBehaviorComponent>(behavior)), active.end());

    // Both clips are under two seconds: four seconds of play start another entry.
    m_output.Clear();
    // The output was cleared just before, so the message can only come from an entry started
    // during these 120 steps.
    for (int32_t i = 0; i < 120; ++i)
        m_engine->Step(1.0f / 30);
    EXPECT_TRUE(m_output.HasMsg("behavior GullIdle plays")) << m_output.Dump();
}
